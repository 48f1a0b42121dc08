// Any bytes as the stream of one connection, as the server's socket receives them: the framer
// finds where requests end, and every complete request takes the step the server gives it
// before any file is touched (ReadPrintRequest). The stream arrives once in one piece and
// once byte by byte, two ways a socket may deliver it; where the stream ends, whether a
// request ends there must agree between the two.
//
// Oracles, for every complete request:
// - bytes that are not well-formed UTF-8 get the format error, and the connection stays
//   open (Qt's decoder is the judge: it changes exactly such bytes);
// - a request that is read names each member once, and its members are those of Qt's JSON
//   reader.
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "data/server/PrintJob.h"
#include "data/server/PrintRequest.h"
#include "data/server/RequestFraming.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRequest(const QByteArray &bytes)
{
    static const TPrintServerTexts texts;
    const std::variant<TPrintRequest, TPrintReply> read = ReadPrintRequest(bytes, texts);
    const QString decoded = QString::fromUtf8(bytes);
    if (decoded.toUtf8() != bytes) {
        // Not UTF-8: no request, whatever the bytes would spell once replaced.
        const TPrintReply *reply = std::get_if<TPrintReply>(&read);
        Check(reply && reply->Bytes == texts.sMsgFormatError.toUtf8() && !reply->Close);
        return;
    }
    const TPrintRequest *request = std::get_if<TPrintRequest>(&read);
    if (!request)
        return;
    QSet<QString> names;
    for (const TRequestMember &m : request->Members) {
        Check(!names.contains(m.Name));
        names.insert(m.Name);
    }
    SplitFileNames(request->Find(QStringLiteral("FILE_NAME"))->Text);
    // Qt's reader drops U+FEFF from some strings but not from others, so names holding it are
    // not compared with its object.
    if (decoded.contains(QChar(0xFEFF)))
        return;
    // Compared with the object's keys, not through contains(): Qt 6.4's lookup misses some
    // keys of its own object (a key of "\u00c3" then many "\u4e2d" is one).
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    const QStringList keys = object.keys();
    const QSet<QString> keySet(keys.cbegin(), keys.cend());
    // Qt 6.4's reader keeps a repeated name twice in some objects whose names mix Latin-1 and
    // other letters (seed `qt-object-keeps-a-name-twice`): such an object is no reference.
    const bool readerSound = keySet.size() == keys.size();
    Check(!readerSound || (names == keySet && names.size() == object.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // In one piece: at most one request, at the end.
    TRequestFramer whole;
    const bool complete = whole.Append(stream);
    if (complete)
        CheckRequest(whole.Bytes());
    // Byte by byte: a request wherever one ends, the next starting after it, as the server
    // reads a connection.
    TRequestFramer pieces;
    for (const char c : stream) {
        if (pieces.Append(&c, 1)) {
            CheckRequest(pieces.Bytes());
            pieces.Clear();
        }
    }
    // Where the stream ends, both agree whether a request ends there.
    TRequestFramer bytewise;
    bool bytewiseComplete = false;
    for (const char c : stream)
        bytewiseComplete = bytewise.Append(&c, 1);
    Check(complete == bytewiseComplete);
    return 0;
}
