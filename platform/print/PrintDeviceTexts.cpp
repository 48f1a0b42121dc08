/*
 * Pairs each message field of TPrintDeviceTexts with its key and hands the table, under the
 * section name "PrintDevice", to BRX_DEFINE_TEXTS.
 */
#include "platform/print/PrintDeviceTexts.h"

namespace {

// A new message field needs an entry here as well as in the struct.
const TTextKey<TPrintDeviceTexts> kKeys[] = {
    BRX_TEXT_KEY(TPrintDeviceTexts, sMsgPrinterNotInstalled), BRX_TEXT_KEY(TPrintDeviceTexts, sMsgPaperNotTaken),
    BRX_TEXT_KEY(TPrintDeviceTexts, sMsgJobCannotStart),      BRX_TEXT_KEY(TPrintDeviceTexts, sMsgCannotNewPage),
    BRX_TEXT_KEY(TPrintDeviceTexts, sMsgAlreadyPrinting),     BRX_TEXT_KEY(TPrintDeviceTexts, sMsgNoDefaultPrinter),
    BRX_TEXT_KEY(TPrintDeviceTexts, sMsgOptionsNotKept),      BRX_TEXT_KEY(TPrintDeviceTexts, sMsgJobNotAccepted),
    BRX_TEXT_KEY(TPrintDeviceTexts, sMsgJobQueueGone),        BRX_TEXT_KEY(TPrintDeviceTexts, sMsgJobNotTaken),
};

} // namespace

BRX_DEFINE_TEXTS(TPrintDeviceTexts, "PrintDevice", kKeys)
