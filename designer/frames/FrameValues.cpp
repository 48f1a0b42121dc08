/*
 * Parses typed lengths with StrToFixed and counts with QString::toInt, trimming the text first,
 * and gives nothing or a fallback for text that fails to parse. Lengths are shown back through
 * FixedToStr.
 */
#include "designer/frames/FrameValues.h"

std::optional<TFixed> StrictLength(const QString &text)
{
    bool ok = false;
    const TFixed value = StrToFixed(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

TFixed LenientLength(const QString &text, TFixed fallback)
{
    return StrictLength(text).value_or(fallback);
}

std::optional<TFixed> StrictSize(const QString &text)
{
    const std::optional<TFixed> value = StrictLength(text);
    // For example, "0" and "-3" both give nothing.
    if (!value || *value <= TFixed())
        return std::nullopt;
    return value;
}

QString ShowLength(TFixed value)
{
    return FixedToStr(value);
}

int LenientCount(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}
