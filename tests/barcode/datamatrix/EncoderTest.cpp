// The encoder class: defaults, re-encoding rules, errors kept as text with the last good
// symbol, FNC1 and group separators, code pages, and drawing at the four quarter turns.
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

#include "DataMatrixTestSupport.h"
#include "barcode/datamatrix/BarcodeDataMatrix.h"
#include "platform/CodePage.h"
#include "tests/support/RefusalSupport.h"

using namespace dmtest;
using E = DatamatrixEncoding;
using S = DatamatrixSymbolSize;

namespace {

std::string Utf8(const QString &s)
{
    return s.toStdString();
}

// The symbol drawn by the encoder itself, with a quiet zone of `quiet` pixels. The image is
// cut to the symbol: zxing-cpp misses rectangles in a canvas much larger than they are.
QImage Drawn(const TbcBarcodeDataMatrix &dm, int quiet = 12)
{
    // At 90 and 270 degrees the symbol lies on its side, so the image takes GetHeight as its width
    // and GetWidth as its height; 0 and 180 keep them as they are.
    const bool turned = dm.Rotation() == 90 || dm.Rotation() == 270;
    const int width = turned ? dm.GetHeight() : dm.GetWidth();
    const int height = turned ? dm.GetWidth() : dm.GetHeight();
    // The quiet zone is added on all four sides: a 48 x 48 symbol with quiet 12 gets a 72 x 72
    // image.
    QImage image(width + 2 * quiet, height + 2 * quiet, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Drawing starts at (quiet, quiet), so the margin on every side stays white for the reader.
    dm.Draw2DBarcode(painter, 1.0, 1.0, quiet, quiet);
    // The painter is ended before the image is returned, so every stroke is written into it first.
    painter.end();
    return image;
}

TEST(DataMatrixEncoder, DefaultsEncodeTheDefaultText)
{
    // A default-constructed encoder already holds an encoded symbol of its default text, so the
    // module counts and decoding below need no setter call.
    TbcBarcodeDataMatrix dm;
    EXPECT_EQ(dm.Text(), QStringLiteral("12345678"));
    EXPECT_EQ(dm.CodePage(), 1251);
    EXPECT_EQ(dm.SymbolSize(), S::AutoSize);
    EXPECT_EQ(dm.Encoding(), E::Auto);
    EXPECT_EQ(dm.PixelSize(), 4);
    EXPECT_EQ(dm.PixelHeight(), 4);
    EXPECT_TRUE(dm.ErrorText().isEmpty());
    // Four digit pairs do not fit 10 x 10 (three codewords).
    EXPECT_EQ(dm.ModuleRows(), 12);
    EXPECT_EQ(dm.ModuleColumns(), 12);
    // Width is module columns times pixel size: 12 x 4 = 48.
    EXPECT_EQ(dm.GetWidth(), 48);
    EXPECT_EQ(Decode(Render(MatrixOf(dm))).text, "12345678");
}

TEST(DataMatrixEncoder, FailureKeepsTheLastSymbolAndReportsIt)
{
    TbcBarcodeDataMatrix dm;
    dm.SetText(QStringLiteral("ABC"));
    // The image and row count of the last good symbol, "ABC", which every failing change below
    // must leave in place.
    const QByteArray image = dm.Image();
    const int rows = dm.ModuleRows();

    // Each case is a change applied to an encoder holding "ABC", paired with the refusal tag it
    // must produce.
    struct TCase {
        const char *what;
        std::function<void(TbcBarcodeDataMatrix &)> change;
        std::string refusal;
    };
    const TCase cases[] = {
        {"fixed size too small", [](auto &d) { d.SetSymbolSize(S::Size10x10), d.SetText("1234567890"); },
         "TextTooBigForSize(10x10)"},
        {"largest symbol too small", [](auto &d) { d.SetText(QString(3200, QChar('9'))); }, "TextTooBig(DataMatrix)"},
        {"no converter", [](auto &d) { d.SetCodePage(99999); }, "CodePageUnsupported(99999)"},
        {"UTF-16", [](auto &d) { d.SetCodePage(1200); }, "CodePageUnsupported(1200)"},
        {"character the page lacks", [](auto &d) { d.SetText(QStringLiteral("caf\u00E9")); }, "CodePageLacks(1251)"},
        {"Chinese under the default page", [](auto &d) { d.SetText(QStringLiteral("\u4E2D\u6587")); },
         "CodePageLacks(1251)"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh encoder, so an error from one case cannot carry over into the
        // next. Its "ABC" symbol is the same as the one in dm, so the image comparison holds.
        TbcBarcodeDataMatrix d;
        d.SetText(QStringLiteral("ABC"));
        c.change(d);
        // The error text must be exactly the readable form of the refusal whose tag is checked.
        EXPECT_EQ(brxtest::RefusalTag(d.Refusal()), c.refusal);
        EXPECT_EQ(d.ErrorText(), RefusalText(d.Refusal()));
        // A refusal leaves the previous symbol's image and module count untouched.
        EXPECT_EQ(d.Image(), image);
        EXPECT_EQ(d.ModuleRows(), rows);
    }

    // A later success clears the error.
    dm.SetSymbolSize(S::Size10x10);
    // Ten digits make five digit pairs, more than the three codewords of 10 x 10, so this fails
    // while the fixed size holds.
    dm.SetText(QStringLiteral("1234567890"));
    EXPECT_FALSE(dm.ErrorText().isEmpty());
    // Going back to automatic size re-encodes the same text, which now fits. The error is cleared,
    // and 12 rows show that the 10 x 10 attempt left nothing behind.
    dm.SetSymbolSize(S::AutoSize);
    EXPECT_TRUE(dm.ErrorText().isEmpty());
    EXPECT_EQ(dm.ModuleRows(), 12);
}

TEST(DataMatrixEncoder, SettersReencodeTextOnlyWhenItChanges)
{
    TbcBarcodeDataMatrix dm;
    // A refusal serves as a marker. A setter that encodes replaces it, and after a good encoding
    // the error text is empty; a setter that does not encode leaves the marker as it was.
    const TBarcodeRefusal marker{TBarcodeReason::PatternFault, {}};
    dm.SetRefusal(marker);
    // Setting the same text again skips encoding, so the marker survives.
    dm.SetText(dm.Text());
    EXPECT_EQ(dm.Refusal(), marker) << "same text: nothing encoded";
    dm.SetCodePage(dm.CodePage());
    EXPECT_TRUE(dm.ErrorText().isEmpty()) << "code page setter always encodes";
    dm.SetRefusal(marker);
    // The encoding and symbol size setters also re-encode when the value is unchanged.
    dm.SetEncoding(dm.Encoding());
    EXPECT_TRUE(dm.ErrorText().isEmpty());
    dm.SetRefusal(marker);
    dm.SetSymbolSize(dm.SymbolSize());
    EXPECT_TRUE(dm.ErrorText().isEmpty());
    // The pixel size re-encodes nothing.
    dm.SetRefusal(marker);
    // One pixel size sets both pixel width and pixel height.
    dm.SetPixelSize(7);
    EXPECT_EQ(dm.Refusal(), marker);
    EXPECT_EQ(dm.PixelWidth(), 7);
    EXPECT_EQ(dm.PixelHeight(), 7);
}

TEST(DataMatrixEncoder, Fnc1AndGroupSeparators)
{
    TbcBarcodeDataMatrix dm;
    // A leading "&1;" escape makes GS1 Data Matrix: the first codeword is 232 and the reader
    // reports "]d2". The inner "&1;" comes back as group separator 0x1D.
    dm.SetText(QStringLiteral("&1;0104012345678901&1;10ABC123"));
    ASSERT_TRUE(dm.ErrorText().isEmpty());
    EXPECT_EQ(dm.Codewords().front(), 232);
    const TDecoded gs1 = Decode(Render(MatrixOf(dm)));
    EXPECT_EQ(gs1.symbologyId, "]d2");
    EXPECT_EQ(gs1.bytes, Bytes("0104012345678901\x1D"
                               "10ABC123"));

    dm.SetText(QStringLiteral("A&1;B"));
    // An FNC1 that is not first is written as the separator character. In ASCII encodation a
    // codeword is the byte plus one: "A" 65 becomes 66, 0x1D 29 becomes 30, "B" 66 becomes 67.
    EXPECT_EQ(Hex({dm.Codewords().begin(), dm.Codewords().begin() + 3}), "66 30 67");
    const TDecoded plain = Decode(Render(MatrixOf(dm)));
    // With no leading FNC1 the symbology identifier is "]d1".
    EXPECT_EQ(plain.symbologyId, "]d1");
    EXPECT_EQ(plain.bytes, Bytes("A\x1D"
                                 "B"));

    // A first character whose code in the page is 232 ("и" in 1251) stays a character.
    dm.SetText(QStringLiteral("\u0438\u0433\u043B\u0430"));
    ASSERT_TRUE(dm.ErrorText().isEmpty());
    // The charset tells zxing to read the bytes as windows-1251, so the text can be compared with
    // the Cyrillic input.
    const TDecoded letter = Decode(Render(MatrixOf(dm)), "windows-1251");
    EXPECT_EQ(letter.symbologyId, "]d1");
    EXPECT_EQ(letter.text, "\u0438\u0433\u043B\u0430");
}

struct TTextCase {
    const char *name;
    int codePage;
    QString text;
    std::string charset; // how zxing is told to read the bytes
};

// An empty charset, as for Greek, means only the bytes are compared, not the decoded text.
const TTextCase kTexts[] = {
    {"Cyrillic", 1251, QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440! 2024"),
     "windows-1251"},
    {"Chinese", 936, QStringLiteral("\u4E2D\u6587\u6761\u7801 ABC-123 \u6D4B\u8BD5"), "GB18030"},
    {"Latin by page 0", 0, QStringLiteral("Gr\u00FC\u00DFe aus K\u00F6ln"), "ISO-8859-1"},
    {"Greek", 1253, QStringLiteral("\u0391\u0392\u0393 \u03B1\u03B2\u03B3"), ""},
    {"Japanese", 932, QStringLiteral("\u65E5\u672C\u8A9E\u30C6\u30B9\u30C8"), "Shift_JIS"},
};

TEST(DataMatrixEncoder, CodePageTextsReadBackInEveryEncodation)
{
    for (const TTextCase &c : kTexts) {
        // Each encodation ordinal below kDatamatrixEncodingCount, Auto included, must carry the
        // page's bytes unchanged.
        for (int e = 0; e < kDatamatrixEncodingCount; ++e) {
            SCOPED_TRACE(std::string(c.name) + " encodation " + std::to_string(e));
            TbcBarcodeDataMatrix dm;
            dm.SetCodePage(c.codePage);
            dm.SetEncoding(E(e));
            dm.SetText(c.text);
            ASSERT_TRUE(dm.ErrorText().isEmpty()) << Utf8(dm.ErrorText());
            const TDecoded d = Decode(Render(MatrixOf(dm)), c.charset);
            ASSERT_TRUE(d.valid);
            // Page 0 is compared with the page 1252 bytes of the text. For these Latin letters the
            // encoder must therefore give the same bytes as 1252.
            const QByteArray expected = CodePageEncode(c.codePage ? c.codePage : 1252, c.text);
            EXPECT_EQ(d.bytes, std::vector<std::uint8_t>(expected.begin(), expected.end()));
            if (!c.charset.empty()) {
                EXPECT_EQ(d.text, Utf8(c.text));
            }
        }
    }
}

// The code pages the two-dimensional barcode frame offers.
constexpr int kOfferedCodePages[] = {
    37,    437,   500,   708,   720,   737,   775,   850,   852,   855,   857,   858,   860,   861,   862,
    863,   864,   865,   866,   869,   870,   874,   875,   932,   936,   949,   950,   1026,  1047,  1140,
    1141,  1142,  1143,  1144,  1145,  1146,  1147,  1148,  1149,  1200,  1201,  1250,  1251,  1252,  1253,
    1254,  1255,  1256,  1257,  1258,  1361,  10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008,
    10010, 10017, 10021, 10029, 10079, 10081, 10082, 20000, 20001, 20002, 20003, 20004, 20005, 20105, 20106,
    20107, 20108, 20127, 20261, 20269, 20273, 20277, 20278, 20280, 20284, 20285, 20290, 20297, 20420, 20423,
    20424, 20833, 20838, 20866, 20871, 20880, 20905, 20924, 20932, 20936, 20949, 21025, 21866, 28591, 28592,
    28593, 28594, 28595, 28596, 28597, 28598, 28599, 28603, 28605, 29001, 38598, 50220, 50221, 50222, 50225,
    50227, 51932, 51936, 51949, 52936, 54936, 57002, 57003, 57004, 57005, 57006};
// Fixes the table's size, so an entry dropped or added by mistake stops the build.
static_assert(std::size(kOfferedCodePages) == 131);

TEST(DataMatrixEncoder, OfferedCodePagesEncodeOrSayWhyNot)
{
    std::string missing;
    for (const int page : kOfferedCodePages) {
        SCOPED_TRACE(page);
        TbcBarcodeDataMatrix dm;
        dm.SetCodePage(page);
        dm.SetText(QStringLiteral("AB12"));
        // 1200 and 1201 must be refused even where a converter exists, as the UTF-16 case above
        // shows for 1200. Any other page is usable exactly when CodePageSupported says so.
        const bool usable = CodePageSupported(page) && page != 1200 && page != 1201;
        if (usable) {
            EXPECT_TRUE(dm.ErrorText().isEmpty()) << Utf8(dm.ErrorText());
            const TDecoded d = Decode(Render(MatrixOf(dm)));
            // "AB12" must come back as that page's own bytes, which for some pages differ from
            // ASCII.
            const QByteArray expected = CodePageEncode(page, u"AB12");
            EXPECT_EQ(d.bytes, std::vector<std::uint8_t>(expected.begin(), expected.end()));
        } else {
            // The refusal names the page it could not use.
            EXPECT_EQ(brxtest::RefusalTag(dm.Refusal()), "CodePageUnsupported(" + std::to_string(page) + ")");
            missing += " " + std::to_string(page);
        }
    }
    // Lists the pages that took the refusal branch, so a run shows which converters were absent.
    std::cout << "code pages without a converter here:" << missing << "\n";
}

TEST(DataMatrixEncoder, AssignCopiesSettingsAndEncodesThem)
{
    TbcBarcodeDataMatrix source;
    source.SetCodePage(936);
    source.SetEncoding(E::Base256);
    source.SetSymbolSize(S::Size16x48);
    source.SetText(QStringLiteral("\u4E2D\u6587"));
    source.SetPixelSize(6);
    ASSERT_TRUE(source.ErrorText().isEmpty());

    TbcBarcodeDataMatrix target;
    // Assign copies every setting and the text, then encodes them. The target therefore matches
    // the source's image, not just its settings.
    target.Assign(source);
    EXPECT_EQ(target.CodePage(), 936);
    EXPECT_EQ(target.Encoding(), E::Base256);
    EXPECT_EQ(target.SymbolSize(), S::Size16x48);
    EXPECT_EQ(target.PixelSize(), 6);
    EXPECT_EQ(target.Text(), source.Text());
    EXPECT_TRUE(target.ErrorText().isEmpty());
    // Size 16 x 48 gives 16 module rows.
    EXPECT_EQ(target.ModuleRows(), 16);
    EXPECT_EQ(target.Image(), source.Image());
}

TEST(DataMatrixEncoder, OrdinalsOutsideTheEnumerationsEncodeAutomatically)
{
    TbcBarcodeDataMatrix dm;
    // 77 and -3 lie outside their enumerations. The size ordinal is kept as given, yet the text
    // still encodes and reads back.
    dm.SetSymbolSize(S(77));
    dm.SetEncoding(E(-3));
    dm.SetText(QStringLiteral("HELLO WORLD"));
    EXPECT_EQ(int(dm.SymbolSize()), 77);
    EXPECT_TRUE(dm.ErrorText().isEmpty());
    EXPECT_EQ(Decode(Render(MatrixOf(dm))).text, "HELLO WORLD");
}

struct TDrawCase {
    const char *name;
    QString text;
    S size;
    E encoding;
};

TEST(DataMatrixEncoder, DrawnSymbolsReadAtEveryQuarterTurn)
{
    const TDrawCase cases[] = {
        {"square", QStringLiteral("Brindomex 2D"), S::AutoSize, E::Auto},
        {"rectangle", QStringLiteral("RECT 12X36"), S::Size12x36, E::C40},
        {"cyrillic", QStringLiteral("\u042D\u0442\u0438\u043A\u0435\u0442\u043A\u0430"), S::Size16x48, E::Txt},
        {"largest", QString(1500, QChar('Z')), S::Size144x144, E::Edifact},
    };
    for (const TDrawCase &c : cases) {
        for (const int rotation : {0, 90, 180, 270}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(rotation));
            TbcBarcodeDataMatrix dm;
            // Showing no text keeps the image to the symbol alone for the reader.
            dm.SetShowText(false);
            dm.SetPixelSize(3);
            dm.SetSymbolSize(c.size);
            dm.SetEncoding(c.encoding);
            dm.SetText(c.text);
            // The rotation is set after the text; Drawn then swaps width and height for 90 and
            // 270.
            dm.SetRotation(rotation);
            ASSERT_TRUE(dm.ErrorText().isEmpty());
            // All four texts, the Cyrillic one under the default page 1251 included, read back as
            // windows-1251.
            const TDecoded d = Decode(Drawn(dm), "windows-1251");
            ASSERT_TRUE(d.valid);
            EXPECT_EQ(d.text, Utf8(c.text));
        }
    }
}

} // namespace
