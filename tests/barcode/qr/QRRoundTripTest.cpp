// Symbols drawn at every quarter turn and read back by two readers nobody here wrote,
// zxing-cpp (in process) and zbarimg.
#include "barcode/qr/BarcodeQR.h"
#include "platform/CodePage.h"
#include "tests/support/TwoDTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One round-trip case. An empty bytes field skips the byte comparison, and minVersion is a lower
// bound on the version the builder picks.
struct TRoundTrip {
    const char *name;
    QString text;
    TQRCodeEncoding encoding;
    TQRErrorLevels level;
    QByteArray bytes; // what the symbol carries
    bool textChecked; // zxing's own text must equal the text (its encoding guess holds)
    int minVersion;
};

QString Repeat(const QString &part, int times)
{
    QString s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}

std::vector<TRoundTrip> Cases()
{
    // 708 * 10 + 9 = 7089 digits, the numeric maximum of version 40 at level L, so case 2 must
    // reach version 40.
    const QString digits = Repeat(QStringLiteral("0123456789"), 708) + QStringLiteral("123456789");
    const QString chinese = Repeat(QStringLiteral("二维码测试中文字符"), 20);
    const QString kanji = Repeat(QStringLiteral("日本語漢字"), 30);
    const QString russian = QStringLiteral("Съешь же ещё этих мягких французских булок");
    // In case 6 the euro sign is outside Latin-1, so the expected bytes are UTF-8. Cases 11, 13
    // and 14 leave bytes empty; for 11 and 13 the zbar test compares the Shift JIS bytes instead.
    return {
        {"1 numeric", QStringLiteral("12345"), qrAuto, ecL, "12345", true, 1},
        {"2 numeric at version 40", digits, qrNumeric, ecL, digits.toLatin1(), true, 40},
        {"3 alphanumeric", QStringLiteral("HELLO WORLD $%*+-./:"), qrAlphanumeric, ecM, "HELLO WORLD $%*+-./:", true,
         1},
        {"4 alphanumeric long", Repeat(QStringLiteral("BRINDOMEX LABEL 42 "), 40), qrAuto, ecQ,
         Repeat(QStringLiteral("BRINDOMEX LABEL 42 "), 40).toLatin1(), true, 10},
        {"5 Latin-1 bytes", QStringLiteral("hello world"), qrISO88591, ecH, "hello world", true, 1},
        {"6 Latin-1 accents", QStringLiteral("Größe: 5 €"), qrAuto, ecM, QStringLiteral("Größe: 5 €").toUtf8(), true,
         1},
        {"7 byte mode at version 40 level H", QString(1273, QLatin1Char('x')), qrAuto, ecH, QByteArray(1273, 'x'), true,
         40},
        {"8 Chinese in UTF-8", chinese, qrUTF8NoBOM, ecM, chinese.toUtf8(), true, 10},
        {"9 Cyrillic in UTF-8", russian, qrAuto, ecQ, russian.toUtf8(), true, 1},
        {"10 UTF-8 with BOM", QStringLiteral("Ünïcode"), qrUTF8BOM, ecL,
         QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ünïcode").toUtf8(), false, 1},
        {"11 Kanji", kanji, qrShift_JIS, ecQ, QByteArray(), true, 5},
        {"12 Japanese mixed in Shift JIS bytes", QStringLiteral("ラベル No.7 印刷"), qrShift_JIS, ecM,
         QByteArray("\x83\x89\x83\x78\x83\x8B No.7 \x88\xF3\x8D\xFC"), true, 1},
        {"13 Cyrillic in Shift JIS", QStringLiteral("ПРИВЕТМИР"), qrShift_JIS, ecL, QByteArray(), true, 1},
        {"14 empty text", QString(), qrAuto, ecL, QByteArray(), false, 1},
        {"15 Latin-1 lower case at level H", QStringLiteral("the quick brown fox jumps over the lazy dog"), qrAuto, ecH,
         "the quick brown fox jumps over the lazy dog", true, 1},
    };
}

} // namespace

TEST(QRRoundTrip, ZxingReadsEveryModeLevelEncodingAndRotation)
{
    for (const TRoundTrip &c : Cases()) {
        TbcBarcodeQR qr;
        qr.SetShowText(false);
        qr.SetErrorLevels(c.level);
        qr.SetEncoding(c.encoding);
        qr.SetText(c.text);
        // The text must encode without an error before the symbol is drawn and read.
        ASSERT_TRUE(qr.ErrorText().isEmpty()) << c.name;
        EXPECT_GE(qr.Builder().Version(), c.minVersion) << c.name;
        if (c.text.isEmpty())
            continue; // zxing reports nothing for a symbol without data
        for (int rotation : {0, 90, 180, 270}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << rotation);
            // Each case is drawn at all four quarter turns, and zxing must report a QR code
            // carrying the expected bytes.
            const QImage image = twodtest::Render(qr, rotation, 1.0, 32);
            const auto decoded = twodtest::DecodeZxing(image);
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(decoded->Format, "QRCode");
            if (!c.bytes.isEmpty()) {
                EXPECT_EQ(decoded->Bytes, c.bytes);
            }
            if (c.textChecked) {
                EXPECT_EQ(QString::fromStdString(decoded->Utf8), c.text);
            }
        }
    }
}

TEST(QRRoundTrip, ZbarReadsEveryModeLevelEncodingAndRotation)
{
    for (const TRoundTrip &c : Cases()) {
        // The empty text is skipped here as in the zxing test.
        if (c.text.isEmpty())
            continue;
        TbcBarcodeQR qr;
        qr.SetShowText(false);
        qr.SetErrorLevels(c.level);
        qr.SetEncoding(c.encoding);
        qr.SetText(c.text);
        for (int rotation : {0, 90, 180, 270}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << rotation);
            // zbar hands back raw bytes only, so no text comparison is made here.
            const auto decoded = twodtest::DecodeZbar(twodtest::Render(qr, rotation, 1.0, 32));
            ASSERT_TRUE(decoded.has_value());
            if (!c.bytes.isEmpty()) {
                EXPECT_EQ(*decoded, c.bytes);
            } else {
                // zbar hands Kanji-mode data over as the Shift JIS bytes it holds.
                EXPECT_EQ(*decoded, CodePageEncode(932, c.text));
            }
        }
    }
}

TEST(QRRoundTrip, ShrunkDrawingStillReads)
{
    TbcBarcodeQR qr;
    qr.SetShowText(false);
    // The drawing is rendered at half scale, with a pixel size twice the default of 4.
    qr.SetPixelSize(8);
    qr.SetText(QStringLiteral("https://example.com/label?id=1234567890"));
    for (int rotation : {0, 90, 180, 270}) {
        const auto decoded = twodtest::DecodeZxing(twodtest::Render(qr, rotation, 0.5, 32));
        ASSERT_TRUE(decoded.has_value()) << rotation;
        // The URL is plain ASCII, so zxing's UTF-8 text must equal it exactly.
        EXPECT_EQ(decoded->Utf8, "https://example.com/label?id=1234567890");
    }
}
