/*
 * Lists the language keys of the non-repeating batch generation texts and binds them, through
 * BRX_DEFINE_TEXTS, to TBatchGenTexts under section "FmBatchGenNoRepeat". The dialog's captions
 * and the generation's refusals come from the same section.
 */
#include "data/serial/BatchGenTexts.h"

namespace {

// Each of the 31 QString fields of TBatchGenTexts has one entry. The order differs from the
// struct's, with the radix choices last. ckIsDate1 and ckIsDate2 have their own keys although
// their built-in text is the same.
const TTextKey<TBatchGenTexts> kKeys[] = {
    BRX_TEXT_KEY(TBatchGenTexts, Caption),
    BRX_TEXT_KEY(TBatchGenTexts, LabelField),
    BRX_TEXT_KEY(TBatchGenTexts, LabelPrefix1),
    BRX_TEXT_KEY(TBatchGenTexts, LabelPrefix2),
    BRX_TEXT_KEY(TBatchGenTexts, LabelPrefix3),
    BRX_TEXT_KEY(TBatchGenTexts, LabelSuffix1),
    BRX_TEXT_KEY(TBatchGenTexts, LabelSuffix2),
    BRX_TEXT_KEY(TBatchGenTexts, LabelSuffix3),
    BRX_TEXT_KEY(TBatchGenTexts, LabelLen),
    BRX_TEXT_KEY(TBatchGenTexts, LabelInitValue),
    BRX_TEXT_KEY(TBatchGenTexts, LabelStep),
    BRX_TEXT_KEY(TBatchGenTexts, LabelRadix),
    BRX_TEXT_KEY(TBatchGenTexts, LabelChars),
    BRX_TEXT_KEY(TBatchGenTexts, LabelNum),
    BRX_TEXT_KEY(TBatchGenTexts, ckIsDate1),
    BRX_TEXT_KEY(TBatchGenTexts, ckIsDate2),
    BRX_TEXT_KEY(TBatchGenTexts, ActionOK),
    BRX_TEXT_KEY(TBatchGenTexts, ActionCancel),
    BRX_TEXT_KEY(TBatchGenTexts, sMsgField),
    BRX_TEXT_KEY(TBatchGenTexts, sMsgCharacterCannotEmpty),
    BRX_TEXT_KEY(TBatchGenTexts, sMsgCharacterNum2),
    BRX_TEXT_KEY(TBatchGenTexts, sMsgCurValueCannotEmpty),
    BRX_TEXT_KEY(TBatchGenTexts, sMsgCurValueError),
    BRX_TEXT_KEY(TBatchGenTexts, sMsgStepCannotEmpty),
    BRX_TEXT_KEY(TBatchGenTexts, sMsgLengthError),
    BRX_TEXT_KEY(TBatchGenTexts, sMsgValueOverflow),
    BRX_TEXT_KEY(TBatchGenTexts, Radix0),
    BRX_TEXT_KEY(TBatchGenTexts, Radix1),
    BRX_TEXT_KEY(TBatchGenTexts, Radix2),
    BRX_TEXT_KEY(TBatchGenTexts, Radix3),
    BRX_TEXT_KEY(TBatchGenTexts, Radix4),
};

} // namespace

BRX_DEFINE_TEXTS(TBatchGenTexts, "FmBatchGenNoRepeat", kKeys)
