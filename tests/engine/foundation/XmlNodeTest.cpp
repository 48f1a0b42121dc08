/*
 * Tests TXmlDocument and TXmlNode, the XML reader and writer over pugixml used for label, settings
 * and language files. RoundTrip writes one value, saves to bytes and loads those bytes again;
 * Parse loads bytes and reports any load error as a test failure. The tests fix the exact saved
 * layout, the trimming and line-break rules values pass through, case-insensitive child lookup,
 * lists and locale-dependent fixed-point text, node finding, the encodings accepted, refusal of
 * bytes and references that are not characters, and the localized error texts. They also check
 * that a failed load leaves the document's earlier content in place.
 */
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/foundation/EngineTexts.h"
#include "engine/foundation/XmlNode.h"
#include "platform/CodePage.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes one value, saves, loads the bytes again and reads the value back.
QString RoundTrip(const QString &value)
{
    // A document built with a name gets a root of that name, here R, to hold the single child V.
    TXmlDocument doc(QStringLiteral("R"));
    doc.Root().vecSetSonValue(QStringLiteral("V"), value);
    // again starts without a root; loading the saved bytes gives it one.
    TXmlDocument again;
    EXPECT_TRUE(again.LoadFromBytes(doc.SaveToBytes()));
    // The default "<missing>" tells a lost element apart from one that reads back empty.
    return again.Root().vecGetSonValue(QStringLiteral("V"), QStringLiteral("<missing>"));
}

TXmlDocument Parse(const QByteArray &bytes)
{
    TXmlDocument doc;
    QString error;
    // The load error goes into the failure message, but the document is still returned and used.
    EXPECT_TRUE(doc.LoadFromBytes(bytes, &error)) << error.toStdString();
    return doc;
}

} // namespace

TEST(XmlNode, WritesTheReadableLayoutByteForByte)
{
    TXmlDocument doc(QStringLiteral("LablePrint"));
    TXmlNode root = doc.Root();
    TXmlNode global = root.AppendChild(QStringLiteral("Global"));
    global.vecSetSonValue(QStringLiteral("Width"), QStringLiteral("50"));
    // An empty value is saved as a self-closing element, like the childless Items below.
    global.vecSetSonValue(QStringLiteral("Name"), QString());
    global.vecSetSonValue(QStringLiteral("Memo"), QStringLiteral("a < b & c\r\nline 2"));
    root.AppendChild(QStringLiteral("Items"));
    // The expected layout: a UTF-8 declaration, TAB indentation, CR LF after each element, escaped
    // markup characters, and a break inside a value written as a bare LF, so CR LF in the file
    // belongs only to the layout.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<LablePrint>\r\n"
                                "\t<Global>\r\n"
                                "\t\t<Width>50</Width>\r\n"
                                "\t\t<Name/>\r\n"
                                "\t\t<Memo>a &lt; b &amp; c\nline 2</Memo>\r\n"
                                "\t</Global>\r\n"
                                "\t<Items/>\r\n"
                                "</LablePrint>\r\n";
    EXPECT_EQ(doc.SaveToBytes(), expected);
}

TEST(XmlNode, ValueRulesSurviveSaveAndLoad)
{
    // Rows show that values are trimmed of blanks, breaks and control characters at both ends,
    // while inside a bare LF reads back as CR LF and CR LF, a lone CR and the group separator
    // stay.
    struct {
        const char *name;
        QString written;
        QString read;
    } cases[] = {
        {"blanks at both ends go, inner stays", QStringLiteral(" a b "), QStringLiteral("a b")},
        {"trailing line break goes", QStringLiteral("abc\r\n"), QStringLiteral("abc")},
        {"CR LF reads as CR LF", QStringLiteral("one\r\ntwo"), QStringLiteral("one\r\ntwo")},
        {"bare LF reads as CR LF", QStringLiteral("one\ntwo"), QStringLiteral("one\r\ntwo")},
        {"markup characters", QStringLiteral("<a href=\"x\">&amp;'</a>"), QStringLiteral("<a href=\"x\">&amp;'</a>")},
        {"Chinese text", QStringLiteral("条码打印"), QStringLiteral("条码打印")},
        {"group separator inside", QStringLiteral("(01)123\x1D(10)AB"), QStringLiteral("(01)123\x1D(10)AB")},
        {"lone CR inside", QStringLiteral("a\rb"), QStringLiteral("a\rb")},
        {"control characters at the ends are trimmed",
         QStringLiteral("\x1D"
                        "x\x04"),
         QStringLiteral("x")},
        {"empty", QString(), QString()},
        {"only blanks and breaks", QStringLiteral(" \r\n\t "), QString()},
        {"a server name typed with blanks", QStringLiteral(" 192.168.0.7 "), QStringLiteral("192.168.0.7")},
        {"inner indentation of a multi-line value stays",
         QStringLiteral("<svg width=\"4\">\n  <rect width=\"4\"/>\n\t<g/>\n</svg>\n"),
         QStringLiteral("<svg width=\"4\">\r\n  <rect width=\"4\"/>\r\n\t<g/>\r\n</svg>")},
        {"a CR before a CR LF", QStringLiteral("a\r\r\nb"), QStringLiteral("a\r\r\nb")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundTrip(c.written), c.read);
        // What the designer puts into a document is what the file gives back, and giving
        // that back again changes nothing.
        EXPECT_EQ(KeptValue(c.written), c.read);
        EXPECT_EQ(KeptValue(c.read), c.read);
        EXPECT_EQ(RoundTrip(c.read), c.read);
    }
}

TEST(XmlNode, OutputIsWellFormedForAnOutsideParser)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // A missing xmllint fails the test rather than skipping it.
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint is missing: scripts/install-deps installs libxml2-utils";
    TXmlDocument doc(QStringLiteral("R"));
    doc.Root().vecSetSonValue(QStringLiteral("A"), QStringLiteral("x < y & \"z\" 条码\r\nzwei"));
    doc.Root().AppendChild(QStringLiteral("B")).vecSetSonValue(QStringLiteral("C"), QStringLiteral("tab\there"));
    const QString path = brxtest::FreshDir(QStringLiteral("xmllint")) + QStringLiteral("/out.xml");
    doc.SaveToFile(path);
    QProcess p;
    // With --noout, xmllint prints no document and exits nonzero on a parse error; its stderr
    // becomes the failure message.
    p.start(xmllint, {QStringLiteral("--noout"), path});
    // The wait is limited to 10000 ms, so a hung process fails the test instead of blocking the
    // suite.
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST(XmlNode, ChildLookupRules)
{
    TXmlDocument doc = Parse("<R><AutoRun>1</AutoRun><Empty></Empty><Two>first</Two><Two>second</Two></R>");
    TXmlNode root = doc.Root();
    // Child names match without regard to case: "autorun" finds AutoRun.
    EXPECT_EQ(root.vecGetSonValue(QStringLiteral("autorun"), QStringLiteral("d")), QStringLiteral("1"));
    // An element that is present but empty reads as an empty string; only a missing one gives the
    // default "d".
    EXPECT_EQ(root.vecGetSonValue(QStringLiteral("Empty"), QStringLiteral("d")), QString());
    EXPECT_EQ(root.vecGetSonValue(QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
    // With duplicate names, the first element is read.
    EXPECT_EQ(root.vecGetSonValue(QStringLiteral("Two"), QString()), QStringLiteral("first"));

    // Setting through a name in another case updates the existing element, which keeps the
    // spelling "AutoRun"; of duplicates only the first changes, as the names collected below show.
    root.vecSetSonValue(QStringLiteral("AUTORUN"), QStringLiteral("0"));
    root.vecSetSonValue(QStringLiteral("two"), QStringLiteral("changed"));
    QStringList names;
    for (const TXmlNode &child : root.Elements())
        names << child.Name() + QLatin1Char('=') + child.Value();
    EXPECT_EQ(names, (QStringList{QStringLiteral("AutoRun=0"), QStringLiteral("Empty="), QStringLiteral("Two=changed"),
                                  QStringLiteral("Two=second")}));
}

TEST(XmlNode, ListsAppendAndKeepOtherChildren)
{
    TXmlDocument doc(QStringLiteral("R"));
    TXmlNode root = doc.Root();
    const QStringList two{QStringLiteral("a"), QStringLiteral("b")};
    // Lists append rather than replace: two calls with {a, b} give four Item children, and a null
    // list adds none.
    root.vecSetSonStrList(QStringLiteral("Item"), &two);
    root.vecSetSonValue(QStringLiteral("Other"), QStringLiteral("o"));
    root.vecSetSonStrList(QStringLiteral("Item"), &two);
    root.vecSetSonStrList(QStringLiteral("Item"), nullptr);
    root.vecSetSonStrArray(QStringLiteral("Line"), {QStringLiteral("l1")});
    QStringList got{QStringLiteral("kept")};
    // Reading appends to what the list already holds, so "kept" stays first, and the name matches
    // without case.
    root.vecGetSonStrList(QStringLiteral("item"), &got);
    EXPECT_EQ(got, (QStringList{QStringLiteral("kept"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"),
                                QStringLiteral("b")}));
    root.vecGetSonStrList(QStringLiteral("Item"), nullptr); // an absent list is simply nothing
    // Six children in all: four Item, one Other and one Line.
    EXPECT_EQ(root.Elements().size(), 6);
}

TEST(XmlNode, FixedPointListsFollowTheLocale)
{
    TXmlDocument doc = Parse("<R><N>1.5</N><N>word</N><N>2</N><N>0,25</N></R>");
    QList<TFixed> values;
    // Text that is not a number reads as 0; "1.5" and "0,25" both parse, and raw 15000 for 1.5
    // shows a raw unit of one ten-thousandth.
    doc.Root().vecGetSonCurrList(QStringLiteral("N"), &values);
    EXPECT_EQ(values,
              (QList<TFixed>{TFixed::FromRaw(15000), TFixed::FromRaw(0), TFixed::FromInt(2), TFixed::FromRaw(2500)}));

    const QLocale saved;
    // Writing follows the default locale's decimal separator, so under German 0.5 is written
    // "0,5"; the default is restored before reading, so only the write is affected.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TXmlDocument out(QStringLiteral("R"));
    const QList<TFixed> written{TFixed::FromInt(10), TFixed::FromRaw(5000)};
    out.Root().vecSetSonCurrList(QStringLiteral("N"), &written);
    QLocale::setDefault(saved);
    QStringList texts;
    out.Root().vecGetSonStrList(QStringLiteral("N"), &texts);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("10"), QStringLiteral("0,5")}));
}

TEST(XmlNode, FindNodeByNameOrFullPath)
{
    TXmlDocument doc = Parse("<R><S><T>deep</T></S><U/></R>");
    TXmlNode root = doc.Root();
    // vecFindNode takes either a direct child's name or a path that starts with "/", both matched
    // without case.
    EXPECT_EQ(root.vecFindNode(QStringLiteral("s")).Name(), QStringLiteral("S"));
    EXPECT_EQ(root.vecFindNode(QStringLiteral("/r/u")).Name(), QStringLiteral("U"));
    EXPECT_TRUE(root.vecFindNode(QStringLiteral("/R/S/T")).IsNull()); // only direct children
    EXPECT_TRUE(root.vecFindNode(QStringLiteral("T")).IsNull());
    // FindDescendant looks deeper than direct children, again without case.
    EXPECT_EQ(root.FindDescendant(QStringLiteral("t")).Value(), QStringLiteral("deep"));
    // FullPath joins the element names from the root in their stored case.
    EXPECT_EQ(root.vecFindNode(QStringLiteral("S")).FullPath(), QStringLiteral("/R/S"));
}

TEST(XmlNode, LoadsEveryEncodingAFileMayCome)
{
    const QString text = QStringLiteral("<R><V>参数 Ünïcode</V></R>");
    struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-16 LE with BOM", QByteArray("\xFF\xFE") + CodePageEncode(CP_UTF16LE_ID, text)},
        {"UTF-16 BE with BOM", QByteArray("\xFE\xFF") + CodePageEncode(CP_UTF16BE_ID, text)},
        {"GB18030 declared", QByteArray("<?xml version=\"1.0\" encoding=\"GB18030\"?>") + CodePageEncode(54936, text)},
    };
    // Every encoding must yield the same text, mixing Chinese with accented Latin letters.
    for (const auto &c : cases) {
        TXmlDocument doc;
        QString error;
        ASSERT_TRUE(doc.LoadFromBytes(c.bytes, &error)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(doc.Root().vecGetSonValue(QStringLiteral("V"), QString()), QStringLiteral("参数 Ünïcode")) << c.name;
    }
    // A declaration naming "GBK", in single quotes, is also recognized.
    TXmlDocument gbk;
    ASSERT_TRUE(gbk.LoadFromBytes(QByteArray("<?xml version='1.0' encoding='GBK'?><R><V>") +
                                  CodePageEncode(936, u"参数") + "</V></R>"));
    EXPECT_EQ(gbk.Root().vecGetSonValue(QStringLiteral("V"), QString()), QStringLiteral("参数"));
}

TEST(XmlNode, BadInputLeavesTheDocumentAsItWas)
{
    TXmlDocument doc = Parse("<Keep><A>1</A></Keep>");
    QString error;
    // Mismatched tags fail with a non-empty error, and so does a declaration naming an unknown
    // charset.
    EXPECT_FALSE(doc.LoadFromBytes("<R><A>1</B></R>", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(doc.LoadFromBytes("<?xml version=\"1.0\" encoding=\"NO-SUCH-CHARSET\"?><R/>", &error));
    // Neither failed load replaced the earlier root "Keep".
    EXPECT_EQ(doc.Root().Name(), QStringLiteral("Keep"));

    // Empty input counts as a successful load, not an error.
    EXPECT_TRUE(doc.LoadFromBytes(QByteArray()));
    EXPECT_TRUE(doc.Root().IsNull()); // an empty file is a document without root
    // A document without a root answers lookups with the default.
    EXPECT_EQ(doc.Root().vecGetSonValue(QStringLiteral("A"), QStringLiteral("d")), QStringLiteral("d"));
}

// Label files, settings and language files are read through here: a byte that is not text
// in the file's encoding, or a character reference that names no character, is refused
// with its place, never read as a replacement character (XML calls both not well-formed).
TEST(XmlNode, BytesThatAreNoCharactersAreRefusedWithTheirPlace)
{
    // The message gives the zero-based byte offset where decoding stops, counting any mark:
    // "<R><V>caf" is 9 bytes, so the Latin-1 byte after it is reported at 9, and 3 mark bytes plus
    // "<R>" put the surrogate at 6.
    const struct {
        const char *id;
        QByteArray bytes;
        QString error; // empty: loads
    } cases[] = {
        {"a Latin-1 byte", "<R><V>caf\xE9</V></R>", QStringLiteral("从第 9 字节起不是 UTF-8 文本")},
        {"UTF-8 declared, a truncated sequence", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R>\xE6\x9D</R>",
         QStringLiteral("从第 41 字节起不是 UTF-8 文本")},
        {"a UTF-8 mark, then an encoded surrogate", "\xEF\xBB\xBF<R>\xED\xA0\x80</R>",
         QStringLiteral("从第 6 字节起不是 UTF-8 文本")},
        {"a byte above F4", "<R a=\"\xF5\x80\x80\x80\"/>", QStringLiteral("从第 6 字节起不是 UTF-8 文本")},
        {"UTF-16 with half a surrogate pair", QByteArray("\xFF\xFE<\0R\0>\0\x00\xD8<\0/\0R\0>\0", 18),
         QStringLiteral("从第 8 字节起不是 UTF-16LE 文本")},
        {"GBK declared, a pair cut", "<?xml version='1.0' encoding='GBK'?><R>\xCC</R>",
         QStringLiteral("从第 39 字节起不是 GBK 文本")},
        {"a reference to half a surrogate pair", "<R><V>a&#xD800;</V></R>",
         QStringLiteral("从第 6 字节起不是 UTF-8 文本")},
        {"a reference past U+10FFFF", "<R v=\"&#x110000;\"/>", QStringLiteral("从第 1 字节起不是 UTF-8 文本")},
        {"a reference to a control character (kept)", "<R><V>&#x1D;</V></R>", QString()},
        {"a reference to a whole character", "<R><V>&#x1F600;&#65533;</V></R>", QString()},
    };
    for (const auto &c : cases) {
        TXmlDocument doc(QStringLiteral("Keep"));
        QString error;
        // The load succeeds exactly when no error is expected, and the error text must match
        // exactly, staying empty on success.
        EXPECT_EQ(doc.LoadFromBytes(c.bytes, &error), c.error.isEmpty()) << c.id;
        EXPECT_EQ(error, c.error) << c.id;
        if (!c.error.isEmpty()) {
            // A refused file leaves the document's "Keep" root in place.
            EXPECT_EQ(doc.Root().Name(), QStringLiteral("Keep")) << c.id;
        }
    }
}

// The parser ends a value at a reference to U+0000: "A1-7&#0;01" would read "A1-7", and the
// next save write it so. Such a file is refused naming the element and the byte; references
// that are only text (in CDATA, a comment, an escaped ampersand) and those to other characters
// read as before.
TEST(XmlNode, AReferenceToNulIsRefusedWithItsPlace)
{
    const TEngineTexts t;
    // The message names the element holding the reference, the reference as written and its
    // zero-based offset: "<R><V>" plus "A1-7" is 10 bytes, so "&#0;" is at 10.
    const auto nul = [&t](const char *element, const char *reference, int byte) {
        return t.sMsgXmlNulReference.arg(QLatin1String(element), QLatin1String(reference), QString::number(byte));
    };
    const struct {
        const char *id;
        QByteArray bytes;
        QString error; // empty: loads, and V reads `value`
        QString value;
    } cases[] = {
        {"a decimal reference", "<R><V>A1-7&#0;01</V></R>", nul("V", "&#0;", 10), {}},
        {"a hexadecimal one with leading zeros", "<R><V>B2&#x0000;01</V></R>", nul("V", "&#x0000;", 8), {}},
        {"a number the reader wraps round to 0", "<R><V>x&#4294967296;</V></R>", nul("V", "&#4294967296;", 7), {}},
        {"in an attribute", "<R><S a=\"q&#00;\"/></R>", nul("S", "&#00;", 4), {}},
        {"after a group separator, which stays", "<R><A>&#x1D;</A><B>a&#x00;</B></R>", nul("B", "&#x00;", 20), {}},
        {"in a document declaring another encoding",
         "<?xml version=\"1.0\" encoding=\"GBK\"?><R><V>&#0;</V></R>",
         nul("V", "&#0;", 42),
         {}},
        {"only text inside CDATA", "<R><V><![CDATA[a&#0;b]]></V></R>", {}, QStringLiteral("a&#0;b")},
        {"only text inside a comment", "<R><!-- &#0; --><V>a</V></R>", {}, QStringLiteral("a")},
        {"an escaped ampersand", "<R><V>&amp;#0;</V></R>", {}, QStringLiteral("&#0;")},
        {"references to other characters", "<R><V>&#48;&#x30;&#10;</V></R>", {}, QStringLiteral("00")},
    };
    for (const auto &c : cases) {
        TXmlDocument doc(QStringLiteral("Keep"));
        QString error;
        EXPECT_EQ(doc.LoadFromBytes(c.bytes, &error), c.error.isEmpty()) << c.id;
        EXPECT_EQ(error, c.error) << c.id;
        // On success V's text shows what a reference becomes: inside CDATA, a comment or after an
        // escaped ampersand it stays text, and "&#48;&#x30;&#10;" reads "00" because the final LF
        // is trimmed.
        if (c.error.isEmpty())
            EXPECT_EQ(doc.Root().vecGetSonValue(QStringLiteral("V"), QString()), c.value) << c.id;
        else
            EXPECT_EQ(doc.Root().Name(), QStringLiteral("Keep")) << c.id;
    }
}

// Written, a value holding U+0000 would end at it; writing raises naming the element instead,
// and the element keeps what it held.
TEST(XmlNode, AValueHoldingNulIsNeverCut)
{
    // U+0000 sits after "A1-7", with "01" following it.
    const QString withNul = QStringLiteral("A1-7") + QChar(0) + QStringLiteral("01");
    TXmlDocument doc(QStringLiteral("TLabelPara"));
    doc.Root().vecSetSonValue(QStringLiteral("Value"), QStringLiteral("before"));
    try {
        // This set must throw EValueHoldsNul; reaching the next line fails the test.
        doc.Root().vecSetSonValue(QStringLiteral("Value"), withNul);
        ADD_FAILURE() << "a value holding U+0000 was written";
    } catch (const EValueHoldsNul &e) {
        // The exception carries the element's full path; OwnedBy builds a new message naming the
        // owner, "Lot", and the element's own name, "Value".
        EXPECT_EQ(e.Element(), QStringLiteral("/TLabelPara/Value"));
        EXPECT_EQ(e.Message(), TEngineTexts().sMsgValueHoldsNul.arg(QStringLiteral("/TLabelPara/Value")));
        EXPECT_EQ(e.OwnedBy(QStringLiteral("Lot")).Message(),
                  TEngineTexts().sMsgOwnedValueHoldsNul.arg(QStringLiteral("Lot"), QStringLiteral("Value")));
    }
    // The refused set left the earlier value in place.
    EXPECT_EQ(doc.Root().vecGetSonValue(QStringLiteral("Value"), QString()), QStringLiteral("before"));
    // What the designer puts into a document keeps it as given, even at an end where other
    // control characters go, for the document's check to refuse.
    for (const QString &given : {withNul, QStringLiteral(" ") + withNul + QStringLiteral("\r\n"), withNul.left(5)})
        EXPECT_EQ(KeptValue(given), given);
}

// Every verdict of the XML reader is a text of the language files: no English sentence of the
// library stands inside a translated message.
TEST(XmlNode, TheReaderSaysWhatIsWrongInTheChosenLanguage)
{
    const TEngineTexts t;
    const struct {
        const char *bytes;
        // A pointer to a TEngineTexts member lets each row name its expected text; the full
        // message wraps that text in sMsgXmlNotWellFormed together with the byte offset.
        QString TEngineTexts::*text;
        int offset;
    } cases[] = {
        {"<R><A>1</B></R>", &TEngineTexts::sMsgXmlEndElementMismatch, 9},
        {"<R><!-- x", &TEngineTexts::sMsgXmlBadComment, 8},
        {"<R><![CDATA[x", &TEngineTexts::sMsgXmlBadCdata, 12},
        {"<?xml version", &TEngineTexts::sMsgXmlBadPi, 12},
        {"<R a=></R>", &TEngineTexts::sMsgXmlBadAttribute, 5},
        {"<R></R", &TEngineTexts::sMsgXmlBadEndElement, 5},
        {"<R><1/></R>", &TEngineTexts::sMsgXmlUnrecognizedTag, 4},
        {"<!DOCTYPE", &TEngineTexts::sMsgXmlBadDoctype, 8},
    };
    for (const auto &c : cases) {
        TXmlDocument doc;
        QString error;
        EXPECT_FALSE(doc.LoadFromBytes(c.bytes, &error)) << c.bytes;
        // For the first row the offset is 9, the "B" of the wrong end tag in "<R><A>1</B></R>".
        EXPECT_EQ(error, t.sMsgXmlNotWellFormed.arg(t.*c.text).arg(c.offset)) << c.bytes;
    }
    // Each verdict its own text, none the library's.
    QStringList texts;
    // The loop walks the pugixml statuses from file-not-found to no-document-element as
    // consecutive enum values; each result is built by hand, so nothing is parsed.
    for (int status = pugi::status_file_not_found; status <= pugi::status_no_document_element; ++status) {
        pugi::xml_parse_result result;
        result.status = static_cast<pugi::xml_parse_status>(status);
        const QString text = XmlParseFailure(result);
        EXPECT_FALSE(text.isEmpty()) << status;
        EXPECT_NE(text, QString::fromUtf8(result.description())) << status;
        EXPECT_FALSE(texts.contains(text)) << status;
        texts << text;
    }

    // While korean lives, the texts come from the Korean language file, and the same mismatch
    // reads in Korean with the same offset 9.
    const brxtest::TLanguageScope korean(QStringLiteral("Korean.txt"));
    TXmlDocument doc;
    QString error;
    EXPECT_FALSE(doc.LoadFromBytes("<R><A>1</B></R>", &error));
    EXPECT_EQ(error, QStringLiteral("XML 형식 오류: 시작 태그와 끝 태그가 맞지 않습니다 (9바이트)"));
}

TEST(XmlNode, SaveToFileReplacesTheWholeFile)
{
    const QString path = brxtest::FreshDir(QStringLiteral("xmlsave")) + QStringLiteral("/a.xml");
    // The target first holds 4096 bytes, far more than the new document, so leftover bytes would
    // show if the file were not replaced whole.
    brxtest::WriteAll(path, QByteArray(4096, 'x'));
    TXmlDocument doc(QStringLiteral("R"));
    doc.SaveToFile(path);
    EXPECT_EQ(brxtest::ReadAll(path), doc.SaveToBytes());
    // A folder path under /proc that does not exist makes SaveToFile throw, whereas LoadFromBytes
    // reports failure through its return value.
    EXPECT_THROW(doc.SaveToFile(QStringLiteral("/proc/no/such/dir/a.xml")), std::exception);
}
