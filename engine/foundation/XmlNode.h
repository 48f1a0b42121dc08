#pragma once
// XML documents and elements for every file the program keeps: label documents, the
// settings and the language files. Parsing is pugixml's; writing is our own, because the
// files must come out in one readable layout byte for byte: the declaration, one element a
// line, one tab per level, CR LF, values inline, empty elements as "<Name/>", UTF-8 without
// byte-order mark.
//
// Values lose leading and trailing characters with codes 0 to 32 when read, and their line
// breaks read back as CR LF; old files rely on that. Control characters that XML 1.0 does
// not allow (a GS1 group separator from a scanner, say) are written as character references
// and read back, so such a file always loads again here.
//
// U+0000 is the one character no value can hold: the parser ends a text at it, so a value
// would silently lose everything after it. A file that spells one (&#0;) is refused naming
// the element and the byte, and writing a value that holds one raises EValueHoldsNul naming
// the element; nothing is ever cut there.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "engine/foundation/Fixed.h"
#include "platform/AppError.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
struct xml_parse_result;
} // namespace pugi

// A value holding U+0000 given to an element to write. `element` is the element's full path
// ("/TLabelPara/Value"); OwnedBy names what the value belongs to (an item, a parameter, a
// section of the label file), and the message then names the element below it ("Value").
class EValueHoldsNul : public EAppError {
public:
    explicit EValueHoldsNul(const QString &element, const QString &owner = {});
    const QString &Element() const { return FElement; }
    EValueHoldsNul OwnedBy(const QString &owner) const { return EValueHoldsNul(FElement, owner); }

private:
    QString FElement;
};

// Runs `write`, which writes the values of one thing the file keeps: `owner` names it (an
// item, a parameter, a section), or `kind` does when it has no name. A value holding U+0000
// raises EValueHoldsNul naming it.
template <class TWrite> auto WriteValuesOf(const QString &owner, const QString &kind, TWrite &&write)
{
    try {
        return write();
    } catch (const EValueHoldsNul &e) {
        throw e.OwnedBy(owner.isEmpty() || owner.contains(QChar(0)) ? kind : owner);
    }
}

class TXmlNode {
public:
    TXmlNode() = default;
    explicit TXmlNode(pugi::xml_node_struct *node) : FNode(node) {}

    bool IsNull() const { return FNode == nullptr; }
    explicit operator bool() const { return FNode != nullptr; }
    bool operator==(const TXmlNode &other) const { return FNode == other.FNode; }

    QString Name() const;
    TXmlNode Parent() const;  // null for the root element
    QString FullPath() const; // "/Root/Child"
    QString Value() const;    // trimmed, line breaks as CR LF
    // CR LF stored as LF; empty leaves no character data. A value holding U+0000 raises
    // EValueHoldsNul and leaves the element as it was.
    void SetValue(const QString &value);
    QList<TXmlNode> Elements() const; // element children in document order
    TXmlNode FirstElement() const;
    TXmlNode NextElement() const;
    TXmlNode AppendChild(const QString &name);
    // Appends a copy of `element` and everything below it, which may belong to another document.
    TXmlNode AppendCopy(const TXmlNode &element);
    void RemoveChild(const TXmlNode &child);
    void RemoveAllChildren();
    // The first element below this one, depth first in document order, whose name matches
    // without regard to case; null when there is none.
    TXmlNode FindDescendant(const QString &name) const;

    // Child values. Names match without regard to letter case; the first match counts.
    QString vecGetSonValue(const QString &AName, const QString &Default) const;
    void vecSetSonValue(const QString &AName, const QString &AValue);
    void vecGetSonStrList(const QString &AName, QStringList *alist) const;
    void vecSetSonStrList(const QString &AName, const QStringList *alist);
    void vecGetSonCurrList(const QString &AName, QList<TFixed> *alist) const;
    void vecSetSonCurrList(const QString &AName, const QList<TFixed> *alist);
    void vecSetSonStrArray(const QString &AName, const QStringList &aArray);
    // A name starting with "/" is compared with each child's full path, else with its name.
    TXmlNode vecFindNode(const QString &NodeName) const;

    pugi::xml_node_struct *Handle() const { return FNode; }

private:
    pugi::xml_node_struct *FNode = nullptr;
};

class TXmlDocument {
public:
    TXmlDocument();
    explicit TXmlDocument(const QString &rootName);
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument &) = delete;
    TXmlDocument &operator=(const TXmlDocument &) = delete;
    TXmlDocument(TXmlDocument &&) noexcept;
    TXmlDocument &operator=(TXmlDocument &&) noexcept;

    // Replaces the content with a new root element named `rootName`.
    void New(const QString &rootName);
    void Clear();
    TXmlNode Root() const; // null when the document has no root element

    // Loads bytes in any encoding the document declares (or its byte-order mark names);
    // empty input gives a document without root. On failure the document is unchanged and
    // `error` says why.
    bool LoadFromBytes(const QByteArray &data, QString *error = nullptr);
    // As LoadFromBytes; a file that cannot be read is an error too.
    bool LoadFromFile(const QString &fileName, QString *error = nullptr);

    QByteArray SaveToBytes() const;
    // Writes through a temporary file renamed over the target, so a crash or a full disk
    // never leaves half a file. Raises EAppError when the file cannot be written.
    void SaveToFile(const QString &fileName) const;

private:
    std::unique_ptr<pugi::xml_document> FDoc;
};

// What a label file gives back of `value` once written and read again: without the characters
// with codes 0 to 32 at either end, with line breaks as CR LF. The designer puts values the
// user gives into the document in this form, so that it shows what the file will give back
// and save, load and save again is the same file. A value holding U+0000 stays as given:
// no file can hold it, and the document's check refuses it naming where it stands.
QString KeptValue(const QString &value);

// The UTF-8 bytes of an XML text in whatever encoding its byte-order mark or declaration
// names; `error` is set (and nothing returned) when the declared encoding is unknown or a
// byte is not text in the encoding (XML calls such a document not well-formed).
QByteArray XmlBytesToUtf8(const QByteArray &data, QString *error);
// Why a document parsed from `utf8` cannot be taken as it is, in the language chosen now:
// a character reference in a value that stands for no character (half of a surrogate pair,
// a number past U+10FFFF: pugixml writes it out as bytes that are not UTF-8, which would be
// read as a replacement character), or one that stands for U+0000 (the parser would end the
// value there). Empty when every reference stands for a character a value can hold.
QString RefusedReference(const QByteArray &utf8, const pugi::xml_document &doc);
// What pugixml's verdict on a text means, in the language chosen now.
QString XmlParseFailure(const pugi::xml_parse_result &result);
