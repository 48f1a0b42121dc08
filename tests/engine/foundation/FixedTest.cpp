/*
 * Checks the fixed-point number type, whose raw value carries four decimal places (10 is raw
 * 100000). The tests cover parsing text with either decimal separator and rounding halves to even,
 * and writing the shortest text for a locale. They also check that millimetres turn into pixels
 * with results held to plus or minus 2^30.
 */
#include <gtest/gtest.h>
#include <limits>

#include "engine/foundation/Fixed.h"

TEST(Fixed, ReadsBothSeparatorsAndRoundsHalvesToEven)
{
    // Halves on the fifth decimal round to even: 1.00005 is raw 10000.5 and goes down to 10000,
    // while 1.00015 is 10001.5 and goes up to 10002. The largest qint64 reads back from its own
    // text, and 922337203685478 is past it, so it fails.
    struct {
        const char *text;
        bool ok;
        qint64 raw;
    } cases[] = {
        {"10", true, 100000},
        {"0.5", true, 5000},
        {"0,5", true, 5000},
        {"-2.125", true, -21250},
        {" +3", true, 30000},
        {".5", true, 5000},
        {"5.", true, 50000},
        {"1.00005", true, 10000},
        {"1.00015", true, 10002},
        {"1.000051", true, 10001},
        {"", false, 0},
        {"abc", false, 0},
        {"1.5x", false, 0},
        {".", false, 0},
        {"1e3", false, 0},
        {"1 ", false, 0},
        {"922337203685477.5807", true, 9223372036854775807LL},
        {"922337203685478", false, 0},
    };
    for (const auto &c : cases) {
        // ok starts as the opposite of the expected flag, so a parser that never sets it fails the
        // check; a failed parse must also leave raw at 0.
        bool ok = !c.ok;
        const TFixed value = StrToFixed(QString::fromLatin1(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(value.raw, c.raw) << c.text;
    }
}

TEST(Fixed, WritesTheShortestForm)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FixedToStr(TFixed::FromInt(10), english), QStringLiteral("10"));
    EXPECT_EQ(FixedToStr(TFixed::FromRaw(5000), english), QStringLiteral("0.5"));
    EXPECT_EQ(FixedToStr(TFixed::FromRaw(5000), german), QStringLiteral("0,5"));
    EXPECT_EQ(FixedToStr(TFixed::FromRaw(-21250), english), QStringLiteral("-2.125"));
    EXPECT_EQ(FixedToStr(TFixed::FromRaw(12345678901), english), QStringLiteral("1234567.8901"));
    EXPECT_EQ(FixedToStr(TFixed::FromRaw(std::numeric_limits<qint64>::min()), english),
              QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(TFixed::FromDouble(1.5).raw, 15000);
    EXPECT_EQ(TFixed::FromDouble(-0.25).raw, -2500);
}

TEST(Fixed, PixelConversionsSaturateInsteadOfWrapping)
{
    const int most = 1 << 30; // far past any page, with room to add two
    struct {
        const char *why;
        TFixed mm;
        double perMm;
        int pixels;
    } cases[] = {
        {"an ordinary length", TFixed::FromInt(10), 12, 120},
        {"a height that wraps an int at 300 dpi", TFixed::FromInt(-2147483649LL), 300 / 25.4, -most},
        {"a width far past any int", TFixed::FromInt(16777216LL * 1000), 12, most},
        {"the largest fixed value", TFixed::FromRaw(std::numeric_limits<qint64>::max()), 100, most},
        {"the smallest fixed value", TFixed::FromRaw(std::numeric_limits<qint64>::min()), 100, -most},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MmToPixelsF(c.mm, c.perMm), c.pixels) << c.why;
        // MmToPixels takes pixels per inch, so the same case is passed perMm times 25.4 and must
        // land on the same count, clamped or not.
        EXPECT_EQ(MmToPixels(c.mm, c.perMm * 25.4), c.pixels) << c.why;
    }
}
