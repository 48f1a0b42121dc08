/*
 * Turns request bytes into members in the order the client wrote them. The strict check and Qt's
 * reader first accept the whole text. A byte scanner then finds each member's key and value spans,
 * and each span is read again by Qt's reader on its own. The spans keep the written order,
 * duplicates and a number's own digits, none of which a QJsonObject keeps. Lookup, NUL detection,
 * log text and FILE_NAME splitting work on the result.
 */
#include "data/server/PrintRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "data/server/StrictJson.h"
#include "platform/CodePage.h"

namespace {

// Byte ranges of one member in the request text.
struct TMemberTokens {
    // Key spans include both quotes. Each End is one past the last byte.
    qsizetype KeyBegin = 0, KeyEnd = 0;
    qsizetype ValueBegin = 0, ValueEnd = 0;
};

bool IsJsonBlank(char c)
{
    // The four blank characters JSON allows between tokens.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype SkipBlanks(const QByteArray &t, qsizetype i)
{
    while (i < t.size() && IsJsonBlank(t.at(i)))
        ++i;
    return i;
}

// The end of the string that starts with the quote at i.
qsizetype SkipString(const QByteArray &t, qsizetype i)
{
    // A backslash skips the byte after it, so \" inside a string does not end it.
    for (++i; i < t.size(); ++i) {
        if (t.at(i) == '\\')
            ++i;
        else if (t.at(i) == '"')
            return i + 1;
    }
    // An unterminated string runs to the end of the text.
    return t.size();
}

// The end of the value that starts at i: a string, an array or object with everything
// inside it, or a number or word up to the next separator.
qsizetype SkipValue(const QByteArray &t, qsizetype i)
{
    if (i >= t.size())
        return i;
    const char first = t.at(i);
    if (first == '"')
        return SkipString(t, i);
    if (first == '{' || first == '[') {
        // Strings are skipped whole, so a bracket inside one is not counted. In [1,{"a":"]"}] the
        // value ends only at the final ].
        qsizetype depth = 0;
        while (i < t.size()) {
            const char c = t.at(i);
            if (c == '"') {
                i = SkipString(t, i);
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return i + 1;
            ++i;
        }
        return i;
    }
    // Numbers and the words true, false and null end at the next separator or blank.
    while (i < t.size() && t.at(i) != ',' && t.at(i) != '}' && t.at(i) != ']' && !IsJsonBlank(t.at(i)))
        ++i;
    return i;
}

// The members of a text that is known to be one well-formed JSON object, in their order.
QList<TMemberTokens> ScanMembers(const QByteArray &t)
{
    QList<TMemberTokens> members;
    qsizetype i = SkipBlanks(t, 0);
    if (i >= t.size() || t.at(i) != '{')
        return members;
    i = SkipBlanks(t, i + 1);
    while (i < t.size() && t.at(i) == '"') {
        TMemberTokens m;
        m.KeyBegin = i;
        m.KeyEnd = i = SkipString(t, i);
        i = SkipBlanks(t, i);
        // In a well-formed object the scan ends at the closing brace, where neither ':' nor ',' is
        // found.
        if (i >= t.size() || t.at(i) != ':')
            break;
        i = SkipBlanks(t, i + 1);
        m.ValueBegin = i;
        m.ValueEnd = i = SkipValue(t, i);
        members.append(m);
        i = SkipBlanks(t, i);
        if (i >= t.size() || t.at(i) != ',')
            break;
        i = SkipBlanks(t, i + 1);
    }
    return members;
}

// One JSON value of the text, read by the JSON reader itself (strings are unescaped the
// one right way).
QJsonValue ReadValue(const QByteArray &t, qsizetype begin, qsizetype end)
{
    QByteArray wrapped;
    wrapped.reserve(end - begin + 2);
    // Wrapping the span in brackets lets Qt's reader, which takes only an array or object at the
    // top, read a bare key or value.
    wrapped.append('[').append(t.constData() + begin, end - begin).append(']');
    return QJsonDocument::fromJson(wrapped).array().at(0);
}

QString TextForm(const QJsonValue &value, const QByteArray &t, const TMemberTokens &m)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // The client's own digits are kept, for example 2.50 stays "2.50". Number characters are
        // all ASCII.
        return QString::fromLatin1(t.constData() + m.ValueBegin, m.ValueEnd - m.ValueBegin); // digits and signs
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        // Null and undefined have no text.
        return {};
    }
}

} // namespace

const TRequestMember *TPrintRequest::Find(const QString &name) const
{
    for (const TRequestMember &m : Members) {
        // Names are unique after parsing, so the first match is the only one.
        if (m.Name == name)
            return &m;
    }
    return nullptr;
}

const TRequestMember *TPrintRequest::MemberHoldingNul() const
{
    for (const TRequestMember &m : Members) {
        if (m.Name.contains(QChar(0)) || m.Text.contains(QChar(0)))
            return &m;
    }
    return nullptr;
}

QString ShownMemberName(const QString &name)
{
    return QString(name).replace(QChar(0), QLatin1String("\\u0000"));
}

std::optional<TPrintRequest> ParsePrintRequest(const QByteArray &text)
{
    // Only bytes that are UTF-8 and JSON reach the JSON reader below.
    if (!IsStrictJson(text))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The top level must be an object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;

    const QList<TMemberTokens> tokens = ScanMembers(text);
    QList<TRequestMember> reversed;
    QSet<QString> seen;
    // Walking backwards, the first time a name is met is its last occurrence, and earlier ones are
    // skipped. For {"A":1,"B":2,"A":3}, this gives A=3 then B=2, and the reversal below yields
    // B=2, A=3.
    for (qsizetype k = tokens.size() - 1; k >= 0; --k) {
        const TMemberTokens &m = tokens.at(k);
        TRequestMember member;
        member.Name = ReadValue(text, m.KeyBegin, m.KeyEnd).toString();
        if (seen.contains(member.Name))
            continue;
        seen.insert(member.Name);
        member.Value = ReadValue(text, m.ValueBegin, m.ValueEnd);
        // Null and undefined both count as no value.
        member.IsNull = member.Value.isNull() || member.Value.isUndefined();
        member.Text = TextForm(member.Value, text, m);
        reversed.append(std::move(member));
    }
    TPrintRequest request;
    request.Members.reserve(reversed.size());
    for (qsizetype k = reversed.size() - 1; k >= 0; --k)
        request.Members.append(std::move(reversed[k]));
    return request;
}

QString RequestLogText(const QByteArray &bytes)
{
    QString text;
    QByteArrayView rest(bytes);
    // Each byte that FirstBadUtf8 reports is written as \x with two upper-case hex digits, and the
    // scan resumes after that byte.
    for (qsizetype bad; (bad = FirstBadUtf8(rest)) >= 0; rest = rest.sliced(bad + 1)) {
        text += QString::fromUtf8(rest.first(bad));
        text += QString::fromLatin1("\\x" + QByteArray(1, rest.at(bad)).toHex().toUpper());
    }
    return text + QString::fromUtf8(rest);
}

QStringList SplitFileNames(const QString &fileNames)
{
    if (fileNames.isEmpty())
        return {};
    QStringList entries = fileNames.split(QLatin1Char(';'));
    // The text is non-empty, so split gives at least one piece. "a;;b;" gives "a", "" and "b", and
    // ";" gives one empty entry.
    if (entries.last().isEmpty())
        entries.removeLast();
    return entries;
}
