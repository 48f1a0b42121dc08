// The item's element in label files: what is written, byte for byte, what reads back, the
// read defaults (which differ from a new item's), and copies.
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar2D.h"
#include "tests/engine/items/barcode2d/Bar2DTestSupport.h"

using namespace bar2dtest;

namespace {

// Every millimetre value in these tests passes through TFixed::FromDouble, so expected and stored
// positions come from the same conversion.
TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

// Every setting away from its default, so that a field written or read under the wrong
// name or from the wrong field shows.
void SetEverything(TLabelBar2D &item)
{
    item.SetName(QStringLiteral("Barcode2D1"));
    item.SetLeft(Mm(12.5));
    item.SetRight(Mm(42.5));
    item.SetBottom(Mm(25));
    item.SetOrder(3);
    item.SetSelected(true);
    // The angle brackets and ampersand force the writer to escape them, as the expected bytes show
    // with &lt;a &amp; b&gt;.
    item.SetText(QStringLiteral("<a & b>"));
    item.FRotation = 1;
    // Data Matrix is written as the number 1 under BarcodeType.
    item.FBarcodeType = bcCodeDataMatrix;
    item.FIsCheckField = true;
    item.FQREncoding = 6;
    item.FQRQuietZone = 2;
    item.FQRErrorLevels = 3;
    item.FQRPixelSize = 5;
    item.FDMCodePage = 1252;
    item.FDMPixelSize = 6;
    item.FDMSymbolSize = 9;
    item.FDMEncoding = 2;
    item.FPDFAspectRatio = 0.75;
    item.FPDFColumns = 4;
    item.FPDFRows = 12;
    item.FPDFErrorCorrection = 5;
    item.FPDFCodePage = 850;
    item.FPDFCompactionMode = 1;
    item.FPDFPixelWidth = 3;
    item.FPDFPixelHeight = 9;
}

// Builds a document whose root element is named after the item's class, lets the item write its
// fields into that root, and returns the serialized bytes: declaration, tab indents and CRLF line
// ends, as the expected bytes show.
QByteArray Saved(const TLabelBar2D &item)
{
    TXmlDocument xml(item.ClassName());
    item.Save2Node(xml.Root());
    return xml.SaveToBytes();
}

// A failed parse is recorded as a test failure, but the document is still returned, so the caller
// continues on whatever was loaded.
TXmlDocument Parse(const QByteArray &bytes)
{
    TXmlDocument xml;
    EXPECT_TRUE(xml.LoadFromBytes(bytes));
    return xml;
}

// Element order matters because the comparison is byte for byte. Width 30 is Right 42.5 minus Left
// 12.5, and Top 10 with Height 15 gives the Bottom of 25.
const QByteArray kGolden = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "<TLabelBar2D>\r\n"
                           "\t<Name>Barcode2D1</Name>\r\n"
                           "\t<Left>12.5</Left>\r\n"
                           "\t<Top>10</Top>\r\n"
                           "\t<Width>30</Width>\r\n"
                           "\t<Height>15</Height>\r\n"
                           "\t<Order>3</Order>\r\n"
                           "\t<Selected>1</Selected>\r\n"
                           "\t<Text>&lt;a &amp; b&gt;</Text>\r\n"
                           "\t<Rotation>1</Rotation>\r\n"
                           "\t<BarcodeType>1</BarcodeType>\r\n"
                           "\t<IsCheckField>1</IsCheckField>\r\n"
                           "\t<QREncoding>6</QREncoding>\r\n"
                           "\t<QRQuietZone>2</QRQuietZone>\r\n"
                           "\t<QRErrorLevels>3</QRErrorLevels>\r\n"
                           "\t<QRPixelSize>5</QRPixelSize>\r\n"
                           "\t<DMCodePage>1252</DMCodePage>\r\n"
                           "\t<DMPixelSize>6</DMPixelSize>\r\n"
                           "\t<DMSymbolSize>9</DMSymbolSize>\r\n"
                           "\t<DMEncoding>2</DMEncoding>\r\n"
                           "\t<PDFAspectRatio>0.75</PDFAspectRatio>\r\n"
                           "\t<PDFColumns>4</PDFColumns>\r\n"
                           "\t<PDFRows>12</PDFRows>\r\n"
                           "\t<PDFErrorCorrection>5</PDFErrorCorrection>\r\n"
                           "\t<PDFCodePage>850</PDFCodePage>\r\n"
                           "\t<PDFCompactionMode>1</PDFCompactionMode>\r\n"
                           "\t<PDFPixelWidth>3</PDFPixelWidth>\r\n"
                           "\t<PDFPixelHeight>9</PDFPixelHeight>\r\n"
                           "</TLabelBar2D>\r\n";

// The member saved is default-constructed before the constructor body runs, so it holds the
// default locale from before the switch, and the destructor puts that locale back.
struct TLocaleScope {
    explicit TLocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~TLocaleScope() { QLocale::setDefault(saved); }
    QLocale saved;
};

} // namespace

TEST(LabelBar2DFile, WritesItsElementByteForByteAndReadsItBack)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    SetEverything(item);
    EXPECT_EQ(Saved(item), kGolden);

    // Reading the expected bytes into a fresh item and saving again must give the same bytes, so
    // every field survives a round trip.
    TLabelBar2D again(&doc);
    again.Load4Node(Parse(kGolden).Root());
    EXPECT_EQ(Saved(again), kGolden);
    EXPECT_EQ(again.Text(), QStringLiteral("<a & b>"));
    EXPECT_EQ(again.TextValue(), QStringLiteral("<a & b>"));
    EXPECT_TRUE(again.FIsCheckField);
    // 0.75 is exact in binary, so the exact comparison holds.
    EXPECT_EQ(again.FPDFAspectRatio, 0.75);
}

// A missing or unreadable value takes the read default; a missing type is PDF417, where a
// new item starts as QR.
TEST(LabelBar2DFile, ReadDefaults)
{
    TLabelPrint doc;
    const TLabelBar2D fresh(&doc);
    EXPECT_EQ(fresh.FBarcodeType, bcCodeQR);

    // Setting every field away from its default first means each expected value below must come
    // from the reader; a field the reader skipped would keep its set value and fail.
    TLabelBar2D loaded(&doc);
    SetEverything(loaded);
    // Only Name is readable. QRPixelSize is not a number, DMCodePage is empty, PDFRows is not
    // whole, PDFAspectRatio is a word, and PDFColumns carries a $ prefix that the reader takes as
    // hexadecimal.
    loaded.Load4Node(Parse("<TLabelBar2D><Name>x</Name><QRPixelSize>abc</QRPixelSize><DMCodePage/>"
                           "<PDFRows>1.5</PDFRows><PDFAspectRatio>wide</PDFAspectRatio>"
                           "<PDFColumns>$10</PDFColumns></TLabelBar2D>")
                         .Root());
    EXPECT_EQ(loaded.Text(), QString());
    EXPECT_EQ(loaded.FBarcodeType, bcCodePDF417);
    EXPECT_EQ(loaded.FRotation, 0);
    EXPECT_FALSE(loaded.FIsCheckField);
    EXPECT_FALSE(loaded.Selected());
    // A missing Width reads as zero width.
    EXPECT_EQ(loaded.Width(), TFixed());
    const struct {
        const char *name;
        int value, want;
    } ints[] = {
        {"QREncoding", loaded.FQREncoding, 4},
        {"QRQuietZone", loaded.FQRQuietZone, 0},
        {"QRErrorLevels", loaded.FQRErrorLevels, 0},
        {"QRPixelSize (unreadable)", loaded.FQRPixelSize, 4},
        {"DMCodePage (empty)", loaded.FDMCodePage, 1251},
        {"DMPixelSize", loaded.FDMPixelSize, 4},
        {"DMSymbolSize", loaded.FDMSymbolSize, 0},
        {"DMEncoding", loaded.FDMEncoding, 0},
        {"PDFColumns (hexadecimal)", loaded.FPDFColumns, 16},
        {"PDFRows (not whole)", loaded.FPDFRows, 0},
        {"PDFErrorCorrection", loaded.FPDFErrorCorrection, 0},
        {"PDFCodePage", loaded.FPDFCodePage, 437},
        {"PDFCompactionMode", loaded.FPDFCompactionMode, 0},
        {"PDFPixelWidth", loaded.FPDFPixelWidth, 2},
        {"PDFPixelHeight", loaded.FPDFPixelHeight, 8},
    };
    // Each row's name goes into the failure message, so a wrong default names its field.
    for (const auto &c : ints)
        EXPECT_EQ(c.value, c.want) << c.name;
    // The unreadable aspect ratio takes the read default of 0.5.
    EXPECT_EQ(loaded.FPDFAspectRatio, 0.5);
}

TEST(LabelBar2DFile, LoadingLeavesTheViewAndAnElementWithoutTypeDrawsPdf417)
{
    // The paper of 100 x 60 mm holds the loaded 70 x 25 mm rectangle at (10, 10).
    TLabelPrint doc;
    doc.FPaperWidth = Mm(100);
    doc.FPaperHeight = Mm(60);
    TLabelBar2D item(&doc);
    item.Load4Node(Parse("<TLabelBar2D><Left>10</Left><Top>10</Top><Width>70</Width><Height>25</Height>"
                         "<Text>From an old file</Text></TLabelBar2D>")
                       .Root());
    // Loading only sets the item's fields. The barcode object keeps its own defaults until the
    // item is drawn.
    EXPECT_EQ(item.ObjBarcode->BarType(), bcCodeQR);
    EXPECT_EQ(item.ObjBarcode->Text(), QStringLiteral("1234567890"));

    // Drawing pushes the loaded fields into the symbol, so a file without BarcodeType comes out as
    // PDF417 carrying the file's text.
    const TRead read = Decode(DrawOnScreen(doc, item));
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.format, "PDF417");
    EXPECT_EQ(read.text, QStringLiteral("From an old file"));
}

// Decimals follow the user's locale when written; the reader takes either separator, so
// a file moved between machines keeps its aspect ratio.
TEST(LabelBar2DFile, AspectRatioWrittenWithADecimalCommaReadsBackUnderAPointLocale)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    item.FPDFAspectRatio = 0.35;
    QByteArray saved;
    {
        // The German locale writes a decimal comma. The scope closes before reading, so the read
        // happens under the locale from before.
        TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        saved = Saved(item);
    }
    EXPECT_TRUE(saved.contains("<PDFAspectRatio>0,35</PDFAspectRatio>"));
    TLabelBar2D again(&doc);
    again.Load4Node(Parse(saved).Root());
    // Exact equality holds because the comma text parses to the same double as the literal 0.35.
    EXPECT_EQ(again.FPDFAspectRatio, 0.35);
}

TEST(LabelBar2DFile, CopyKeepsEverySettingButTheCheckFieldFlag)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    SetEverything(item);
    // These bytes are taken before Copy and compared after it, to show that copying leaves the
    // source unchanged.
    const QByteArray before = Saved(item);

    // Copy returns the base type; the dynamic_cast checks that the copy really is a 2D barcode
    // item.
    const std::unique_ptr<TLabelItem> copied = item.Copy();
    auto *copy = dynamic_cast<TLabelBar2D *>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Saved(item), before);
    EXPECT_EQ(copy->Owner(), &doc);
    // The copy is shifted 5 mm right and down on every edge.
    EXPECT_EQ(copy->Left(), item.Left() + Mm(5));
    EXPECT_EQ(copy->Top(), item.Top() + Mm(5));
    EXPECT_EQ(copy->Right(), item.Right() + Mm(5));
    EXPECT_EQ(copy->Bottom(), item.Bottom() + Mm(5));
    EXPECT_FALSE(copy->Selected());
    EXPECT_FALSE(copy->FIsCheckField);
    // Apart from position, selection and the flag, the copy writes what the source writes.
    copy->Offset(-Mm(5), -Mm(5));
    copy->SetSelected(true);
    copy->FIsCheckField = true;
    EXPECT_EQ(Saved(*copy), before);
}
