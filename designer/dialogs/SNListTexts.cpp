/*
 * Lists the language keys of the serial-number list's texts and of its editor's texts, and binds
 * each struct to its own section. The editor has a section of its own, so its captions can differ
 * from the list's headers, as its Name default does.
 */
#include "designer/dialogs/SNListTexts.h"

namespace {

// All 49 fields of TSNListTexts, in declaration order, including the messages sMsg1 to sMsg20 that
// TSNRows raises.
const TTextKey<TSNListTexts> kListKeys[] = {
    BRX_TEXT_KEY(TSNListTexts, Title),       BRX_TEXT_KEY(TSNListTexts, ActionAdd),
    BRX_TEXT_KEY(TSNListTexts, ActionEdit),  BRX_TEXT_KEY(TSNListTexts, ActionDel),
    BRX_TEXT_KEY(TSNListTexts, ActionExit),  BRX_TEXT_KEY(TSNListTexts, Name),
    BRX_TEXT_KEY(TSNListTexts, Prefix),      BRX_TEXT_KEY(TSNListTexts, Suffix),
    BRX_TEXT_KEY(TSNListTexts, SNLen),       BRX_TEXT_KEY(TSNListTexts, ValueFirst),
    BRX_TEXT_KEY(TSNListTexts, ValueStep),   BRX_TEXT_KEY(TSNListTexts, ValueLast),
    BRX_TEXT_KEY(TSNListTexts, ValueCur),    BRX_TEXT_KEY(TSNListTexts, ActionEnd),
    BRX_TEXT_KEY(TSNListTexts, LastJump4),   BRX_TEXT_KEY(TSNListTexts, Style),
    BRX_TEXT_KEY(TSNListTexts, CharUsed),    BRX_TEXT_KEY(TSNListTexts, EndAction),
    BRX_TEXT_KEY(TSNListTexts, StopPrint),   BRX_TEXT_KEY(TSNListTexts, Reset),
    BRX_TEXT_KEY(TSNListTexts, NumberStyle), BRX_TEXT_KEY(TSNListTexts, Style10),
    BRX_TEXT_KEY(TSNListTexts, Style16),     BRX_TEXT_KEY(TSNListTexts, Style36),
    BRX_TEXT_KEY(TSNListTexts, Style34),     BRX_TEXT_KEY(TSNListTexts, StyleUser),
    BRX_TEXT_KEY(TSNListTexts, SN),          BRX_TEXT_KEY(TSNListTexts, sMsg1),
    BRX_TEXT_KEY(TSNListTexts, sMsg2),       BRX_TEXT_KEY(TSNListTexts, sMsg3),
    BRX_TEXT_KEY(TSNListTexts, sMsg4),       BRX_TEXT_KEY(TSNListTexts, sMsg5),
    BRX_TEXT_KEY(TSNListTexts, sMsg6),       BRX_TEXT_KEY(TSNListTexts, sMsg7),
    BRX_TEXT_KEY(TSNListTexts, sMsg8),       BRX_TEXT_KEY(TSNListTexts, sMsg9),
    BRX_TEXT_KEY(TSNListTexts, sMsg10),      BRX_TEXT_KEY(TSNListTexts, sMsg11),
    BRX_TEXT_KEY(TSNListTexts, sMsg12),      BRX_TEXT_KEY(TSNListTexts, sMsg13),
    BRX_TEXT_KEY(TSNListTexts, sMsg14),      BRX_TEXT_KEY(TSNListTexts, sMsg15),
    BRX_TEXT_KEY(TSNListTexts, sMsg16),      BRX_TEXT_KEY(TSNListTexts, sMsg17),
    BRX_TEXT_KEY(TSNListTexts, sMsg18),      BRX_TEXT_KEY(TSNListTexts, sMsg19),
    BRX_TEXT_KEY(TSNListTexts, sMsg20),      BRX_TEXT_KEY(TSNListTexts, sMsgValueTooLarge),
    BRX_TEXT_KEY(TSNListTexts, sMsgTooLong),
};

// All 15 fields of TSNEditTexts, in declaration order.
const TTextKey<TSNEditTexts> kEditKeys[] = {
    BRX_TEXT_KEY(TSNEditTexts, Title),        BRX_TEXT_KEY(TSNEditTexts, Name),
    BRX_TEXT_KEY(TSNEditTexts, Prefix),       BRX_TEXT_KEY(TSNEditTexts, Suffix),
    BRX_TEXT_KEY(TSNEditTexts, SNLen),        BRX_TEXT_KEY(TSNEditTexts, ValueFirst),
    BRX_TEXT_KEY(TSNEditTexts, ValueStep),    BRX_TEXT_KEY(TSNEditTexts, ValueLast),
    BRX_TEXT_KEY(TSNEditTexts, ValueCur),     BRX_TEXT_KEY(TSNEditTexts, ActionEnd),
    BRX_TEXT_KEY(TSNEditTexts, LastJump4),    BRX_TEXT_KEY(TSNEditTexts, Style),
    BRX_TEXT_KEY(TSNEditTexts, CharUsed),     BRX_TEXT_KEY(TSNEditTexts, ButtonOK),
    BRX_TEXT_KEY(TSNEditTexts, ButtonCancel),
};

} // namespace

// Each struct is paired with its own section name and key table.
BRX_DEFINE_TEXTS(TSNListTexts, "SNList", kListKeys)
BRX_DEFINE_TEXTS(TSNEditTexts, "SNEdit", kEditKeys)
