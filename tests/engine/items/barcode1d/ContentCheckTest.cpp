// The content check: the character sets of the symbologies, and the encoder's own verdict
// on what passes them.
#include <gtest/gtest.h>

#include "barcode/refusal/BarcodeTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar1D.h"
#include "tests/support/LanguageSupport.h"

namespace {

std::string AllBytes(int from, int to)
{
    std::string bytes;
    for (int c = from; c <= to; ++c)
        bytes.push_back(char(c));
    return bytes;
}

struct TCharSetCase {
    const char *Name;
    std::vector<TbcBarcodeType> Types;
    std::string Accepted;         // every character of the set in one text
    std::vector<std::string> Bad; // texts with one character outside the set
};

const std::string kDigits = "0123456789";
const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::vector<TCharSetCase> CharSetCases()
{
    return {
        {"digits",
         {bcCode_2_5_interleaved, bcCode_2_5_industrial, bcCode_2_5_matrix, bcCode128C, bcCodeEAN128C, bcCodeMSI,
          bcCodePostNet, bcCodeEAN8, bcCodeEAN13, bcCodeUPC_A, bcCodeUPC_E0, bcCodeUPC_E1, bcCodeUPC_Supp2,
          bcCodeUPC_Supp5},
         kDigits,
         {"12A4", "12 4", "-1", "&C;12", "1/2"}},
        {"code 39", {bcCode39}, kDigits + kUpper + "-. *$/+%", {"ab-12", "AB_12", "AB#", "A\tB"}},
        {"code 93", {bcCode93}, kDigits + kUpper + "-. $/+%", {"*AB*", "ab", "A:B"}},
        {"ascii", {bcCode39Extended, bcCode128, bcCode93Extended, bcCodeEAN128}, AllBytes(0, 127), {"A\x80", "\xff"}},
        {"code set A", {bcCode128A, bcCodeEAN128A}, AllBytes(0, 95), {"`", "abc", "A\x7f"}},
        {"code set B", {bcCode128B, bcCodeEAN128B}, AllBytes(32, 127), {"\x1f", "A\tB", std::string(1, '\0')}},
        {"codabar", {bcCodeCodabar}, kDigits + "ABCD-$:/.+", {"E12", "a12", "*12*", "1 2"}},
    };
}

} // namespace

TEST(Bar1DCheckBarcodeStr, EverySymbologyAcceptsItsSetAndNothingElse)
{
    int covered = 0;
    for (const TCharSetCase &c : CharSetCases()) {
        for (TbcBarcodeType typ : c.Types) {
            SCOPED_TRACE(testing::Message() << c.Name << ", type " << int(typ));
            ++covered;
            EXPECT_TRUE(TLabelBar1D::CheckBarcodeStr(typ, c.Accepted));
            for (char one : c.Accepted)
                EXPECT_TRUE(TLabelBar1D::CheckBarcodeStr(typ, std::string(1, one))) << int(one);
            for (const std::string &bad : c.Bad)
                EXPECT_FALSE(TLabelBar1D::CheckBarcodeStr(typ, bad)) << bad;
            // An empty text fails whatever the symbology.
            EXPECT_FALSE(TLabelBar1D::CheckBarcodeStr(typ, ""));
        }
    }
    EXPECT_EQ(covered, bcBarcodeTypeCount) << "every symbology has a row";
}

TEST(Bar1DCheckBarcodeStr, OrdinalsWithoutSymbologyFail)
{
    for (int ordinal : {-1, bcBarcodeTypeCount, 99})
        EXPECT_FALSE(TLabelBar1D::CheckBarcodeStr(TbcBarcodeType(ordinal), "123")) << ordinal;
}

TEST(Bar1DTextBytes, OnlyAsciiReachesTheEngine)
{
    std::string bytes;
    ASSERT_TRUE(TLabelBar1D::TextToBarcodeBytes(QStringLiteral("AB-12\t~"), &bytes));
    EXPECT_EQ(bytes, "AB-12\t~");
    // Nothing is turned into "?" or into the bytes of a code page.
    for (const QString &text : {QStringLiteral("12é4"), QStringLiteral("１２３"), QStringLiteral("条码"),
                                QStringLiteral("A\u00a0B"), QString::fromUtf8("\xf0\x9f\x98\x80")})
        EXPECT_FALSE(TLabelBar1D::TextToBarcodeBytes(text, &bytes)) << text.toStdString();
}

namespace {

struct TContentCase {
    int Id;
    TbcBarcodeType Typ;
    QString Text;
    bool Ok;
};

} // namespace

TEST(Bar1DCheckContent, CharacterSetAndEncoderBothDecide)
{
    // clang-format off
    const TContentCase cases[] = {
        {1, bcCode39, QStringLiteral("AB-12"), true},
        {2, bcCode39, QStringLiteral("ab-12"), false},
        {3, bcCodeEAN13, QStringLiteral("590123412345"), true},   // the engine adds the check digit
        {4, bcCodeEAN13, QStringLiteral("59012341234X"), false},
        {5, bcCodeEAN13, QStringLiteral("59012341234567"), false}, // digits, but too many for the encoder
        {6, bcCodeEAN8, QStringLiteral("9638507"), true},
        {7, bcCodeEAN8, QStringLiteral("963850712"), false},
        {8, bcCodeUPC_E0, QStringLiteral("12345678"), false},
        {9, bcCode128, QStringLiteral("abc\tdef"), true},
        {10, bcCode128, QStringLiteral("caf\u00e9"), false},        // never encoded as "caf?"
        {11, bcCode128C, QStringLiteral("&C;123456"), false},       // the controls are not digits
        {12, bcCode128B, QString(QChar(127)), true},
        {13, bcCode128A, QStringLiteral("_"), true},
        {14, bcCode128A, QStringLiteral("`"), false},
        {15, bcCodeCodabar, QStringLiteral("A40156B"), true},
        {16, bcCode93, QStringLiteral("TEST93"), true},
        {17, bcCodeUPC_Supp2, QStringLiteral("123"), false},
        {18, TbcBarcodeType(25), QStringLiteral("123"), false},
        {19, bcCodeEAN13, QStringLiteral("4006381333931"), true},   // its own check digit
        {20, bcCodeEAN13, QStringLiteral("4006381333932"), false},  // never printed as ...931
        {21, bcCodeUPC_E0, QStringLiteral("1234560"), false},       // never printed as 1234565
    };
    // clang-format on
    TLabelPrint document;
    for (const TContentCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << c.Id);
        TLabelBar1D item(&document);
        item.SetBarcodeType(c.Typ);
        item.SetText(c.Text);
        QString why;
        EXPECT_EQ(item.CheckContent(&why), c.Ok) << why.toStdString();
        EXPECT_EQ(why.isEmpty(), c.Ok);
    }
}

TEST(Bar1DCheckContent, EmptyTextFailsForEverySymbology)
{
    TLabelPrint document;
    TLabelBar1D item(&document);
    item.SetText(QString());
    for (int typ = 0; typ < bcBarcodeTypeCount; ++typ) {
        item.SetBarcodeType(TbcBarcodeType(typ));
        EXPECT_FALSE(item.CheckContent(nullptr)) << typ;
    }
}

TEST(Bar1DCheckContent, ChecksTheExpandedText)
{
    TLabelPrint document;
    document.FParas.push_back(std::make_unique<TLabelPara>(QStringLiteral("lot"), QStringLiteral("abc")));
    TLabelBar1D item(&document);
    item.SetBarcodeType(bcCode39);
    item.SetText(QStringLiteral("LOT[#%lot%#]"));
    ASSERT_EQ(item.TextValue(), QStringLiteral("LOTabc"));
    QString why;
    EXPECT_FALSE(item.CheckContent(&why));
    EXPECT_EQ(why, QStringLiteral("内容错误:") + item.TextValue());
    // The document's pre-check of a print run names the item.
    document.FItems.push_back(item.Copy());
    QString name;
    EXPECT_FALSE(document.CheckBarcodeErr(&name, &why));
    EXPECT_EQ(name, item.Name());
}

// A rectangle without width or height (an edited or foreign file may hold one) leaves no
// room for bars: the check refuses it, so a run never prints a blank label as completed.
TEST(Bar1DCheckContent, SymbolWithoutRoomIsRefused)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    const struct {
        int width, height;
        bool ok;
    } cases[] = {{20, 10, true}, {0, 10, false}, {20, 0, false}, {-5, 10, false}};
    TLabelPrint document;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        TLabelBar1D item(&document);
        item.SetWidth(TFixed::FromInt(c.width));
        item.SetHeight(TFixed::FromInt(c.height));
        QString why;
        EXPECT_EQ(item.CheckContent(&why), c.ok);
        EXPECT_EQ(why.toStdString(),
                  c.ok ? std::string() : "The item's width or height is not above 0: the barcode would print empty");
    }
}

// Why a content was refused reads in the language the user chose, with the symbology and
// what was wrong named, never as an encoder's internal English or its class name.
TEST(Bar1DCheckContent, RefusalReadsInTheChosenLanguage)
{
    struct TCase {
        const char *Language;
        TbcBarcodeType Typ;
        QString Text;
        QString Expected;
    };
    // clang-format off
    const TCase cases[] = {
        {"Korean.txt", bcCodeEAN13, QStringLiteral("59012341234567"),
         QStringLiteral("EAN13 바코드에는 숫자가 최대 13자리까지 들어갑니다. 텍스트는 14자리입니다")},
        {"Korean.txt", bcCode128C, QStringLiteral("12345"),
         QStringLiteral("Code128C 바코드는 숫자를 두 자리씩 인코딩하므로 숫자 개수가 짝수여야 합니다")},
        {"Korean.txt", bcCodeCodabar, QStringLiteral("12A34"),
         QStringLiteral("Codabar 바코드에서 \"A\"은(는) 텍스트의 처음이나 끝에만 올 수 있습니다")},
        {"english.txt", bcCodeEAN8, QStringLiteral("963850712"),
         QStringLiteral("EAN8 barcodes hold at most 8 digits; the text has 9")},
        {"english.txt", bcCodeUPC_Supp2, QStringLiteral("123"),
         QStringLiteral("UPC_Supp2 barcodes hold at most 2 digits; the text has 3")},
        {"english.txt", bcCode128A, QStringLiteral("&C;1"),
         QStringLiteral("Code128A barcodes encode digits in pairs: the text needs an even number of digits")},
        {"portugal.txt", bcCodeUPC_E0, QStringLiteral("12345678"),
         QStringLiteral("Um código UPC_E0 aceita no máximo 7 dígitos; o texto tem 8")},
        {"Traditional.txt", bcCode128C, QStringLiteral("123"),
         QStringLiteral("Code128C 條碼以兩位一組編碼數字，該文字的數字個數須為偶數")},
        {"chinese.txt", bcCodeCodabar, QStringLiteral("1B2"),
         QStringLiteral("Codabar 条码中，“B”只能位于文本的开头或结尾")},
        // A check digit is checked, never replaced: the refusal names the one expected.
        {"chinese.txt", bcCodeEAN13, QStringLiteral("4006381333932"),
         QStringLiteral("EAN13 条码文本的最后一位是校验位，应为 1，而不是 2")},
        {"english.txt", bcCodeEAN8, QStringLiteral("12345678"),
         QStringLiteral("The last digit of this EAN8 text is its check digit and must be 0, not 8")},
        {"Korean.txt", bcCodeUPC_A, QStringLiteral("036000291450"),
         QStringLiteral("이 UPC_A 텍스트의 마지막 자리는 검사 숫자이며 0이(가) 아니라 2이어야 합니다")},
        {"portugal.txt", bcCodeUPC_E0, QStringLiteral("1234560"),
         QStringLiteral("O último dígito deste texto UPC_E0 é o dígito de controlo e deve ser 5, não 0")},
        {"Traditional.txt", bcCodeUPC_Supp5, QStringLiteral("123459"),
         QStringLiteral("UPC_Supp5 條碼文字的最後一位是檢查碼，應為 1，而不是 9")},
        // A symbology number no symbology has is named, not the text, which may be right.
        {"english.txt", TbcBarcodeType(99), QStringLiteral("abc"), QStringLiteral("There is no barcode type 99")},
        {"Korean.txt", TbcBarcodeType(-1), QStringLiteral("12345"), QStringLiteral("-1번 바코드 종류는 없습니다")},
        {"portugal.txt", TbcBarcodeType(bcBarcodeTypeCount), QStringLiteral("1"),
         QStringLiteral("Não existe o tipo de código de barras 25")},
    };
    // clang-format on
    TLabelPrint document;
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Language << ", type " << int(c.Typ) << ", " << c.Text.toStdString());
        const brxtest::TLanguageScope language{QLatin1String(c.Language)};
        TLabelBar1D item(&document);
        item.SetBarcodeType(c.Typ);
        item.SetText(c.Text);
        QString why;
        EXPECT_FALSE(item.CheckContent(&why));
        EXPECT_EQ(why.toStdString(), c.Expected.toStdString());
    }
}

// Every reason an encoder gives has its words in each delivered language, with the values
// its built-in text names, and every reason has words at all.
TEST(Bar1DCheckContent, EveryRefusalHasItsWordsInEveryLanguage)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TBarcodeTexts::Keys());
    for (int reason = int(TBarcodeReason::NotNumeric); reason <= int(TBarcodeReason::PastLabelEdge); ++reason)
        EXPECT_FALSE(RefusalText({TBarcodeReason(reason),
                                  {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}})
                         .isEmpty())
            << reason;
    EXPECT_TRUE(RefusalText({}).isEmpty());
}
