/*
 * Lists the keys of all four printer-options texts and binds them to the section FmPrinterOptions.
 */
#include "designer/dialogs/PrinterOptionsTexts.h"

namespace {

const TTextKey<TPrinterOptionsTexts> kKeys[] = {
    BRX_TEXT_KEY(TPrinterOptionsTexts, Caption),
    BRX_TEXT_KEY(TPrinterOptionsTexts, NoOptions),
    BRX_TEXT_KEY(TPrinterOptionsTexts, ActionOK),
    BRX_TEXT_KEY(TPrinterOptionsTexts, ActionCancel),
};

} // namespace

BRX_DEFINE_TEXTS(TPrinterOptionsTexts, "FmPrinterOptions", kKeys)
