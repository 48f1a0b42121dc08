/*
 * Turns a CUPS queue's resolution into dots per inch. It first parses the choices saved among the
 * destination's options as text, then falls back to the queue's IPP default resolution. Each
 * libcups object is held by a unique_ptr with its own release, so every early return frees it.
 */
#include "platform/print/CupsResolution.h"

#include <QRegularExpression>
#include <cmath>
#include <cups/cups.h>
#include <memory>

namespace {

struct TDestFree {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct TDestInfoFree {
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};

// Dots per centimetre are scaled by 2.54 and rounded to the nearest integer: 118 dpcm gives
// 299.72, so 300.
int DotsPerInch(int value, ipp_res_t units)
{
    return units == IPP_RES_PER_CM ? static_cast<int>(std::nearbyint(value * 2.54)) : value;
}

} // namespace

int ParseResolution(const QString &text)
{
    // Only the first number is kept. A second "x" figure is matched and dropped, so "300x600dpi"
    // gives 300.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)(?:x\\d+)?\\s*(dpi|dpcm)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return 0;
    const int value = m.captured(1).toInt();
    return DotsPerInch(value, m.captured(2).compare(QLatin1String("dpcm"), Qt::CaseInsensitive) == 0
                                  ? IPP_RES_PER_CM
                                  : IPP_RES_PER_INCH);
}

int CupsQueueResolution(const QString &queueName)
{
    const std::unique_ptr<cups_dest_t, TDestFree> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName.toUtf8().constData(), nullptr));
    if (!dest)
        return 0;
    // The lpoptions name is tried before the PPD keyword. A value that does not parse falls
    // through to the next name, then to the default.
    for (const char *option : {"printer-resolution", "Resolution"}) {
        if (const char *value = cupsGetOption(option, dest->num_options, dest->options))
            if (const int dpi = ParseResolution(QString::fromUtf8(value)); dpi > 0)
                return dpi;
    }
    const std::unique_ptr<cups_dinfo_t, TDestInfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return 0;
    ipp_attribute_t *attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "printer-resolution");
    // A default of any other value type yields 0 rather than a misread number.
    if (!attr || ippGetValueTag(attr) != IPP_TAG_RESOLUTION)
        return 0;
    int yres = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int xres = ippGetResolution(attr, 0, &yres, &units);
    return xres > 0 ? DotsPerInch(xres, units) : 0;
}
