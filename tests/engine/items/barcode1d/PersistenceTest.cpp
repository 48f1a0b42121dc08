// A new item, its copy, keyboard font sizing and the item's element in the label file.
#include <gtest/gtest.h>

#include <functional>

#include "Bar1DTestSupport.h"

namespace {

// Converts millimetres to the item's TFixed unit, so every expectation compares fixed-point values
// and never doubles.
TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

// Saves the item under a root element named after its class and returns the file bytes. Comparing
// these bytes checks every saved field at once instead of getter by getter.
QByteArray SavedElement(const TLabelBar1D &item)
{
    TXmlDocument xml(item.ClassName());
    item.Save2Node(xml.Root());
    return xml.SaveToBytes();
}

// A parse failure ends this helper before Load4Node, so the item keeps the state it was
// constructed with.
void LoadElement(TLabelBar1D &item, const QByteArray &bytes)
{
    TXmlDocument xml;
    ASSERT_TRUE(xml.LoadFromBytes(bytes));
    item.Load4Node(xml.Root());
}

// Wraps child lines in the same header, root and CRLF line ends that SaveToBytes writes, so saved
// output can be compared byte for byte. Each child string must carry its own leading tab and
// trailing CRLF.
QByteArray Element(const char *children)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TLabelBar1D>\r\n") + children +
           "</TLabelBar1D>\r\n";
}

} // namespace

// Pins the construction defaults. These differ from the defaults a file read applies, which
// MissingElementsTakeTheFileDefaults checks.
TEST(Bar1DItem, NewItemIsACode128OfTheSampleText)
{
    TLabelPrint document;
    TLabelBar1D item(&document);
    EXPECT_EQ(item.ClassName(), QStringLiteral("TLabelBar1D"));
    EXPECT_EQ(item.Left(), Mm(10));
    EXPECT_EQ(item.Top(), Mm(10));
    EXPECT_EQ(item.Width(), Mm(20));
    EXPECT_EQ(item.Height(), Mm(10));
    EXPECT_EQ(item.Text(), QStringLiteral("1234567890"));
    EXPECT_EQ(item.TextValue(), QStringLiteral("1234567890"));
    EXPECT_EQ(item.BarcodeType(), bcCode128);
    EXPECT_EQ(item.Rotation(), 0);
    EXPECT_TRUE(item.ShowText());
    EXPECT_FALSE(item.PrintBetter());
    EXPECT_FALSE(item.IsCheckField());
    EXPECT_EQ(item.HAlign(), 1);
    EXPECT_EQ(item.FontWeight(), 400);
    EXPECT_EQ(item.FontHeight(), Mm(3.163));
    EXPECT_EQ(item.FontName(), QStringLiteral("微软雅黑"));
    EXPECT_EQ(item.FontWidth(), TFixed());
    EXPECT_EQ(item.CharSpace(), TFixed());
    EXPECT_EQ(item.FontSizeIndex(), 13);
    EXPECT_TRUE(item.IsRegularRect);
    EXPECT_TRUE(item.CanSizingLeftTop && item.CanSizingLeftBottom && item.CanSizingRightTop &&
                item.CanSizingRightBottom);
    EXPECT_EQ(item.ObjBarcode().Modul(), 1);
    EXPECT_EQ(item.ObjBarcode().Ratio(), 2.0);
    // A null reason pointer asks for no message; the sample Code 128 text of a new item must pass.
    EXPECT_TRUE(item.CheckContent(nullptr));
}

TEST(Bar1DItem, CopyIsShiftedAndNeverTheCheckField)
{
    TLabelPrint document;
    TLabelBar1D item(&document);
    item.SetName(QStringLiteral("Barcode4"));
    item.SetOrder(4);
    item.SetSelected(true);
    item.SetRotation(3);
    item.SetShowText(false);
    item.SetBarcodeType(bcCodeEAN13);
    item.SetPrintBetter(true);
    item.SetIsCheckField(true);
    item.SetHAlign(2);
    item.SetFontWeight(800);
    item.SetFontHeight(Mm(4.5));
    item.SetFontName(QStringLiteral("Arial"));
    item.SetFontWidth(Mm(1.25));
    item.SetCharSpace(Mm(0.3));
    item.SetFontSizeIndex(7);
    item.SetText(QStringLiteral("590123412345"));

    // Copy hands back the base type in a unique_ptr; the dynamic_cast checks that the object
    // really is a TLabelBar1D.
    const std::unique_ptr<TLabelItem> base = item.Copy();
    auto *copy = dynamic_cast<TLabelBar1D *>(base.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Owner(), &document);
    EXPECT_EQ(copy->Name(), item.Name());
    EXPECT_EQ(copy->Order(), 4);
    EXPECT_FALSE(copy->Selected());
    // The copy sits 5 mm down and right with its size kept: 10 + 5 = 15 for Left and Top, 10 + 20
    // + 5 = 35 for Right, 10 + 10 + 5 = 25 for Bottom.
    EXPECT_EQ(copy->Left(), Mm(15));
    EXPECT_EQ(copy->Top(), Mm(15));
    EXPECT_EQ(copy->Right(), Mm(35));
    EXPECT_EQ(copy->Bottom(), Mm(25));
    EXPECT_FALSE(copy->IsCheckField());
    EXPECT_EQ(copy->Text(), item.Text());
    EXPECT_EQ(copy->TextValue(), item.TextValue());
    // Everything else reads back the same from the file.
    copy->SetIsCheckField(true);
    copy->SetSelected(true);
    // Undoing the shift and the two flags the copy drops leaves it equal to the source in every
    // saved field, so any other field that failed to copy shows up as a byte difference.
    copy->Offset(Mm(-5), Mm(-5));
    EXPECT_EQ(SavedElement(*copy), SavedElement(item));
    EXPECT_TRUE(item.IsCheckField()) << "the source is unchanged";
}

// Each sizing call takes a horizontal and a vertical delta. The bottom handle changes only the
// height by its vertical delta, and the right handle only the width by its horizontal one.
TEST(Bar1DItem, KeyboardFontSizing)
{
    struct TCase {
        double Start;
        double Step;
        double Height; // after SizingBottomFont_d
        double Width;  // after SizingRightFont_d
    };
    // clang-format off
    const TCase cases[] = {
        {3.163, 0.5, 3.663, 3.663},
        {3.0, -2.5, 1.0, 0.5},    // floors of 1 mm and 0.5 mm
        {2.0, -2.0, 1.0, 0.5},    // a width that had a value keeps one
        {1.2, -5.0, 1.0, 0.5},    // never negative
        {0.0, 1.0, 4.163, 0.0},   // a height of 0 is the default 3.163 mm, as a file reads it;
                                  // a width of 0 lets the font choose and stays so
    };
    // clang-format on
    TLabelPrint document;
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start << " " << c.Step);
        // A fresh item per case keeps one case's sizes from carrying into the next.
        TLabelBar1D item(&document);
        item.SetFontHeight(Mm(c.Start));
        item.SetFontWidth(Mm(c.Start));
        // The 99 mm on the unused axis shows that each call ignores the other delta. A call that
        // read it would overshoot every expected value.
        item.SizingBottomFont_d(Mm(99), Mm(c.Step));
        item.SizingRightFont_d(Mm(c.Step), Mm(99));
        EXPECT_EQ(item.FontHeight(), Mm(c.Height));
        EXPECT_EQ(item.FontWidth(), Mm(c.Width));
    }
}

// Every field is set away from its default, so the golden bytes pin both the element order
// Save2Node writes and the number format. Whole millimetres are written without a fraction, so 7
// and not 7.0.
TEST(Bar1DPersistence, GoldenElement)
{
    TLabelPrint document;
    TLabelBar1D item(&document);
    item.SetName(QStringLiteral("Barcode2"));
    item.SetOrder(3);
    item.SetLeft(Mm(12.5));
    item.SetTop(Mm(7));
    item.SetWidth(Mm(30.25));
    item.SetHeight(Mm(12));
    item.SetBarcodeType(bcCodeEAN13);
    item.SetRotation(1);
    item.SetPrintBetter(true);
    item.SetIsCheckField(true);
    item.SetFontHeight(Mm(4.2));
    item.SetFontWidth(Mm(1.5));
    item.SetFontWeight(800);
    item.SetHAlign(2);
    item.SetCharSpace(Mm(0.25));
    item.SetFontSizeIndex(9);
    item.SetText(QStringLiteral("590123412345"));
    const QByteArray golden = Element("\t<Name>Barcode2</Name>\r\n\t<Left>12.5</Left>\r\n\t<Top>7</Top>\r\n"
                                      "\t<Width>30.25</Width>\r\n\t<Height>12</Height>\r\n\t<Order>3</Order>\r\n"
                                      "\t<Selected>0</Selected>\r\n\t<BarcodeType>15</BarcodeType>\r\n"
                                      "\t<ShowText>1</ShowText>\r\n\t<PrintBetter>1</PrintBetter>\r\n"
                                      "\t<Rotation>1</Rotation>\r\n\t<Text>590123412345</Text>\r\n"
                                      "\t<IsCheckField>1</IsCheckField>\r\n\t<FontName>微软雅黑</FontName>\r\n"
                                      "\t<FontHeight>4.2</FontHeight>\r\n\t<FontWidth>1.5</FontWidth>\r\n"
                                      "\t<FontSizeIndex>9</FontSizeIndex>\r\n\t<FontWeight>800</FontWeight>\r\n"
                                      "\t<HAlign>2</HAlign>\r\n\t<CharSpace>0.25</CharSpace>\r\n");
    EXPECT_EQ(SavedElement(item), golden);

    // Loading the golden bytes and saving again must give the same bytes, which shows the read
    // loses nothing the write put out.
    TLabelBar1D back(&document);
    LoadElement(back, golden);
    EXPECT_EQ(SavedElement(back), golden);
    EXPECT_EQ(back.TextValue(), QStringLiteral("590123412345"));
}

TEST(Bar1DPersistence, MissingElementsTakeTheFileDefaults)
{
    // The file defaults are not those of a new item: a missing "PrintBetter" is on, a
    // missing "ShowText" off, a missing "BarcodeType" interleaved 2 of 5, "HAlign" 0.
    TLabelPrint document;
    TLabelBar1D item(&document);
    // Only Name is present, so every other value checked below comes from the reader's own
    // defaults.
    LoadElement(item, Element("\t<Name>Barcode9</Name>\r\n"));
    EXPECT_EQ(item.Name(), QStringLiteral("Barcode9"));
    EXPECT_EQ(item.BarcodeType(), bcCode_2_5_interleaved);
    EXPECT_FALSE(item.ShowText());
    EXPECT_TRUE(item.PrintBetter());
    EXPECT_EQ(item.Rotation(), 0);
    EXPECT_EQ(item.Text(), QString());
    EXPECT_EQ(item.TextValue(), QString());
    EXPECT_FALSE(item.IsCheckField());
    EXPECT_EQ(item.FontName(), QStringLiteral("微软雅黑"));
    EXPECT_EQ(item.FontHeight(), Mm(3.163));
    EXPECT_EQ(item.FontWidth(), TFixed());
    EXPECT_EQ(item.FontSizeIndex(), 13);
    EXPECT_EQ(item.FontWeight(), 400);
    EXPECT_EQ(item.HAlign(), 0);
    EXPECT_EQ(item.CharSpace(), TFixed());
}

// Each case reads one child element into a fresh item. A height of 0 reads as 3.163 mm and "2,5"
// as 2.5 mm. A weight of 700 reads as 400 while 800 is kept. The words "true" and "yes" do not
// count as set. Text is trimmed of surrounding whitespace. An empty FontName stays empty instead
// of taking the default. A non-numeric type falls back to interleaved 2 of 5. A name in any letter
// case with the hex 0x0F gives 15, EAN-13.
TEST(Bar1DPersistence, ValuesThatReadBackDifferently)
{
    struct TCase {
        const char *Children;
        // A std::function lets each case carry its own assertion on whatever field it tests.
        std::function<void(const TLabelBar1D &)> Check;
    };
    const TCase cases[] = {
        {"\t<FontHeight>0</FontHeight>\r\n", [](const TLabelBar1D &i) { EXPECT_EQ(i.FontHeight(), Mm(3.163)); }},
        {"\t<FontHeight>2,5</FontHeight>\r\n", [](const TLabelBar1D &i) { EXPECT_EQ(i.FontHeight(), Mm(2.5)); }},
        {"\t<FontWeight>700</FontWeight>\r\n", [](const TLabelBar1D &i) { EXPECT_EQ(i.FontWeight(), 400); }},
        {"\t<FontWeight>800</FontWeight>\r\n", [](const TLabelBar1D &i) { EXPECT_EQ(i.FontWeight(), 800); }},
        {"\t<ShowText>true</ShowText>\r\n\t<PrintBetter>yes</PrintBetter>\r\n",
         [](const TLabelBar1D &i) { EXPECT_FALSE(i.ShowText() || i.PrintBetter()); }},
        {"\t<IsCheckField>1</IsCheckField>\r\n", [](const TLabelBar1D &i) { EXPECT_TRUE(i.IsCheckField()); }},
        {"\t<Text>  12345\t</Text>\r\n", [](const TLabelBar1D &i) { EXPECT_EQ(i.Text(), QStringLiteral("12345")); }},
        {"\t<FontName/>\r\n", [](const TLabelBar1D &i) { EXPECT_EQ(i.FontName(), QString()); }},
        {"\t<BarcodeType>x</BarcodeType>\r\n",
         [](const TLabelBar1D &i) { EXPECT_EQ(i.BarcodeType(), bcCode_2_5_interleaved); }},
        {"\t<bARCODEtYPE>0x0F</bARCODEtYPE>\r\n",
         [](const TLabelBar1D &i) { EXPECT_EQ(i.BarcodeType(), bcCodeEAN13); }},
    };
    TLabelPrint document;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Children);
        TLabelBar1D item(&document);
        LoadElement(item, Element(c.Children));
        c.Check(item);
    }
}

TEST(Bar1DPersistence, RawCodesSurviveARoundTrip)
{
    // A symbology or rotation this program does not know is kept for the file, and refused
    // where it would be used.
    TLabelPrint document;
    TLabelBar1D item(&document);
    // 31, 7 and 9 lie outside the known symbologies, rotations and alignments respectively.
    const QByteArray bytes = Element("\t<BarcodeType>31</BarcodeType>\r\n\t<Rotation>7</Rotation>\r\n"
                                     "\t<HAlign>9</HAlign>\r\n\t<Text>123</Text>\r\n");
    LoadElement(item, bytes);
    EXPECT_EQ(int(item.BarcodeType()), 31);
    EXPECT_EQ(item.Rotation(), 7);
    EXPECT_EQ(item.HAlign(), 9);
    // The raw type is kept but refused by the content check, so it never reaches drawing or
    // printing as a symbol.
    EXPECT_FALSE(item.CheckContent(nullptr));
    // Saving the loaded item and reading it into a second one shows that the raw codes are written
    // back as they were read.
    TLabelBar1D again(&document);
    LoadElement(again, SavedElement(item));
    EXPECT_EQ(int(again.BarcodeType()), 31);
    EXPECT_EQ(again.Rotation(), 7);
}
