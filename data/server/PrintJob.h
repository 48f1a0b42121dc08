#pragma once
// One print request from its complete text to its reply: the parse, the file entries, the
// print lock around each entry's load, print and save, the queries and the serial-number
// update. No sockets and no windows: the server feeds it the bytes of a request as they
// came and sends what it returns, and tests call it directly.
//
// Each entry is printed from a document of its own with a record table of its own (and,
// through the document, its own SQL connection and text-file lines), so a request never
// changes what the designer shows. The document and the table live on the calling thread
// only.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <variant>

#include "data/server/PrintRequest.h"
#include "data/server/PrintServerTexts.h"

class TLabelPrint;
class TLabelSN;
class TPrintSystem;
struct TSettingValues;

// What the handler sends back.
struct TPrintReply {
    QByteArray Bytes;  // UTF-8, no terminator
    bool Close = true; // the server closes the connection after sending
};

struct TPrintJobContext {
    TPrintServerTexts Texts;
    // The settings as they are now (re-read from the file for each request); null gives
    // no short names.
    std::function<std::shared_ptr<const TSettingValues>()> ReadSettings;
    // Where the labels go; null prints on the process's print system.
    std::shared_ptr<TPrintSystem> Printers;
    // Receives every log line of the request (the text alone).
    std::function<void(const QString &)> Log;
};

// The first step of a request, before any file is touched: its bytes as they came read as
// a request that names FILE_NAME, or the reply that refuses them and keeps the connection
// open (the format error for bytes that are not one JSON object in UTF-8, else the empty
// file name).
std::variant<TPrintRequest, TPrintReply> ReadPrintRequest(const QByteArray &bytes, const TPrintServerTexts &texts);

// Handles one complete request from the client at `peer` (its IP address). Bytes that are
// not one JSON object in well-formed UTF-8 get the format error and touch no file.
TPrintReply HandlePrintRequest(const QByteArray &bytes, const QString &peer, const TPrintJobContext &context);

// Raises EAppError with the matching text when `ValueCur` may not become the serial
// number's current value: empty, a character outside its alphabet, outside first..last in
// the direction of the step, or longer than its length.
void CheckSNValue(const TLabelSN &aLabelSN, const QString &ValueCur, const TPrintServerTexts &texts);

// {"paras":[{"name":...,"value":...},...]} of the document's parameters, compact.
QByteArray ParaJson(const TLabelPrint &doc);
