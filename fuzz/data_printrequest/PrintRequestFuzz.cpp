// Any bytes as the stream of one connection: the framer finds where requests end (in one
// piece and byte by byte, which must agree), and every complete request is parsed. A parsed
// request names each member once, and its members are those of the JSON reader.
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cstdint>
#include <cstdlib>

#include "data/server/PrintRequest.h"
#include "data/server/RequestFraming.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TRequestFramer whole;
    const bool complete = whole.Append(bytes);
    TRequestFramer pieces;
    bool pieceComplete = false;
    for (const char c : bytes)
        pieceComplete = pieces.Append(&c, 1);
    if (complete != pieceComplete)
        std::abort();

    const QString decoded = QString::fromUtf8(bytes);
    const std::optional<TPrintRequest> request = ParsePrintRequest(decoded.toUtf8());
    if (request) {
        QSet<QString> names;
        for (const TRequestMember &m : request->Members) {
            if (names.contains(m.Name))
                std::abort();
            names.insert(m.Name);
        }
        // Qt's reader drops U+FEFF from some strings but not from others, so names holding
        // it are not compared with its object.
        if (!decoded.contains(QChar(0xFEFF))) {
            // Compared with the object's keys, not through contains(): Qt 6.4's lookup misses
            // some keys of its own object (a key of "\u00c3" then many "\u4e2d" is one).
            const QJsonObject object = QJsonDocument::fromJson(decoded.toUtf8()).object();
            const QStringList keys = object.keys();
            const QSet<QString> keySet(keys.cbegin(), keys.cend());
            // Qt 6.4's reader keeps a repeated name twice in some objects whose names mix
            // Latin-1 and other letters (seed `qt-object-keeps-a-name-twice`): such an object
            // is no reference.
            const bool readerSound = keySet.size() == keys.size();
            if (readerSound && (names != keySet || names.size() != object.size()))
                std::abort();
        }
    }
    SplitFileNames(decoded);
    return 0;
}
