/*
 * Lists the language keys of the parameter list's texts and of its editor's texts, and binds each
 * struct to its language section through BRX_DEFINE_TEXTS.
 */
#include "designer/dialogs/ParaListTexts.h"

namespace {

// Every field of TParaListTexts, in declaration order, one entry each.
const TTextKey<TParaListTexts> kListKeys[] = {
    BRX_TEXT_KEY(TParaListTexts, Title),       BRX_TEXT_KEY(TParaListTexts, ActionAdd),
    BRX_TEXT_KEY(TParaListTexts, ActionEdit),  BRX_TEXT_KEY(TParaListTexts, ActionDel),
    BRX_TEXT_KEY(TParaListTexts, ActionExit),  BRX_TEXT_KEY(TParaListTexts, ParaName),
    BRX_TEXT_KEY(TParaListTexts, ParaValue),   BRX_TEXT_KEY(TParaListTexts, sMsgParaIsUsed),
    BRX_TEXT_KEY(TParaListTexts, sMsgPara),    BRX_TEXT_KEY(TParaListTexts, sMsgCannotEmpty),
    BRX_TEXT_KEY(TParaListTexts, sMsgTooLong),
};

// Every field of TParaEditTexts, in declaration order.
const TTextKey<TParaEditTexts> kEditKeys[] = {
    BRX_TEXT_KEY(TParaEditTexts, Caption),      BRX_TEXT_KEY(TParaEditTexts, LabelName),
    BRX_TEXT_KEY(TParaEditTexts, LabelValue),   BRX_TEXT_KEY(TParaEditTexts, ButtonOK),
    BRX_TEXT_KEY(TParaEditTexts, ButtonCancel),
};

} // namespace

// Each struct is paired with its section name and its key table above.
BRX_DEFINE_TEXTS(TParaListTexts, "ParaList", kListKeys)
BRX_DEFINE_TEXTS(TParaEditTexts, "FmParaEdit", kEditKeys)
