#include <gtest/gtest.h>

#include "engine/foundation/Fixed.h"

TEST(Fixed, ReadsBothSeparatorsAndRoundsHalvesToEven)
{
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
