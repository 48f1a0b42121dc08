/*
 * Checks the small conversion helpers of Utils and the platform layer. These are "0"/"1" flags,
 * the whole-number grammar shared by TryStrToInt and StrToIntDef, QVariant conversions,
 * control-character codes, the fixed date-time format, string arrays and comma lists, encoding
 * detection from a file's first bytes, and a locale's three-letter language abbreviation. Most
 * tests are tables of input and expected result, and the loop tags each failure with its input.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "engine/foundation/Utils.h"
#include "platform/AppError.h"
#include "platform/CodePage.h"
#include "platform/UserLocale.h"
#include "tests/support/TestSupport.h"

TEST(Utils, FlagsAsText)
{
    EXPECT_TRUE(StrToBool01(QStringLiteral("1")));
    // Only the exact text "1" is true; blanks, a leading zero, words and negative numbers all read
    // false.
    for (const char *text : {"", "0", "01", "1 ", " 1", "True", "true", "-1"})
        EXPECT_FALSE(StrToBool01(QString::fromLatin1(text))) << text;
    EXPECT_EQ(BoolToStr01(true), QStringLiteral("1"));
    EXPECT_EQ(BoolToStr01(false), QStringLiteral("0"));
    EXPECT_EQ(BoolToInt(true), 1);
    // Any nonzero integer counts as true, negatives included.
    EXPECT_TRUE(IntToBool(-7));
    EXPECT_FALSE(IntToBool(0));
}

TEST(Utils, WholeNumberRule)
{
    // The rows define the accepted grammar: leading blanks but no trailing ones or tabs, an
    // optional sign, hex written with $, x or 0x in either case, and the 32-bit range, so
    // "$80000000" is refused rather than wrapped to a negative.
    struct {
        const char *text;
        bool ok;
        int value;
    } cases[] = {
        {"12", true, 12},
        {"  -12", true, -12},
        {"+7", true, 7},
        {"$1F", true, 31},
        {"x1f", true, 31},
        {"X1F", true, 31},
        {"0x1F", true, 31},
        {"0X1f", true, 31},
        {"-$10", true, -16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"$80000000", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"12 ", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"3.5", false, 0},
        {"\t1", false, 0},
    };
    for (const auto &c : cases) {
        // value starts at -999 so a success that stores nothing is caught; after a failure the
        // value is not checked.
        int value = -999;
        EXPECT_EQ(TryStrToInt(QString::fromLatin1(c.text), &value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        // StrToIntDef must agree with TryStrToInt: the parsed value on success, otherwise the
        // default, so "12a" gives 5.
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), 5), c.ok ? c.value : 5) << c.text;
    }
}

TEST(Utils, UntypedValues)
{
    EXPECT_EQ(VarToIntDef(QVariant(), 5), 5);
    EXPECT_EQ(VarToIntDef(QVariant(QStringLiteral("12")), 5), 12);
    EXPECT_EQ(VarToIntDef(QVariant(QStringLiteral("12a")), 5), 5);
    EXPECT_EQ(VarToInt(QVariant(3.0)), 3);
    // A double converts only when it is whole: 3.0 gives 3 but 3.5 gives 0, as do empty and
    // non-numeric strings.
    EXPECT_EQ(VarToInt(QVariant(3.5)), 0);
    EXPECT_EQ(VarToInt(QVariant(QString())), 0);
    EXPECT_EQ(VarToInt(QVariant(QStringLiteral("three"))), 0);
    EXPECT_EQ(VarToInt(QVariant(42)), 42);
    EXPECT_EQ(VarToStrEmpty(QVariant()), QString());
    EXPECT_EQ(VarToStrEmpty(QVariant(QStringLiteral("abc"))), QStringLiteral("abc"));
    // A double turns into plain decimal text, "1234567.5", not exponent notation.
    EXPECT_EQ(VarToStrEmpty(QVariant(1234567.5)), QStringLiteral("1234567.5"));
}

TEST(Utils, ControlCharacterCodes)
{
    struct {
        const char *text;
        int code;
    } cases[] = {
        {"0X 0D", 13},
        {"0X0d", 13},
        {"0x0D", 13},
        {"13", 13},
        {"$1F", 31},
        {"-5", 0},
        {"word", 0},
        {"0XZZ", 0},
        {"0X", 0},
        {"0X1FFFFFFFF", 0},
        {"0X7FFFFFFF", 2147483647},
    };
    // A blank may follow the "0X" prefix, so "0X 0D" gives 13; negatives, words, a bare prefix and
    // values above the int range give 0, and "0X7FFFFFFF" is the largest accepted.
    for (const auto &c : cases)
        EXPECT_EQ(HexOrIntToInt(QString::fromLatin1(c.text)), c.code) << c.text;
}

TEST(Utils, StandardDateTime)
{
    EXPECT_EQ(StrToDateTimeStd(QStringLiteral("2025-06-27 14:05:09")), QDateTime(QDate(2025, 6, 27), QTime(14, 5, 9)));
    EXPECT_EQ(StrToDateTimeStd(QStringLiteral("2025-06-27")), QDateTime(QDate(2025, 6, 27), QTime(0, 0)));
    EXPECT_EQ(StrToDateTimeStd(QStringLiteral("2025-6-7 8:05")), QDateTime(QDate(2025, 6, 7), QTime(8, 5)));
    // Anything not in year-month-day order with an optional time, or naming an impossible date or
    // hour, throws EAppError instead of returning an invalid date time.
    for (const char *bad : {"", "27/06/2025", "2025-13-01", "2025-02-30", "2025-06-27 25:00:00", "2025-06-27x", "word"})
        EXPECT_THROW(StrToDateTimeStd(QString::fromLatin1(bad)), EAppError) << bad;
}

TEST(Utils, ArraysAndCommaLists)
{
    // Matching is exact and case-sensitive, so neither "ABC" nor "abcd" matches "abc".
    EXPECT_FALSE(StrInArray(QStringLiteral("abc"), {QStringLiteral("ABC"), QStringLiteral("abcd")}));
    EXPECT_TRUE(StrInArray(QStringLiteral("abc"), {QStringLiteral("x"), QStringLiteral("abc")}));
    // Sorting ignores case, giving "a,B,C", and keeps empty entries, which sort first.
    EXPECT_EQ(SortCommaList(QStringLiteral("C,a,B")), QStringLiteral("a,B,C"));
    EXPECT_EQ(SortCommaList(QStringLiteral("b,,a")), QStringLiteral(",a,b"));
    EXPECT_EQ(SortCommaList(QString()), QString());
    EXPECT_EQ(SortCommaList(QStringLiteral("z")), QStringLiteral("z"));
}

TEST(Utils, DetectFileEncodingByMark)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("bom"));
    struct {
        const char *name;
        QByteArray bytes;
        int codePage;
    } cases[] = {
        {"utf8", QByteArray("\xEF\xBB\xBFx"), CP_UTF8_ID},
        {"utf8-mark-only", QByteArray("\xEF\xBB\xBF"), CP_UTF8_ID},
        {"utf16le", QByteArray("\xFF\xFEx\0", 4), CP_UTF16LE_ID},
        {"utf16be", QByteArray("\xFE\xFF\0x", 4), CP_UTF16BE_ID},
        {"one-byte", QByteArray("\xFF"), AnsiCodePage()},
        {"two-bytes-of-utf8-mark", QByteArray("\xEF\xBB"), AnsiCodePage()},
        {"empty", QByteArray(), AnsiCodePage()},
        {"plain", QByteArray("abc"), AnsiCodePage()},
    };
    // Only a complete mark counts: two bytes of the UTF-8 mark, a single byte, an empty file and a
    // missing file all fall back to AnsiCodePage.
    for (const auto &c : cases) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(c.name);
        brxtest::WriteAll(path, c.bytes);
        EXPECT_EQ(DetectFileEncoding(path), c.codePage) << c.name;
    }
    EXPECT_EQ(DetectFileEncoding(dir + QStringLiteral("/missing")), AnsiCodePage());
}

TEST(Utils, LocaleAbbreviation)
{
    // The test expects the running user locale to abbreviate to "ENU"; Chinese splits by country
    // into CHS and CHT.
    EXPECT_EQ(GetUserLocaleInfo(TLocaleItem::AbbrevLangName), QStringLiteral("ENU"));
    EXPECT_EQ(UserLocaleAbbrevLangName(QLocale(QLocale::Chinese, QLocale::China)), QStringLiteral("CHS"));
    EXPECT_EQ(UserLocaleAbbrevLangName(QLocale(QLocale::Chinese, QLocale::Taiwan)), QStringLiteral("CHT"));
    EXPECT_EQ(UserLocaleAbbrevLangName(QLocale(QLocale::Portuguese, QLocale::Portugal)), QStringLiteral("PTG"));
}
