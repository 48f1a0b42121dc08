#include "engine/foundation/XmlNode.h"

#include <QSaveFile>
#include <algorithm>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "engine/foundation/EngineTexts.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/CodePage.h"
#include "platform/RegularFile.h"

namespace {

pugi::xml_node Node(pugi::xml_node_struct *handle)
{
    return pugi::xml_node(handle);
}

QString FromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

bool IsAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Element names compare without regard to case. Names are nearly always ASCII, and label
// files hold thousands of them, so compare bytes and only fall back to Unicode case
// folding when either name is not ASCII.
class TNameMatcher {
public:
    explicit TNameMatcher(const QString &name) : FName(name), FUtf8(name.toUtf8()), FAscii(IsAscii(FUtf8)) {}

    bool Matches(const char *candidate) const
    {
        const QByteArrayView other(candidate);
        if (FAscii && IsAscii(other))
            return other.size() == FUtf8.size() && qstrnicmp(other.data(), FUtf8.constData(), FUtf8.size()) == 0;
        return QString::fromUtf8(other).compare(FName, Qt::CaseInsensitive) == 0;
    }

private:
    QString FName;
    QByteArray FUtf8;
    bool FAscii;
};

QByteArray RawText(pugi::xml_node node)
{
    QByteArray text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return text;
}

// The character data SetValue stores for a value: UTF-8, CR LF as LF.
QByteArray StoredText(const QString &value)
{
    QByteArray utf8 = value.toUtf8();
    utf8.replace("\r\n", "\n");
    return utf8;
}

QString TrimmedValue(const QByteArray &raw)
{
    // Characters 0..32 are single bytes in UTF-8, so trimming bytes trims characters.
    qsizetype begin = 0;
    qsizetype end = raw.size();
    while (begin < end && static_cast<unsigned char>(raw[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(raw[end - 1]) <= 32)
        --end;
    QByteArray value = raw.mid(begin, end - begin);
    if (value.contains('\n'))
        value.replace("\n", "\r\n");
    return QString::fromUtf8(value);
}

// The code a character reference at `at` ("&#65;", "&#x41;") stands for as pugixml decodes
// it, the number taken modulo 2^32 as it takes it ("&#4294967296;" is U+0000 to it too), and
// the byte after it; none when no reference it decodes stands there.
std::optional<quint32> ReferencedCode(std::string_view text, size_t at, size_t *end)
{
    size_t i = at + 2;
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex)
        ++i;
    const size_t first = i;
    quint32 code = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const unsigned lower = c | 0x20u;
        quint32 digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && lower >= 'a' && lower <= 'f')
            digit = lower - 'a' + 10;
        else
            break;
        code = code * (hex ? 16u : 10u) + digit;
    }
    if (i == first || i >= text.size() || text[i] != ';')
        return std::nullopt;
    *end = i + 1;
    return code;
}

// Where in `text` the first reference to U+0000 stands, and its length; npos when none does.
size_t FirstNulReference(std::string_view text, size_t *length)
{
    for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        size_t end = 0;
        if (const std::optional<quint32> code = ReferencedCode(text, at, &end); code && *code == 0) {
            *length = end - at;
            return at;
        }
    }
    return std::string_view::npos;
}

// The first node of `doc`, in document order, for which `test` holds; null when none does.
// Walked without recursion, however deep the tree.
template <class TTest> pugi::xml_node FirstNode(const pugi::xml_document &doc, TTest &&test)
{
    for (pugi::xml_node node = doc.first_child(); node;) {
        if (test(node))
            return node;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    return {};
}

// The first reference to U+0000 in a value of the document `utf8` spells, with the element
// that holds it and its byte: pugixml decodes it into a byte 0 that ends the value, so it
// cannot be seen in the parsed document. The text is parsed once more, references left as
// they stand, when it spells one anywhere at all (a comment or a CDATA section may, as text).
QString NulReferenceRefusal(const QByteArray &utf8)
{
    size_t length = 0;
    if (FirstNulReference(std::string_view(utf8.constData(), size_t(utf8.size())), &length) == std::string_view::npos)
        return {};
    pugi::xml_document raw;
    if (!raw.load_buffer(utf8.constData(), size_t(utf8.size()),
                         pugi::parse_default & ~(pugi::parse_escapes | pugi::parse_eol), pugi::encoding_utf8))
        return {};
    QString refusal;
    // A value of `element` as written; `text` tells that `offset` is where the value starts,
    // else it is the element's (an attribute has no place of its own).
    const auto refused = [&refusal, &length](const char *element, std::string_view value, qsizetype offset, bool text) {
        const size_t at = FirstNulReference(value, &length);
        if (at == std::string_view::npos)
            return false;
        refusal = TEngineTexts::Current().sMsgXmlNulReference.arg(QString::fromUtf8(element),
                                                                  QString::fromUtf8(value.substr(at, length)),
                                                                  QString::number(offset + (text ? qsizetype(at) : 0)));
        return true;
    };
    FirstNode(raw, [&refused](pugi::xml_node node) {
        const qsizetype offset = std::max<qsizetype>(node.offset_debug(), 0);
        if (node.type() == pugi::node_pcdata && refused(node.parent().name(), node.value(), offset, true))
            return true;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            if (refused(node.name(), a.value(), offset, false))
                return true;
        return false;
    });
    return refusal;
}

// Where, in a parsed document, a character reference stands for no character (half of a
// surrogate pair, a number past U+10FFFF): pugixml writes it out as bytes that are not UTF-8.
// The offset of the node that holds it; -1 when every name and value is UTF-8.
qsizetype FirstReferenceToNoCharacter(const pugi::xml_document &doc)
{
    const auto bad = [](const char *text) { return FirstBadUtf8(QByteArrayView(text)) >= 0; };
    const pugi::xml_node node = FirstNode(doc, [&bad](pugi::xml_node n) {
        bool wrong = bad(n.name()) || bad(n.value());
        for (pugi::xml_attribute a = n.first_attribute(); a && !wrong; a = a.next_attribute())
            wrong = bad(a.name()) || bad(a.value());
        return wrong;
    });
    return node ? std::max<qsizetype>(node.offset_debug(), 0) : -1;
}

pugi::xml_node FirstElementChild(pugi::xml_node node)
{
    pugi::xml_node child = node.first_child();
    while (child && child.type() != pugi::node_element)
        child = child.next_sibling();
    return child;
}

pugi::xml_node NextElementSibling(pugi::xml_node node)
{
    pugi::xml_node next = node.next_sibling();
    while (next && next.type() != pugi::node_element)
        next = next.next_sibling();
    return next;
}

pugi::xml_node FindChild(pugi::xml_node parent, const QString &name)
{
    const TNameMatcher matcher(name);
    for (pugi::xml_node child = FirstElementChild(parent); child; child = NextElementSibling(child)) {
        if (matcher.Matches(child.name()))
            return child;
    }
    return {};
}

// The element of a full path below its document's root ("/TLabelPara/Value" is "Value"); the
// root's own name for the root.
QString BelowRoot(const QString &path)
{
    const QString below = path.section(QLatin1Char('/'), 1, -1, QString::SectionSkipEmpty);
    return below.isEmpty() ? path.section(QLatin1Char('/'), -1) : below;
}

// ---- writing -----------------------------------------------------------------------

void AppendEscaped(QByteArray &out, const char *text)
{
    for (const char *p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\t':
        case '\n':
            out += static_cast<char>(c);
            break;
        default:
            if (c < 0x20) {
                // Not allowed raw in XML 1.0 (and a raw CR would read back as LF).
                out += "&#x";
                out += QByteArray::number(c, 16).toUpper();
                out += ';';
            } else {
                out += static_cast<char>(c);
            }
        }
    }
}

void WriteElement(QByteArray &out, pugi::xml_node node, int depth)
{
    const QByteArray indent(depth, '\t');
    const QByteArray text = RawText(node);
    const pugi::xml_node firstChild = FirstElementChild(node);
    out += indent;
    out += '<';
    out += node.name();
    if (!firstChild) {
        if (text.isEmpty()) {
            out += "/>\r\n";
        } else {
            out += '>';
            AppendEscaped(out, text.constData());
            out += "</";
            out += node.name();
            out += ">\r\n";
        }
        return;
    }
    out += '>';
    AppendEscaped(out, text.constData());
    out += "\r\n";
    for (pugi::xml_node child = firstChild; child; child = NextElementSibling(child))
        WriteElement(out, child, depth + 1);
    out += indent;
    out += "</";
    out += node.name();
    out += ">\r\n";
}

// The encoding named in an XML declaration at the start of `data`; empty when none.
QByteArray DeclaredEncoding(const QByteArray &data)
{
    if (!data.startsWith("<?xml"))
        return {};
    const qsizetype end = data.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray decl = data.left(end);
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype i = decl.indexOf('=', at);
    if (i < 0)
        return {};
    ++i;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return {};
    const char quote = decl[i];
    const qsizetype close = decl.indexOf(quote, i + 1);
    if (close < 0)
        return {};
    return decl.mid(i + 1, close - i - 1).trimmed();
}

} // namespace

// ---- TXmlNode ------------------------------------------------------------------------

QString TXmlNode::Name() const
{
    return FNode ? FromUtf8(Node(FNode).name()) : QString();
}

TXmlNode TXmlNode::Parent() const
{
    if (!FNode)
        return {};
    const pugi::xml_node parent = Node(FNode).parent();
    return parent.type() == pugi::node_element ? TXmlNode(parent.internal_object()) : TXmlNode();
}

QString TXmlNode::FullPath() const
{
    QString path;
    for (TXmlNode node = *this; node; node = node.Parent())
        path.prepend(QLatin1Char('/') + node.Name());
    return path;
}

QString TXmlNode::Value() const
{
    return FNode ? TrimmedValue(RawText(Node(FNode))) : QString();
}

void TXmlNode::SetValue(const QString &value)
{
    if (!FNode)
        return;
    // The node's text would end at it, and the rest of the value be lost without a word.
    if (value.contains(QChar(0)))
        throw EValueHoldsNul(FullPath());
    pugi::xml_node node = Node(FNode);
    for (pugi::xml_node child = node.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            node.remove_child(child);
        child = next;
    }
    const QByteArray utf8 = StoredText(value);
    if (utf8.isEmpty())
        return;
    // Character data goes before any child element, where the writer puts it.
    pugi::xml_node text = node.first_child() ? node.insert_child_before(pugi::node_pcdata, node.first_child())
                                             : node.append_child(pugi::node_pcdata);
    text.set_value(utf8.constData());
}

QList<TXmlNode> TXmlNode::Elements() const
{
    QList<TXmlNode> list;
    if (!FNode)
        return list;
    for (pugi::xml_node child = FirstElementChild(Node(FNode)); child; child = NextElementSibling(child))
        list.append(TXmlNode(child.internal_object()));
    return list;
}

TXmlNode TXmlNode::FirstElement() const
{
    return FNode ? TXmlNode(FirstElementChild(Node(FNode)).internal_object()) : TXmlNode();
}

TXmlNode TXmlNode::NextElement() const
{
    return FNode ? TXmlNode(NextElementSibling(Node(FNode)).internal_object()) : TXmlNode();
}

TXmlNode TXmlNode::AppendChild(const QString &name)
{
    if (!FNode)
        return {};
    return TXmlNode(Node(FNode).append_child(name.toUtf8().constData()).internal_object());
}

TXmlNode TXmlNode::AppendCopy(const TXmlNode &element)
{
    if (!FNode || !element.FNode)
        return {};
    return TXmlNode(Node(FNode).append_copy(Node(element.FNode)).internal_object());
}

void TXmlNode::RemoveChild(const TXmlNode &child)
{
    if (FNode && child.FNode)
        Node(FNode).remove_child(Node(child.FNode));
}

void TXmlNode::RemoveAllChildren()
{
    if (FNode)
        Node(FNode).remove_children();
}

TXmlNode TXmlNode::FindDescendant(const QString &name) const
{
    if (!FNode)
        return {};
    const TNameMatcher matcher(name);
    // Preorder walk without recursion: label files can nest deeply enough for fuzzed input.
    const pugi::xml_node top = Node(FNode);
    pugi::xml_node node = FirstElementChild(top);
    while (node) {
        if (matcher.Matches(node.name()))
            return TXmlNode(node.internal_object());
        if (pugi::xml_node child = FirstElementChild(node)) {
            node = child;
            continue;
        }
        while (node && node != top) {
            if (pugi::xml_node next = NextElementSibling(node)) {
                node = next;
                break;
            }
            node = node.parent();
        }
        if (node == top)
            break;
    }
    return {};
}

QString TXmlNode::vecGetSonValue(const QString &AName, const QString &Default) const
{
    if (!FNode)
        return Default;
    const pugi::xml_node child = FindChild(Node(FNode), AName);
    return child ? TrimmedValue(RawText(child)) : Default;
}

void TXmlNode::vecSetSonValue(const QString &AName, const QString &AValue)
{
    if (!FNode)
        return;
    pugi::xml_node child = FindChild(Node(FNode), AName);
    TXmlNode target = child ? TXmlNode(child.internal_object()) : AppendChild(AName);
    target.SetValue(AValue);
}

void TXmlNode::vecGetSonStrList(const QString &AName, QStringList *alist) const
{
    if (!FNode || !alist)
        return;
    const TNameMatcher matcher(AName);
    for (pugi::xml_node child = FirstElementChild(Node(FNode)); child; child = NextElementSibling(child)) {
        if (matcher.Matches(child.name()))
            alist->append(TrimmedValue(RawText(child)));
    }
}

void TXmlNode::vecSetSonStrList(const QString &AName, const QStringList *alist)
{
    if (alist)
        vecSetSonStrArray(AName, *alist);
}

void TXmlNode::vecGetSonCurrList(const QString &AName, QList<TFixed> *alist) const
{
    if (!alist)
        return;
    QStringList texts;
    vecGetSonStrList(AName, &texts);
    for (const QString &text : texts)
        alist->append(StrToFixed(text));
}

void TXmlNode::vecSetSonCurrList(const QString &AName, const QList<TFixed> *alist)
{
    if (!FNode || !alist)
        return;
    for (const TFixed value : *alist)
        AppendChild(AName).SetValue(FixedToStr(value));
}

void TXmlNode::vecSetSonStrArray(const QString &AName, const QStringList &aArray)
{
    if (!FNode)
        return;
    for (const QString &entry : aArray)
        AppendChild(AName).SetValue(entry);
}

TXmlNode TXmlNode::vecFindNode(const QString &NodeName) const
{
    if (!FNode)
        return {};
    if (!NodeName.startsWith(QLatin1Char('/')))
        return TXmlNode(FindChild(Node(FNode), NodeName).internal_object());
    const QString prefix = FullPath();
    for (pugi::xml_node child = FirstElementChild(Node(FNode)); child; child = NextElementSibling(child)) {
        const QString path = prefix + QLatin1Char('/') + FromUtf8(child.name());
        if (path.compare(NodeName, Qt::CaseInsensitive) == 0)
            return TXmlNode(child.internal_object());
    }
    return {};
}

// ---- TXmlDocument ---------------------------------------------------------------------

TXmlDocument::TXmlDocument() : FDoc(std::make_unique<pugi::xml_document>())
{
}

TXmlDocument::TXmlDocument(const QString &rootName) : TXmlDocument()
{
    New(rootName);
}

TXmlDocument::~TXmlDocument() = default;
TXmlDocument::TXmlDocument(TXmlDocument &&) noexcept = default;
TXmlDocument &TXmlDocument::operator=(TXmlDocument &&) noexcept = default;

void TXmlDocument::New(const QString &rootName)
{
    FDoc->reset();
    FDoc->append_child(rootName.toUtf8().constData());
}

void TXmlDocument::Clear()
{
    FDoc->reset();
}

TXmlNode TXmlDocument::Root() const
{
    return TXmlNode(FDoc->document_element().internal_object());
}

QByteArray XmlBytesToUtf8(const QByteArray &data, QString *error)
{
    // A byte that is not text in the file's encoding would reach the document as a
    // replacement character; the file is refused instead, saying where.
    const auto refuse = [error](const TTextRead &read) {
        if (error)
            *error = read.Failure();
        return QByteArray();
    };
    int bomLength = 0;
    const TTextBom bom = DetectBom(data, &bomLength);
    if (bom == TTextBom::Utf16LE || bom == TTextBom::Utf16BE) {
        const TTextRead read = ReadTextBytes(data);
        if (!read.Whole())
            return refuse(read);
        return read.Text.toUtf8();
    }
    // A UTF-8 mark holds over the declaration.
    const QByteArray encoding = bom == TTextBom::Utf8 ? QByteArray("UTF-8") : DeclaredEncoding(data).toUpper();
    if (encoding.isEmpty() || encoding == "UTF-8" || encoding == "UTF8") {
        if (const qsizetype bad = FirstBadUtf8(data); bad >= 0)
            return refuse(NotUtf8At(bad));
        return data.mid(bomLength);
    }
    bool known = false;
    qsizetype bad = -1;
    const QString text = CharsetDecode(encoding, data, &known, &bad);
    if (!known) {
        if (error)
            *error = TEngineTexts::Current().sMsgUnknownEncoding.arg(QString::fromLatin1(encoding));
        return {};
    }
    if (bad >= 0)
        return refuse({{}, QString::fromLatin1(encoding), bad});
    return text.toUtf8();
}

QString RefusedReference(const QByteArray &utf8, const pugi::xml_document &doc)
{
    if (!utf8.contains("&#"))
        return {};
    if (QString nul = NulReferenceRefusal(utf8); !nul.isEmpty())
        return nul;
    if (const qsizetype at = FirstReferenceToNoCharacter(doc); at >= 0)
        return NotUtf8At(at).Failure();
    return {};
}

QString XmlParseFailure(const pugi::xml_parse_result &result)
{
    const TEngineTexts t = TEngineTexts::Current();
    // No default: a status a new pugixml brings is a compile error here (-Wswitch), never a
    // sentence in English inside a translated message.
    switch (result.status) {
    case pugi::status_ok:
        return {};
    case pugi::status_file_not_found:
        return t.sMsgXmlFileNotFound;
    case pugi::status_io_error:
        return t.sMsgXmlIoError;
    case pugi::status_out_of_memory:
        return t.sMsgXmlOutOfMemory;
    case pugi::status_internal_error:
        return t.sMsgXmlInternalError;
    case pugi::status_unrecognized_tag:
        return t.sMsgXmlUnrecognizedTag;
    case pugi::status_bad_pi:
        return t.sMsgXmlBadPi;
    case pugi::status_bad_comment:
        return t.sMsgXmlBadComment;
    case pugi::status_bad_cdata:
        return t.sMsgXmlBadCdata;
    case pugi::status_bad_doctype:
        return t.sMsgXmlBadDoctype;
    case pugi::status_bad_pcdata:
        return t.sMsgXmlBadPcdata;
    case pugi::status_bad_start_element:
        return t.sMsgXmlBadStartElement;
    case pugi::status_bad_attribute:
        return t.sMsgXmlBadAttribute;
    case pugi::status_bad_end_element:
        return t.sMsgXmlBadEndElement;
    case pugi::status_end_element_mismatch:
        return t.sMsgXmlEndElementMismatch;
    case pugi::status_append_invalid_root:
        return t.sMsgXmlAppendInvalidRoot;
    case pugi::status_no_document_element:
        return t.sMsgXmlNoDocumentElement;
    }
    return t.sMsgXmlInternalError;
}

bool TXmlDocument::LoadFromBytes(const QByteArray &data, QString *error)
{
    QString encodingError;
    const QByteArray utf8 = XmlBytesToUtf8(data, &encodingError);
    if (!encodingError.isEmpty()) {
        if (error)
            *error = encodingError;
        return false;
    }
    auto parsed = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = parsed->load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
                                                              pugi::parse_default, pugi::encoding_utf8);
    if (!result && result.status != pugi::status_no_document_element) {
        if (error)
            *error = TEngineTexts::Current().sMsgXmlNotWellFormed.arg(XmlParseFailure(result)).arg(result.offset);
        return false;
    }
    if (QString refused = RefusedReference(utf8, *parsed); !refused.isEmpty()) {
        if (error)
            *error = std::move(refused);
        return false;
    }
    FDoc = std::move(parsed);
    return true;
}

bool TXmlDocument::LoadFromFile(const QString &fileName, QString *error)
{
    const TFileBytes file = ReadRegularFile(fileName);
    if (!file.Read()) {
        if (error)
            *error = file.Failure;
        return false;
    }
    return LoadFromBytes(file.Bytes, error);
}

QByteArray TXmlDocument::SaveToBytes() const
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    if (const pugi::xml_node root = FDoc->document_element())
        WriteElement(out, root, 0);
    return out;
}

void TXmlDocument::SaveToFile(const QString &fileName) const
{
    QSaveFile file(fileName);
    const QByteArray bytes = SaveToBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        RaiseFileError(&TAppTexts::sMsgCannotWrite, file);
}

EValueHoldsNul::EValueHoldsNul(const QString &element, const QString &owner)
    : EAppError(owner.isEmpty() ? TEngineTexts::Current().sMsgValueHoldsNul.arg(element)
                                : TEngineTexts::Current().sMsgOwnedValueHoldsNul.arg(owner, BelowRoot(element))),
      FElement(element)
{
}

QString KeptValue(const QString &value)
{
    // No file gives such a value back: it stays as given, wherever the U+0000 stands, for the
    // document's check to refuse naming where, never trimmed or cut into a value of its own.
    if (value.contains(QChar(0)))
        return value;
    // Written, a value is its stored character data with the characters XML forbids as
    // references, which the reader turns back into the same characters: what it gives back
    // is what it makes of the stored data.
    return TrimmedValue(StoredText(value));
}
