#pragma once
// Where one print request ends in the stream of a connection. A client sends one JSON
// object and then waits for the reply, without any length or terminator; the request is
// complete when its text, without trailing blanks and control characters (codes 0 to 32),
// ends with "}" and leaves no "{" open outside a JSON string. So "abc}" is complete (and
// gets the format-error reply), while a "}" inside a string value or the end of an inner
// object arriving at the end of a piece does not cut a request in two.
//
// The scan is incremental: each piece of bytes is looked at once, so a large request split
// into many pieces costs no more than one piece. UTF-8 never uses bytes below 128 inside a
// multi-byte character, so the structural characters can be found in the raw bytes.
#include <QByteArray>

class TRequestFramer {
public:
    // Adds a piece of the request; true when the request is now complete.
    bool Append(const char *data, qsizetype size);
    bool Append(const QByteArray &bytes) { return Append(bytes.constData(), bytes.size()); }
    bool Complete() const;
    const QByteArray &Bytes() const { return FBytes; }
    qsizetype Size() const { return FBytes.size(); }
    bool Empty() const { return FBytes.isEmpty(); }
    // Starts the next request.
    void Clear();

private:
    QByteArray FBytes;
    qsizetype FOpen = 0;    // "{" outside strings not yet closed
    bool FInString = false; // inside a JSON string
    bool FEscape = false;   // the last string character was a backslash
    char FLastSolid = 0;    // last byte above code 32
};
