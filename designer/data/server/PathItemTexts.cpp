/*
 * Key tables list each text field of the list window and the one-row editor. BRX_DEFINE_TEXTS
 * pairs each texts struct with its section name and table, from which Current, as the dialogs call
 * it, fills the fields.
 */
#include "designer/data/server/PathItemTexts.h"

namespace {

const TTextKey<TPathItemListTexts> kListKeys[] = {
    BRX_TEXT_KEY(TPathItemListTexts, Title),      BRX_TEXT_KEY(TPathItemListTexts, ActionAdd),
    BRX_TEXT_KEY(TPathItemListTexts, ActionEdit), BRX_TEXT_KEY(TPathItemListTexts, ActionDel),
    BRX_TEXT_KEY(TPathItemListTexts, ActionExit), BRX_TEXT_KEY(TPathItemListTexts, ActionRefresh),
    BRX_TEXT_KEY(TPathItemListTexts, SimpleName), BRX_TEXT_KEY(TPathItemListTexts, FileName),
};

const TTextKey<TPathItemEditTexts> kEditKeys[] = {
    BRX_TEXT_KEY(TPathItemEditTexts, Title),        BRX_TEXT_KEY(TPathItemEditTexts, SimpleName),
    BRX_TEXT_KEY(TPathItemEditTexts, FileName),     BRX_TEXT_KEY(TPathItemEditTexts, ButtonOK),
    BRX_TEXT_KEY(TPathItemEditTexts, ButtonCancel), BRX_TEXT_KEY(TPathItemEditTexts, MsgLabelFile),
};

} // namespace

// The two section names are used exactly as written; a field missing from its key table is not
// listed for loading here.
BRX_DEFINE_TEXTS(TPathItemListTexts, "FmPathItemList", kListKeys)
BRX_DEFINE_TEXTS(TPathItemEditTexts, "TFmPathItemEdit", kEditKeys)
