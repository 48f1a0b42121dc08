#pragma once
// Text as the program's outside readers hand it on, for targets whose parser takes text.
//
// LabelFileText: the bytes as the content of one element of a label file, read by the XML
// reader every label file goes through (its encoding rules, character references and
// trimming), so a target sees exactly the texts a file can give it; none when no label file
// could hold them (bytes that are not UTF-8, markup that is not well-formed).
//
// OutsideText: bytes that come from outside as text (a file's value, an entry, a request)
// are UTF-8 or refused before any parser sees them; none when they are not.
//
// MaySpellReplacement: whether an XML file's bytes may give a replacement character without
// holding its UTF-8 bytes: through a character reference, another encoding (declared, or
// UTF-16 by its mark). Otherwise a replacement character read from them is one a reader
// made up, the fault the targets' oracles look for.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <optional>

#include "engine/foundation/XmlNode.h"
#include "platform/CodePage.h"

namespace fuzztext {

inline std::optional<QString> LabelFileText(const QByteArray &bytes)
{
    TXmlDocument doc;
    if (!doc.LoadFromBytes("<Data>" + bytes + "</Data>") || !doc.Root())
        return std::nullopt;
    return doc.Root().Value();
}

inline std::optional<QString> OutsideText(QByteArrayView bytes)
{
    if (!IsValidUtf8(bytes))
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

inline bool MaySpellReplacement(const QByteArray &bytes)
{
    if (bytes.contains("\xEF\xBF\xBD") || bytes.contains("&#") || bytes.startsWith("\xFF\xFE") ||
        bytes.startsWith("\xFE\xFF"))
        return true;
    // A declaration of UTF-8 is no other encoding; anything else that says "encoding" may be.
    const qsizetype at = bytes.indexOf("encoding");
    static const QRegularExpression utf8(QStringLiteral("^encoding\\s*=\\s*[\"']utf-?8[\"']"),
                                         QRegularExpression::CaseInsensitiveOption);
    return at >= 0 && !utf8.match(QString::fromLatin1(bytes.mid(at, 40))).hasMatch();
}

} // namespace fuzztext
