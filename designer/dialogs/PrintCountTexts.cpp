/*
 * Lists the language keys of the print-quantity dialog's texts and binds them to the section
 * FmPrintCountData.
 */
#include "designer/dialogs/PrintCountTexts.h"

namespace {

// Every field of TPrintCountTexts, in declaration order.
const TTextKey<TPrintCountTexts> kKeys[] = {
    BRX_TEXT_KEY(TPrintCountTexts, Caption),
    BRX_TEXT_KEY(TPrintCountTexts, PrintCount),
    BRX_TEXT_KEY(TPrintCountTexts, RepeatCount),
    BRX_TEXT_KEY(TPrintCountTexts, PrintAll),
    BRX_TEXT_KEY(TPrintCountTexts, OK),
    BRX_TEXT_KEY(TPrintCountTexts, Cancel),
    BRX_TEXT_KEY(TPrintCountTexts, ckHideRepeatCnt),
};

} // namespace

BRX_DEFINE_TEXTS(TPrintCountTexts, "FmPrintCountData", kKeys)
