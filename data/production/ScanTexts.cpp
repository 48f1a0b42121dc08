/*
 * Lists the language keys of the scan work texts and binds them, through BRX_DEFINE_TEXTS, to
 * TScanWorkTexts under section "FmScanWork".
 */
#include "data/production/ScanTexts.h"

namespace {

// Each of the fourteen QString fields of TScanWorkTexts has one entry here, including the three
// messages the production modes add.
const TTextKey<TScanWorkTexts> kWorkKeys[] = {
    BRX_TEXT_KEY(TScanWorkTexts, Caption),        BRX_TEXT_KEY(TScanWorkTexts, ActionStart),
    BRX_TEXT_KEY(TScanWorkTexts, ActionStop),     BRX_TEXT_KEY(TScanWorkTexts, ActionSetting),
    BRX_TEXT_KEY(TScanWorkTexts, ActionExit),     BRX_TEXT_KEY(TScanWorkTexts, Barcode),
    BRX_TEXT_KEY(TScanWorkTexts, msgErr),         BRX_TEXT_KEY(TScanWorkTexts, msgErrOpenCom),
    BRX_TEXT_KEY(TScanWorkTexts, msgStopWork),    BRX_TEXT_KEY(TScanWorkTexts, msgLengthCheckFail),
    BRX_TEXT_KEY(TScanWorkTexts, msgScanNotText), BRX_TEXT_KEY(TScanWorkTexts, msgScanHoldsNul),
    BRX_TEXT_KEY(TScanWorkTexts, msgCodePrinted), BRX_TEXT_KEY(TScanWorkTexts, msgCodeNotPrinted),
};

} // namespace

BRX_DEFINE_TEXTS(TScanWorkTexts, "FmScanWork", kWorkKeys)
