#include "platform/print/PrintDeviceTexts.h"

namespace {

const TTextKey<TPrintDeviceTexts> kKeys[] = {
    BRX_TEXT_KEY(TPrintDeviceTexts, sMsgPrinterNotInstalled), BRX_TEXT_KEY(TPrintDeviceTexts, sMsgPaperNotTaken),
    BRX_TEXT_KEY(TPrintDeviceTexts, sMsgJobCannotStart),      BRX_TEXT_KEY(TPrintDeviceTexts, sMsgCannotNewPage),
    BRX_TEXT_KEY(TPrintDeviceTexts, sMsgAlreadyPrinting),
};

constexpr QLatin1StringView kSection("PrintDevice");

} // namespace

TPrintDeviceTexts TPrintDeviceTexts::Current()
{
    return LocalTexts(kSection, kKeys);
}

TTextSection TPrintDeviceTexts::Keys()
{
    return TextSection(kSection, kKeys);
}
