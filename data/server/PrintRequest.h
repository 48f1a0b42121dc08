#pragma once
// A print request as the server reads it: one JSON object whose members are visited in the
// order the client wrote them. When a name occurs more than once, only its last occurrence
// counts, at the place where it stands (a JSON reader that keeps the last value of a name
// would see the same values). Names are compared exactly, letter case included.
//
// Every value is used in its text form: a string as it is, a number as the client wrote
// it (2.50 stays "2.50", so nothing is lost or reformatted), true and false as those words,
// an array or object as its compact JSON. null has no text form.
#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct TRequestMember {
    QString Name;
    QJsonValue Value;
    QString Text; // the text form; empty for null
    bool IsNull = false;
};

class TPrintRequest {
public:
    QList<TRequestMember> Members; // in the request's order, each name once
    // The member of that exact name; null when there is none.
    const TRequestMember *Find(const QString &name) const;
    // The first member whose name or text holds U+0000 ("B2\u000001"); null when none does.
    // No value can hold it (a label file would end the value there), so the request is refused
    // naming it before any file is read, printed or saved.
    const TRequestMember *MemberHoldingNul() const;
};

// A member's name as the client spelled it in JSON where it holds U+0000 ("P_\u0000").
QString ShownMemberName(const QString &name);

// The request in `bytes` as the client sent them; no value when they are not one JSON
// object as the standard writes it in UTF-8 (StrictJson.h). This is where a client's bytes
// become text, and only bytes that are well-formed UTF-8 do: a request is never carried out
// on replacement characters.
std::optional<TPrintRequest> ParsePrintRequest(const QByteArray &bytes);

// The bytes of a request as the log shows them: UTF-8 as its text, every byte that is not
// part of well-formed UTF-8 as "\xNN", so the log shows what the client sent.
QString RequestLogText(const QByteArray &bytes);

// The entries of a FILE_NAME text: split at ";", empty entries between separators kept,
// the empty piece after a final ";" dropped; an empty text has no entries.
QStringList SplitFileNames(const QString &fileNames);
