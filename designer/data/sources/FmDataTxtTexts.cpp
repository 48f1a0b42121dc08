/*
 * Pairs each text key of the "FmDataTxt" language section with the TFmDataTxtTexts member that
 * holds its text, and hands that table and the section name to BRX_DEFINE_TEXTS. One entry is
 * written out by hand: the key "dlgOpenTxt.Filter" has a dot that the member dlgOpenTxtFilter does
 * not.
 */
#include "designer/data/sources/FmDataTxtTexts.h"

namespace {

// clang-format off
const TTextKey<TFmDataTxtTexts> kKeys[] = {
    BRX_TEXT_KEY(TFmDataTxtTexts, Caption),       BRX_TEXT_KEY(TFmDataTxtTexts, ActionGetData),
    BRX_TEXT_KEY(TFmDataTxtTexts, ActionSave),    BRX_TEXT_KEY(TFmDataTxtTexts, ActionCancel),
    BRX_TEXT_KEY(TFmDataTxtTexts, FileName),      BRX_TEXT_KEY(TFmDataTxtTexts, Separator),
    BRX_TEXT_KEY(TFmDataTxtTexts, BeginPostion),  BRX_TEXT_KEY(TFmDataTxtTexts, Move),
    BRX_TEXT_KEY(TFmDataTxtTexts, CurPosition),   BRX_TEXT_KEY(TFmDataTxtTexts, Separator0),
    BRX_TEXT_KEY(TFmDataTxtTexts, Separator1),    BRX_TEXT_KEY(TFmDataTxtTexts, Separator2),
    BRX_TEXT_KEY(TFmDataTxtTexts, Separator3),    BRX_TEXT_KEY(TFmDataTxtTexts, BeginPostion0),
    BRX_TEXT_KEY(TFmDataTxtTexts, BeginPostion1), BRX_TEXT_KEY(TFmDataTxtTexts, RecStep0),
    BRX_TEXT_KEY(TFmDataTxtTexts, RecStep1),
    {"dlgOpenTxt.Filter", &TFmDataTxtTexts::dlgOpenTxtFilter},
    BRX_TEXT_KEY(TFmDataTxtTexts, ID),            BRX_TEXT_KEY(TFmDataTxtTexts, Field),
};
// clang-format on

} // namespace

// The section name here has to stay the same as the one the header gives for these texts.
BRX_DEFINE_TEXTS(TFmDataTxtTexts, "FmDataTxt", kKeys)
