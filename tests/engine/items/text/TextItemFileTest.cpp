// The text item in label files: the element it writes byte for byte, the defaults of a
// sparse element, and what survives a save and a load.
#include <gtest/gtest.h>

#include "tests/engine/items/text/TextItemSupport.h"

#include <QLocale>

namespace {

using namespace textitem;

// Wraps the item's single element under an Items root and returns the whole document as bytes, so
// a test compares the XML declaration, the tab indentation and the CR LF line ends too, not just
// the element.
QByteArray SaveItem(const TLabelText &item)
{
    TXmlDocument doc(QStringLiteral("Items"));
    item.Save2Node(doc.Root().AppendChild(item.ClassName()));
    return doc.SaveToBytes();
}

// Loads the first element below the root of an XML text into a new item.
void LoadItem(TLabelText &item, const QByteArray &xml)
{
    // A parse failure stops only this helper, because an ASSERT in a void function returns from
    // it. The parser's error text becomes the failure message, and the item is left untouched
    // since Load4Node never runs.
    TXmlDocument doc;
    QString error;
    ASSERT_TRUE(doc.LoadFromBytes(xml, &error)) << error.toStdString();
    // Only the first element below the root is read. That is enough, because SaveItem writes
    // exactly one, so anything SaveItem produces loads back here.
    item.Load4Node(doc.Root().FirstElement());
}

TEST(TextItemFile, WritesTheElementsInOrder)
{
    TLabelPrint doc;
    TLabelText item(&doc);
    item.SetName("Text1");
    item.SetOrder(2);
    item.SetLeft(Mm(2.5));
    item.SetTop(Mm(3));
    item.SetRight(Mm(20.25));
    item.SetBottom(Mm(8));
    item.SetFontName("Arial");
    item.SetFontHeight(Mm(3.5));
    item.SetFontWidth(Mm(1.25));
    item.SetFontSizeIndex(12);
    item.SetFontWeight(800);
    item.SetEscapement(90);
    item.SetItalic(true);
    item.SetHAlign(1);
    item.SetVAlign(2);
    item.SetCharSpace(Mm(0.1));
    item.SetLineSpace(Mm(0.5));
    item.SetWordWrap(true);
    item.SetAutoHeight(false);
    item.SetCharFace(3);
    item.SetText(QString::fromUtf8("第一行\r\nline < 2\r\n"));
    // The box is written as Width and Height, not as Right and Bottom: 20.25 − 2.5 = 17.75 and 8 −
    // 3 = 5. AutoWidth 1 and AutoSmall 0 are a new item's own values. The text splits at each CR
    // LF into three Text elements: the trailing CR LF leaves an empty last line, written as
    // <Text/>, and "<" is escaped as &lt;.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<Items>\r\n"
                                "\t<TLabelText>\r\n"
                                "\t\t<Name>Text1</Name>\r\n"
                                "\t\t<Left>2.5</Left>\r\n"
                                "\t\t<Top>3</Top>\r\n"
                                "\t\t<Width>17.75</Width>\r\n"
                                "\t\t<Height>5</Height>\r\n"
                                "\t\t<Order>2</Order>\r\n"
                                "\t\t<Selected>0</Selected>\r\n"
                                "\t\t<FontName>Arial</FontName>\r\n"
                                "\t\t<FontHeight>3.5</FontHeight>\r\n"
                                "\t\t<FontWidth>1.25</FontWidth>\r\n"
                                "\t\t<FontSizeIndex>12</FontSizeIndex>\r\n"
                                "\t\t<FontWeight>800</FontWeight>\r\n"
                                "\t\t<Escapement>90</Escapement>\r\n"
                                "\t\t<Italic>1</Italic>\r\n"
                                "\t\t<UnderLine>0</UnderLine>\r\n"
                                "\t\t<RightAlign>0</RightAlign>\r\n"
                                "\t\t<HAlign>1</HAlign>\r\n"
                                "\t\t<VAlign>2</VAlign>\r\n"
                                "\t\t<CharSpace>0.1</CharSpace>\r\n"
                                "\t\t<LineSpace>0.5</LineSpace>\r\n"
                                "\t\t<WordWrap>1</WordWrap>\r\n"
                                "\t\t<AutoWidth>1</AutoWidth>\r\n"
                                "\t\t<AutoHeight>0</AutoHeight>\r\n"
                                "\t\t<AutoSmall>0</AutoSmall>\r\n"
                                "\t\t<CharFace>3</CharFace>\r\n"
                                "\t\t<Text>\xE7\xAC\xAC\xE4\xB8\x80\xE8\xA1\x8C</Text>\r\n"
                                "\t\t<Text>line &lt; 2</Text>\r\n"
                                "\t\t<Text/>\r\n"
                                "\t</TLabelText>\r\n"
                                "</Items>\r\n";
    EXPECT_EQ(SaveItem(item), expected);
}

// Lengths follow the user's decimal separator when written; both separators read back.
TEST(TextItemFile, LengthsUseTheUsersDecimalSeparator)
{
    // Keeps the current default locale so it can be put back straight after the save. The load
    // below then runs under the restored locale, so reading "3,5" back shows that the reader
    // accepts a comma whatever the locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // An item with no document still saves and loads, which is enough for a check of number
    // formatting alone.
    TLabelText item(nullptr);
    item.SetFontHeight(Mm(3.5));
    item.SetCharSpace(Mm(0.25));
    const QByteArray xml = SaveItem(item);
    QLocale::setDefault(saved);
    EXPECT_TRUE(xml.contains("<FontHeight>3,5</FontHeight>"));
    EXPECT_TRUE(xml.contains("<CharSpace>0,25</CharSpace>"));
    TLabelText again(nullptr);
    LoadItem(again, xml);
    EXPECT_EQ(again.FontHeight(), Mm(3.5));
    EXPECT_EQ(again.CharSpace(), Mm(0.25));
}

TEST(TextItemFile, SaveAndLoadKeepEverything)
{
    TLabelPrint doc;
    TLabelText item(&doc);
    item.SetName("T");
    item.SetSelected(true);
    item.SetFontName(QString::fromUtf8("宋体"));
    item.SetFontHeight(Mm(2.1234));
    item.SetFontWidth(Mm(0.9));
    item.SetFontSizeIndex(3);
    item.SetEscapement(-45);
    item.SetUnderLine(true);
    item.SetRightAlign(true);
    item.SetHAlign(2);
    item.SetCharSpace(Mm(-0.2));
    item.SetAutoWidth(false);
    item.SetAutoHeight(false);
    item.SetAutoSmall(true);
    item.SetCharFace(2);
    item.SetText("one\r\ntwo\r\nthree");
    TLabelText again(&doc);
    LoadItem(again, SaveItem(item));
    // Comparing the saved bytes of both items checks every written field at once, Selected
    // included, which is set here although a new item has it off. With no placeholders in the
    // text, Text and TextValue come back equal.
    EXPECT_EQ(SaveItem(again), SaveItem(item));
    EXPECT_EQ(again.Text(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(again.TextValue(), "one\r\ntwo\r\nthree");
    EXPECT_TRUE(again.Selected());
    EXPECT_EQ(again.ItemRect(), item.ItemRect());
}

// What a file may hold besides what we write: the readers' rules and defaults.
TEST(TextItemFile, ReadDefaultsAndRules)
{
    struct TCase {
        const char *name;
        const char *elements; // inside <TLabelText>
        // Each case's check receives the loaded item. The loop runs every case on a fresh item,
        // with SCOPED_TRACE naming the case that fails.
        std::function<void(const TLabelText &)> check;
    };
    const TCase cases[] = {
        {"an empty element takes the load defaults", "",
         [](const TLabelText &t) {
             EXPECT_EQ(t.FontName(), "");
             EXPECT_EQ(t.FontHeight(), Mm(4.92));
             EXPECT_EQ(t.FontWidth(), Mm(0));
             EXPECT_EQ(t.FontSizeIndex(), 10);
             EXPECT_EQ(t.FontWeight(), 400);
             EXPECT_EQ(t.Escapement(), 0);
             // Both underline and the alignment flags fall under the one false check, so a failure
             // here does not say which of the four came back on.
             EXPECT_FALSE(t.Italic() || t.UnderLine() || t.RightAlign() || t.WordWrap());
             // Unlike a new item, a file without the flags has them off.
             EXPECT_FALSE(t.AutoWidth() || t.AutoHeight() || t.AutoSmall());
             EXPECT_EQ(t.HAlign(), 0);
             EXPECT_EQ(t.VAlign(), 0);
             EXPECT_EQ(t.CharSpace(), Mm(0));
             EXPECT_EQ(t.LineSpace(), Mm(0));
             EXPECT_EQ(t.CharFace(), 0);
             EXPECT_EQ(t.Text(), "");
             EXPECT_EQ(t.Width(), Mm(0));
         }},
        {"a font height of 0 reads 4.92 mm", "<FontHeight>0</FontHeight>",
         [](const TLabelText &t) { EXPECT_EQ(t.FontHeight(), Mm(4.92)); }},
        {"an unreadable font height reads 4.92 mm", "<FontHeight>big</FontHeight>",
         [](const TLabelText &t) { EXPECT_EQ(t.FontHeight(), Mm(4.92)); }},
        {"weight 700 reads 400", "<FontWeight>700</FontWeight>",
         [](const TLabelText &t) { EXPECT_EQ(t.FontWeight(), 400); }},
        {"weight 800 stays", "<FontWeight>800</FontWeight>",
         [](const TLabelText &t) { EXPECT_EQ(t.FontWeight(), 800); }},
        {"only \"1\" is on", "<Italic>true</Italic><AutoWidth>1</AutoWidth><AutoHeight>-1</AutoHeight>",
         [](const TLabelText &t) {
             EXPECT_FALSE(t.Italic());
             EXPECT_TRUE(t.AutoWidth());
             EXPECT_FALSE(t.AutoHeight());
         }},
        {"names match without regard to case", "<fontname>Arial</fontname><CHARFACE>1</CHARFACE>",
         [](const TLabelText &t) {
             EXPECT_EQ(t.FontName(), "Arial");
             EXPECT_EQ(t.CharFace(), 1);
         }},
        {"a comma decimal reads", "<FontHeight>3,25</FontHeight>",
         [](const TLabelText &t) { EXPECT_EQ(t.FontHeight(), Mm(3.25)); }},
        {"an unknown direction is kept as written", "<CharFace>9</CharFace>",
         [](const TLabelText &t) {
             EXPECT_EQ(t.CharFace(), 9);
             // The stored code and the direction the layout uses differ: 9 is written back as 9,
             // but the item is laid out upright.
             EXPECT_EQ(t.Direction(), 0);
         }},
        {"text lines join with CR LF and lose their end blanks",
         "<Text>  first  </Text><Other>x</Other><Text>second</Text><Text/>",
         [](const TLabelText &t) { EXPECT_EQ(t.Text(), "first\r\nsecond\r\n"); }},
        {"a lone LF in one element reads back as CR LF", "<Text>a&#10;b</Text>",
         [](const TLabelText &t) { EXPECT_EQ(t.Text(), "a\r\nb"); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TLabelText item(nullptr);
        // Each fragment is wrapped in a minimal document without an XML declaration, so these
        // cases also show that the reader needs none.
        LoadItem(item, QByteArray("<Items><TLabelText>") + c.elements + "</TLabelText></Items>");
        c.check(item);
    }
}

// A text goes into the item as the file keeps it, before any file is written: only CR LF
// separates lines there and each line is an element of its own, trimmed on its own, so a lone
// LF becomes CR LF and the blanks at the ends of the lines go (the indentation of a line too).
// The file then gives back exactly that, and writes it again byte for byte.
TEST(TextItemFile, LineBreaksAndBlanksThroughAFile)
{
    const struct {
        const char *typed;
        const char *kept;
        // elements is the number of Text elements the file must hold, one per CR LF-separated line
        // of kept. For example, "a \n b\rc" becomes "a" and "b\rc": the lone LF turns into CR LF,
        // the lone CR stays inside the line, and the blanks around "b" are trimmed, giving 2.
        qsizetype elements;
    } cases[] = {
        {"a\nb", "a\r\nb", 2},
        {" lead\r\ntrail \r\n  ", "lead\r\ntrail\r\n", 3},
        {"first\n  indented\n\tsecond \n", "first\r\nindented\r\nsecond", 3},
        {"a \n b\rc", "a\r\nb\rc", 2},
        {"\r\n", "\r\n", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TLabelText item(nullptr);
        item.SetText(QString::fromUtf8(c.typed));
        // The conversion happens in SetText itself, before any file exists, so the item already
        // holds the file's form of the text.
        EXPECT_EQ(item.Text(), QString::fromUtf8(c.kept));
        const QByteArray xml = SaveItem(item);
        // An empty line is written as a self-closing <Text/>, so both forms are counted. For
        // example, "\r\n" is two empty lines and yields two <Text/> elements.
        EXPECT_EQ(xml.count("<Text>") + xml.count("<Text/>"), c.elements);
        TLabelText again(nullptr);
        LoadItem(again, xml);
        EXPECT_EQ(again.Text(), QString::fromUtf8(c.kept));
        // Writing the loaded item again gives the same bytes, so saving a loaded file a second
        // time changes nothing.
        EXPECT_EQ(SaveItem(again), xml);
    }
}

// Loading a text recomputes its text value through the document's placeholders.
TEST(TextItemFile, LoadingExpandsTheText)
{
    TLabelPrint doc;
    // This item belongs to a document, unlike the nullptr items above, since the placeholder is
    // expanded through the document.
    TLabelText item(&doc);
    LoadItem(item, "<Items><TLabelText><Text>[#{65}#]BC</Text></TLabelText></Items>");
    // Text keeps the placeholder exactly as written, while TextValue holds the expansion, so
    // loading must refresh the value and not only store the text.
    EXPECT_EQ(item.Text(), "[#{65}#]BC");
    EXPECT_EQ(item.TextValue(), "ABC");
}

} // namespace
