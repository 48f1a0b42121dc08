#pragma once
// What the print-server tests share: label files written for the test, a plain TCP client,
// a print system that reads every printed page's barcode, and a running server with its
// own settings file and a log that the test can read.
#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "data/server/PrintServer.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GSet.h"
#include "engine/table/RecordTable.h"
#include "platform/print/PrintDevice.h"

namespace srvtest {

// A label file: one Code 128 barcode showing serial number "SN1" (or `barcodeText`), the
// parameters name=value, 50 x 24 mm.
struct TLabelRecipe {
    QString SNCur = QStringLiteral("1");
    QString SNLast = QStringLiteral("999999");
    int SNStyle = 0;
    int SNLen = 6;
    int SNStep = 1;
    QStringList Paras; // name=value
    QString BarcodeText = QStringLiteral("[#&SN1&#]");
    int Columns = 1;
    int Rows = 1;
};
void WriteLabel(const QString &path, const TLabelRecipe &recipe = {});

// A blocking TCP client on 127.0.0.1.
class TClient {
public:
    explicit TClient(int port);
    ~TClient();
    bool Connected() const { return FFd >= 0; }
    bool Send(const QByteArray &bytes);
    // Everything until the server closes the connection (or `limit` passes).
    QByteArray ReadToClose(std::chrono::milliseconds limit = std::chrono::seconds(60));
    // `size` bytes of a reply after which the connection stays open.
    QByteArray ReadBytes(qsizetype size, std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Whether the server has closed the connection (waits up to `limit`).
    bool ClosedByServer(std::chrono::milliseconds limit);

private:
    int FFd = -1;
};

// One request on a new connection, the reply read to the close.
QByteArray Ask(int port, const QByteArray &request);

// A print system with one printer "Rec" whose devices decode each page's barcode with
// zxing-cpp (then drop the page), so thousands of labels cost no memory.
class TDecodingPrintSystem : public TPrintSystem {
public:
    explicit TDecodingPrintSystem(int dpi = 200) : FDpi(dpi) {}
    QStringList PrinterNames() const override { return {QStringLiteral("Rec")}; }
    QString DefaultPrinterName() const override { return QStringLiteral("Rec"); }
    std::unique_ptr<TPrintDevice> Open(const QString &name) const override;

    // Each page's text, in the order the pages ended; "?" for a page without a symbol.
    QStringList Decoded() const;
    int Jobs() const;
    void Record(const QStringList &pages) const;

private:
    int FDpi;
    mutable QMutex FLock;
    mutable QStringList FDecoded;
    mutable int FJobs = 0;
};

// A server on a free port with its own settings file, printing to a decoding system.
class TServerHarness {
public:
    explicit TServerHarness(const QString &dir, TPrintServerOptions options = {});
    ~TServerHarness();

    QString Dir() const { return FDir; }
    QString File(const QString &name) const { return FDir + QLatin1Char('/') + name; }
    int Port() const { return FServer->Port(); }
    TPrintServer &Server() { return *FServer; }
    TGSET &Settings() { return *FSettings; }
    std::shared_ptr<TDecodingPrintSystem> Printers() const { return FPrinters; }
    QStringList LogLines() const;
    QByteArray Ask(const QByteArray &request) const { return srvtest::Ask(Port(), request); }

private:
    QString FDir;
    std::unique_ptr<TGSET> FSettings;
    std::shared_ptr<TDecodingPrintSystem> FPrinters;
    std::unique_ptr<TPrintServer> FServer;
    mutable QMutex FLogLock;
    QStringList FLog;
};

// Polls `condition` until it holds or `limit` has passed; whether it held. The server
// finishes a connection on its own thread after the client has read the reply, so its
// counts and log lines are waited for, never sampled.
bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit = std::chrono::seconds(10));

// A port nothing listens on right now.
int FreePort();
// A label file read back with a record table of its own, so the shared one stays as it is.
struct TSavedLabel {
    explicit TSavedLabel(const QString &path);
    TRecordTable Table;
    TLabelPrint Doc;
};
// Loads the label file, lets `edit` change the document (and its table) and saves it again.
void EditLabel(const QString &path, const std::function<void(TLabelPrint &doc, TRecordTable &table)> &edit);

// The label file's serial number SN1 as the file holds it now.
QString SavedSN(const QString &path, const QString &name = QStringLiteral("SN1"));
QString SavedPara(const QString &path, const QString &name);

} // namespace srvtest
