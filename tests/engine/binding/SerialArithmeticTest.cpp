// The serial-number alphabet arithmetic, checked against independent oracles where there are
// any (std::to_chars for bases 10, 16 and 36; 128-bit arithmetic for overflow).
#include <charconv>
#include <gtest/gtest.h>
#include <random>

#include "engine/binding/LabelSN.h"
#include "platform/AppError.h"
#include "tests/support/QtPrinters.h"

namespace {

const QString kDec = SNStyleChars[0].toString();
const QString kHex = SNStyleChars[1].toString();
const QString kB36 = SNStyleChars[2].toString();
const QString kB34 = SNStyleChars[3].toString();
const QString kU64Max = QStringLiteral("18446744073709551615");

// The message of the error a call raises, or "<none>".
template <class F> QString ErrorOf(F &&call)
{
    try {
        call();
    } catch (const EAppError &e) {
        return e.Message();
    }
    return QStringLiteral("<none>");
}

QString ToCharsUpper(quint64 v, int base)
{
    char buf[80];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, base);
    QString s = QString::fromLatin1(buf, res.ptr - buf).toUpper();
    return v == 0 ? QString() : s; // 0 is written as the empty text
}

} // namespace

TEST(SerialArithmetic, AddCarriesAndWrapsAsThePureRoutine)
{
    const struct {
        int no;
        QString value;
        qint64 step;
        QString alphabet;
        QString expected;
    } cases[] = {
        {1, "9", 1, kDec, "10"},
        {2, "Z", 1, kB36, "10"},
        {3, "H", 1, kB34, "J"},      // I is not a digit in base 34
        {4, "00FF", 1, kHex, "100"}, // fill characters do not survive
        {5, "1", -1, kDec, ""},
        {6, "", -1, kDec, kU64Max}, // the documented wrap of the pure routine
        {7, kU64Max, 1, kDec, ""},
        {8, "BAB", 1, "AB", "BBA"}, // a two-character custom alphabet counts in binary
        {9, "12", -2147483648LL, kDec, "18446744071562067980"},
        {10, "", 0, kDec, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddSNValue(c.value, c.step, c.alphabet), c.expected) << "case " << c.no;
}

TEST(SerialArithmetic, ParsingRaisesOnlyTheDefinedErrors)
{
    const struct {
        int no;
        QString value;
        QString alphabet;
        QString error; // empty: parses to `number`
        quint64 number;
    } cases[] = {
        {1, "", kDec, {}, 0},
        {2, "ff", kHex, SNMsgIllegalChar(), 0}, // characters are compared exactly
        {3, "1O", kB34, SNMsgIllegalChar(), 0},
        {4, kU64Max, kDec, {}, std::numeric_limits<quint64>::max()},
        {5, "18446744073709551616", kDec, SNMsgOutOfRange(), 0},
        {6, "99999999999999999999", kDec, SNMsgOutOfRange(), 0},
        {7, "FFFFFFFFFFFFFFFF", kHex, {}, std::numeric_limits<quint64>::max()},
        {8, "10000000000000000", kHex, SNMsgOutOfRange(), 0},
        {9, "ZZZZZZZZZZZZZ", kB36, SNMsgOutOfRange(), 0},
        {10, "000000000000000000000000000000042", kDec, {}, 42}, // long but small
        {11, "1", "", SNMsgBadAlphabet(), 0},
        {12, "", "", SNMsgBadAlphabet(), 0},
        {13, "AAA", "A", SNMsgBadAlphabet(), 0}, // would never finish formatting
        {14, "A", "AAAA", SNMsgBadAlphabet(), 0},
        {15, "BA", "ABA", SNMsgBadAlphabet(), 0}, // "B" and "AB" would both print as "B"
        {16, "BA", "AB", {}, 2},
    };
    for (const auto &c : cases) {
        if (c.error.isEmpty())
            EXPECT_EQ(GetSNValue(c.value, c.alphabet), c.number) << "case " << c.no;
        else
            EXPECT_EQ(ErrorOf([&] { GetSNValue(c.value, c.alphabet); }), c.error) << "case " << c.no;
    }
    EXPECT_EQ(ErrorOf([] { SNValueToStr(5, QStringLiteral("x")); }), SNMsgBadAlphabet());
    EXPECT_EQ(ErrorOf([] { SNRemainCount("1", "", 5, 1, false); }), SNMsgBadAlphabet());
    EXPECT_EQ(SNMsgIllegalChar(), QStringLiteral("GetSNValue, 非法字符"));
}

TEST(SerialArithmetic, FormattingMatchesToCharsAndRoundTrips)
{
    std::mt19937_64 rng(20240611);
    // Non-BMP and CJK characters check that digits are code points, not UTF-16 units.
    const QString custom = UniqueSortedChars(QStringLiteral("甲乙丙丁戊😀🎉xY"));
    ASSERT_EQ(custom.toUcs4().size(), 9);
    for (int i = 0; i < 2000; ++i) {
        const quint64 v = i < 3 ? quint64(i) * std::numeric_limits<quint64>::max() / 2 : rng() >> (rng() % 64);
        EXPECT_EQ(SNValueToStr(v, kDec), ToCharsUpper(v, 10));
        EXPECT_EQ(SNValueToStr(v, kHex), ToCharsUpper(v, 16));
        EXPECT_EQ(SNValueToStr(v, kB36), ToCharsUpper(v, 36));
        for (const QString &alphabet : {kB34, custom})
            ASSERT_EQ(GetSNValue(SNValueToStr(v, alphabet), alphabet), v) << v;
        const quint64 w = rng() >> (rng() % 64);
        EXPECT_EQ(CompareSNValue(SNValueToStr(v, custom), SNValueToStr(w, custom), custom), (v > w) - (v < w));
    }
}

TEST(SerialArithmetic, PaddedComparisonFollowsCodePoints)
{
    EXPECT_EQ(ComparePadded("9", "10", U'0'), -1);
    EXPECT_GT(QString("9").compare(QString("10")), 0); // unpadded texts order the other way
    EXPECT_EQ(ComparePadded("", "", U'0'), 0);
    EXPECT_EQ(ComparePadded("0007", "7", U'0'), 0);
    EXPECT_EQ(ComparePadded("", "1", QChar::Null), -1);
    EXPECT_EQ(ComparePadded("Z", "10", U'0'), -1); // 35 against 36 in base 36
    EXPECT_EQ(ComparePadded("Z", "1", U'0'), 1);

    // U+FF21 sorts below U+1F600 as a code point but above it as UTF-16 units; a normalised
    // alphabet must order like its numbers either way.
    const QString alphabet = UniqueSortedChars(QStringLiteral("😀Ａb7"));
    const char32_t pad = alphabet.toUcs4().front();
    std::mt19937_64 rng(7);
    for (int i = 0; i < 500; ++i) {
        const quint64 a = rng() % 5000, b = rng() % 5000;
        EXPECT_EQ(ComparePadded(SNValueToStr(a, alphabet), SNValueToStr(b, alphabet), pad), (a > b) - (a < b))
            << a << " " << b;
    }
}

TEST(SerialArithmetic, CapacityAndRemainingSteps)
{
    const quint64 max = std::numeric_limits<quint64>::max();
    const struct {
        int no;
        QString alphabet;
        int width;
        quint64 expected;
    } capacities[] = {
        {1, kHex, 4, 65535},
        {2, kDec, 0, 0},
        {3, kDec, -3, 0},
        {4, kDec, 19, 9999999999999999999ULL},
        {5, kDec, 20, max}, // 10^20 does not fit: every number has room
        {6, kHex, 16, max},
        {7, kB36, 13, max},
        {8, kB36, 12, 4738381338321616895ULL},
        {9, "A", 5, 0},
    };
    for (const auto &c : capacities)
        EXPECT_EQ(SNMaxValue(c.alphabet, c.width), c.expected) << "case " << c.no;

    const struct {
        int no;
        QString value;
        QString alphabet;
        int width;
        qint64 step;
        bool skip4;
        quint64 expected;
    } remains[] = {
        {1, "99990", kDec, 5, 3, false, 3},
        {2, "99990", kDec, 5, 3, true, 3},
        {3, "1", kDec, 5, 1, true, 89999},
        {4, "990", kDec, 3, 5, false, 1},
        {5, "999", kDec, 3, 5, false, 0},
        {6, "1000", kDec, 3, 1, false, 0},
        {7, "9", kDec, 5, -2, false, 4},
        {8, "7", kDec, 5, 0, false, max},
        {9, "5", kDec, 5, -2147483648LL, false, 0},
        {10, "0", kDec, 25, 1, false, max},           // saturated capacity, not a wrapped one
        {11, "1", kB36, 7, 1, false, 78364164094ULL}, // beyond 32 bits
    };
    for (const auto &c : remains)
        EXPECT_EQ(SNRemainCount(c.value, c.alphabet, c.width, c.step, c.skip4), c.expected) << "case " << c.no;
}

TEST(SerialArithmetic, SmallHelpers)
{
    EXPECT_EQ(UniqueSortedChars("BABAC"), "ABC");
    EXPECT_EQ(UniqueSortedChars(""), "");
    EXPECT_EQ(UniqueSortedChars("z😀a😀"), "az😀");
    const struct {
        int n;
        QString expected;
    } codes[] = {{1297, "101"}, {0, "000"}, {35, "00Z"}, {46655, "ZZZ"}, {-1, "000"}, {46656, "ZZZ"}};
    for (const auto &c : codes)
        EXPECT_EQ(IntToBase36x3(c.n), c.expected) << c.n;
    EXPECT_EQ(SNAlphabet(3, "XY"), kB34);
    EXPECT_EQ(SNAlphabet(4, "XY"), "XY");
    EXPECT_EQ(SNAlphabet(-1, "XY"), "XY");
}
