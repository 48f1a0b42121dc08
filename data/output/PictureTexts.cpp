/*
 * Lists the language keys of the picture-saving texts for section "FmSaveToPic", each paired with
 * its TPictureTexts field. The filter's key is spelled out because it differs from the field's
 * name.
 */
#include "data/output/PictureTexts.h"

namespace {

const TTextKey<TPictureTexts> kKeys[] = {
    BRX_TEXT_KEY(TPictureTexts, Caption),
    BRX_TEXT_KEY(TPictureTexts, BorderWidth),
    BRX_TEXT_KEY(TPictureTexts, BorderColor),
    BRX_TEXT_KEY(TPictureTexts, btOK),
    BRX_TEXT_KEY(TPictureTexts, btCancel),
    BRX_TEXT_KEY(TPictureTexts, sMsgPictureTooLarge),
    BRX_TEXT_KEY(TPictureTexts, sMsgSaveComplete),
    BRX_TEXT_KEY(TPictureTexts, sMsgSaveAsImage),
    {"dlgSavePic1.Filter", &TPictureTexts::dlgSavePicFilter},
};

} // namespace

BRX_DEFINE_TEXTS(TPictureTexts, "FmSaveToPic", kKeys)
