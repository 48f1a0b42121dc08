/*
 * Converts TFixed to and from doubles and text: doubles round to the nearest ten-thousandth and
 * saturate, text is written in its shortest form, and text is read with exact digit arithmetic,
 * never through a double.
 */
#include "engine/foundation/Fixed.h"

#include <cmath>
#include <limits>

TFixed TFixed::FromDouble(double value)
{
    // nearbyint follows the current rounding mode, by default nearest with halves to even: 0.00005
    // scales to 0.5, which gives raw 0.
    const double scaled = std::nearbyint(value * Scale);
    if (std::isnan(scaled))
        return TFixed{0};
    // 9.2e18 lies below the qint64 limit of about 9.22e18, so the cast below stays in range;
    // infinities saturate here too.
    if (scaled >= 9.2e18)
        return TFixed{std::numeric_limits<qint64>::max()};
    if (scaled <= -9.2e18)
        return TFixed{std::numeric_limits<qint64>::min()};
    return TFixed{static_cast<qint64>(scaled)};
}

QString FixedToStr(TFixed value, const QLocale &locale)
{
    const bool negative = value.raw < 0;
    // Work in unsigned so the most negative value does not overflow.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(value.raw) : static_cast<quint64>(value.raw);
    QString text = QString::number(magnitude / TFixed::Scale);
    quint64 fraction = magnitude % TFixed::Scale;
    if (fraction != 0) {
        // Padded to four digits, then stripped of trailing zeros: raw 12500 gives 1 and 2500, and
        // "2500" becomes "25", so the text is 1.25.
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += locale.decimalPoint() + digits;
    }
    if (negative)
        text.prepend(QLatin1Char('-'));
    return text;
}

TFixed StrToFixed(const QString &text, bool *ok)
{
    auto fail = [ok]() {
        if (ok)
            *ok = false;
        return TFixed{0};
    };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    quint64 whole = 0;
    int wholeDigits = 0;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        whole = whole * 10 + static_cast<quint64>(text.at(i).unicode() - '0');
        // Checked after each digit, so whole times Scale never exceeds qint64 and whole times ten
        // never wraps.
        if (whole > static_cast<quint64>(std::numeric_limits<qint64>::max() / TFixed::Scale))
            return fail();
        ++wholeDigits;
        ++i;
    }
    quint64 fraction = 0;
    int fractionDigits = 0;
    int roundDigit = -1;       // the fifth decimal, for rounding
    bool stickyBeyond = false; // any nonzero digit after the fifth
    if (i < n && (text.at(i) == QLatin1Char('.') || text.at(i) == QLatin1Char(','))) {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            const int digit = text.at(i).unicode() - '0';
            if (fractionDigits < 4) {
                fraction = fraction * 10 + static_cast<quint64>(digit);
                ++fractionDigits;
            } else if (roundDigit < 0) {
                roundDigit = digit;
            } else if (digit != 0) {
                stickyBeyond = true;
            }
            ++i;
        }
        // A lone separator fails, while ".5" and "5." pass; trailing blanks or other characters
        // fail below.
        if (wholeDigits == 0 && fractionDigits == 0)
            return fail();
    } else if (wholeDigits == 0) {
        return fail();
    }
    if (i != n)
        return fail();
    while (fractionDigits < 4) {
        fraction *= 10;
        ++fractionDigits;
    }
    quint64 raw = whole * TFixed::Scale + fraction;
    // Halves go to even on the fourth decimal: "0.00015" gives raw 1, which is odd, so it becomes
    // 2; "0.00025" stays 2; "0.000251" rounds up through the sticky digit.
    if (roundDigit > 5 || (roundDigit == 5 && (stickyBeyond || (raw & 1))))
        ++raw;
    // Rounding can carry one past the limit, so readable values run from minus to plus the qint64
    // maximum, never its minimum.
    if (raw > static_cast<quint64>(std::numeric_limits<qint64>::max()))
        return fail();
    if (ok)
        *ok = true;
    return TFixed{negative ? -static_cast<qint64>(raw) : static_cast<qint64>(raw)};
}
