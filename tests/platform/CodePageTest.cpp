/*
 * Tests the code-page layer. Text must round-trip through numbered code pages. Characters a page
 * lacks must become a substitute byte. The ANSI page must follow the user's locale. ReadTextBytes
 * picks an encoding by byte-order mark, then UTF-8 validity, then a fallback page, and reports the
 * offset where the bytes stop being text. The closing UTF-8 checks fix which sequences are
 * rejected and where the first bad one starts.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/UserLocale.h"
#include "tests/support/UserLocaleScope.h"

TEST(CodePage, EncodesAndDecodesTheCommonPages)
{
    struct {
        int codePage;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {1252, QStringLiteral("Café €"), QByteArray("Caf\xE9 \x80")},
        {936, QStringLiteral("条码"), QByteArray("\xCC\xF5\xC2\xEB")},
        {950, QStringLiteral("條碼"), QByteArray("\xB1\xF8\xBD\x58")},
        {949, QStringLiteral("바코드"), QByteArray("\xB9\xD9\xC4\xDA\xB5\xE5")},
        {932, QStringLiteral("バーコード"), QByteArray("\x83\x6F\x81\x5B\x83\x52\x81\x5B\x83\x68")},
        {1251, QStringLiteral("Штрихкод"), QByteArray("\xD8\xF2\xF0\xE8\xF5\xEA\xEE\xE4")},
        {65001, QStringLiteral("ü"), QByteArray("\xC3\xBC")},
        {1200, QStringLiteral("A"), QByteArray("A\0", 2)},
        {28591, QStringLiteral("ÿ"), QByteArray("\xFF")},
        {37, QStringLiteral("A1"), QByteArray("\xC1\xF1")}, // EBCDIC keeps nothing of ASCII
    };
    // Each case is checked both ways: encoding must be complete and give exactly these bytes, and
    // decoding those bytes must give the text back.
    for (const auto &c : cases) {
        bool complete = false;
        EXPECT_EQ(CodePageEncode(c.codePage, c.text, &complete), c.bytes) << c.codePage;
        EXPECT_TRUE(complete) << c.codePage;
        EXPECT_EQ(CodePageDecode(c.codePage, c.bytes), c.text) << c.codePage;
    }
}

TEST(CodePage, MissingCharactersBecomeTheDefaultCharacter)
{
    // Starts true so each false result below shows the encoder cleared the flag itself.
    bool complete = true;
    EXPECT_EQ(CodePageEncode(1252, u"a条b", &complete), QByteArray("a?b"));
    EXPECT_FALSE(complete);
    // The fourth argument replaces the default '?', so the character the page lacks comes out as
    // '_'.
    EXPECT_EQ(CodePageEncode(1251, u"Я😀", &complete, '_'), QByteArray("\xDF_"));
    EXPECT_FALSE(complete);
    // An unknown page number gives empty bytes and an incomplete flag, and CodePageSupported
    // rejects it; page 0 is rejected too.
    EXPECT_EQ(CodePageEncode(999999, u"abc", &complete), QByteArray());
    EXPECT_FALSE(complete); // no converter: nothing is silently passed through
    EXPECT_FALSE(CodePageSupported(999999));
    EXPECT_FALSE(CodePageSupported(0));
}

TEST(CodePage, InvalidBytesDecodeAsReplacementCharacters)
{
    // Decoding does not fail outright: the byte that cannot start or finish a character becomes
    // U+FFFD, and the bytes around it still decode.
    EXPECT_EQ(CodePageDecode(936, QByteArray("a\xFF"
                                             "b")),
              QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(CodePageDecode(932, QByteArray("\x83")), QStringLiteral("\uFFFD")); // cut in the middle of a character
}

TEST(CodePage, AnsiCodePageFollowsTheUserLocale)
{
    struct {
        QLocale locale;
        int codePage;
    } cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), 936},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), 950},
        {QLocale(QLocale::Chinese, QLocale::HongKong), 950},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), 949},
        {QLocale(QLocale::Japanese, QLocale::Japan), 932},
        {QLocale(QLocale::Russian, QLocale::Russia), 1251},
        {QLocale(QLocale::Polish, QLocale::Poland), 1250},
        {QLocale(QLocale::English, QLocale::UnitedStates), 1252},
        {QLocale(QLocale::Portuguese, QLocale::Portugal), 1252},
    };
    for (const auto &c : cases) {
        // A new scope on each pass, so each case sees only its own locale.
        brxtest::TUserLocaleScope scope(c.locale);
        EXPECT_EQ(AnsiCodePage(), c.codePage) << c.locale.name().toStdString();
    }
}

TEST(CodePage, TextBytesByMarkThenUtf8ThenAnsi)
{
    // Under this locale the ANSI fallback is 936, which the unmarked non-UTF-8 case relies on; the
    // last call passes 1252 explicitly instead.
    brxtest::TUserLocaleScope scope(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(ReadTextBytes(QByteArray("\xEF\xBB\xBF\xE6\x9D\xA1")).Text, QStringLiteral("条"));
    EXPECT_EQ(ReadTextBytes(QByteArray("\xFF\xFE\x61\x67", 4)).Text, QStringLiteral("条"));
    EXPECT_EQ(ReadTextBytes(QByteArray("\xFE\xFF\x67\x61", 4)).Text, QStringLiteral("条"));
    EXPECT_EQ(ReadTextBytes(QByteArray("\xE6\x9D\xA1")).Text, QStringLiteral("条")); // valid UTF-8 without mark
    EXPECT_EQ(ReadTextBytes(QByteArray("\xCC\xF5")).Text, QStringLiteral("条"));     // else the ANSI page (936)
    EXPECT_EQ(ReadTextBytes(QByteArray("\xE9"), 1252).Text, QStringLiteral("é"));
}

// Every reader of outside bytes learns where they stop being text, so that it can refuse
// them instead of passing replacement characters on.
TEST(CodePage, ReadersSayWhereTheBytesStopBeingText)
{
    brxtest::TUserLocaleScope scope(QLocale(QLocale::Chinese, QLocale::China));
    struct {
        const char *id;
        QByteArray bytes;
        int fallback;
        QString encoding;
        qsizetype badByte;
    } cases[] = {
        {"UTF-8", "caf\xC3\xA9", 0, "UTF-8", -1},
        {"ASCII in the ANSI page", "cafe", 936, "UTF-8", -1},
        {"Latin-1 byte in GBK: a lead byte without its trail", "caf\xE9", 0, "CP936", 3},
        {"Latin-1 byte in the page that has it", "caf\xE9", 1252, "CP1252", -1},
        {"byte 0x81 that CP1252 lacks", "a\x81", 1252, "CP1252", 1},
        {"GBK byte pair cut", "\xCC\xF5\xCC", 0, "CP936", 2},
        {"UTF-8 mark, then a stray byte",
         "\xEF\xBB\xBF"
         "ab\xFF",
         0, "UTF-8", 5},
        {"UTF-8 mark, then an encoded surrogate", "\xEF\xBB\xBF\xED\xA0\x80", 0, "UTF-8", 3},
        {"UTF-16 mark, then half a surrogate pair",
         QByteArray("\xFF\xFE"
                    "a\0\x00\xD8",
                    6),
         0, "UTF-16LE", 4},
        {"UTF-16 mark, odd length", QByteArray("\xFE\xFF\0a\0", 5), 0, "UTF-16BE", 4},
    };
    for (const auto &c : cases) {
        // A fallback of 0 means the locale's ANSI page (936 here), as the GBK cases show; input
        // that is pure ASCII reports UTF-8 whatever the fallback.
        const TTextRead read = ReadTextBytes(c.bytes, c.fallback);
        EXPECT_EQ(read.Encoding, c.encoding) << c.id;
        EXPECT_EQ(read.BadByte, c.badByte) << c.id;
        // Whole() holds exactly when BadByte is negative, so -1 marks bytes that decoded fully.
        EXPECT_EQ(read.Whole(), c.badByte < 0) << c.id;
        if (!read.Whole()) {
            EXPECT_TRUE(read.Text.contains(QChar(0xFFFD))) << c.id;
            // Offsets count from the start of the bytes, mark included: the UTF-8 mark takes bytes
            // 0 to 2, then 'a' and 'b' take 3 and 4, so the stray byte is reported at 5. For the
            // cut GBK pair the offset is 2, where the unfinished character begins.
            EXPECT_EQ(read.Failure(), QStringLiteral("从第 %1 字节起不是 %2 文本").arg(c.badByte).arg(c.encoding))
                << c.id;
        }
    }
    // The starting values -2 and false show that CharsetDecode writes both outputs; it takes a
    // charset name instead of a page number and reports the same offset as ReadTextBytes.
    qsizetype bad = -2;
    bool known = false;
    EXPECT_EQ(CharsetDecode("CP1252", QByteArray("a\x81"), &known, &bad), QStringLiteral("a\uFFFD"));
    EXPECT_TRUE(known);
    EXPECT_EQ(bad, 1);
}

TEST(CodePage, Utf8Validation)
{
    struct {
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"abc", true},
        {"\xC3\xBC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xC3", false},
        {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\x80", false},
        {"\xE6\x9D", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes.toHex().toStdString();
    // Where the first bad sequence starts.
    EXPECT_EQ(FirstBadUtf8("ab\xC3\xBC\xC3"), 4);
    EXPECT_EQ(FirstBadUtf8("\xF5\x80\x80\x80"), 0); // a byte above F4
    EXPECT_EQ(FirstBadUtf8("a\xE6\x9Dz"), 1);       // truncated before a letter
}
