#pragma once
// Scan-to-print without widgets: each code read from the keyboard or the serial scanner
// becomes the value of one document parameter and prints, one batch at a time.
//
// Codes are handled one at a time, in the order they came. A code that arrives while one is
// being handled (a print, or a message box the error report shows, runs an event loop) waits
// in a queue and is handled afterwards; the window holds the queue the same way while it
// shows a box of its own. So no code is ever handled inside another's print.
//
// A code leaves the batch as soon as its label has printed: when a print fails, the codes
// printed before stay printed, the failing one and those after it stay in the batch and
// print, in order, with the next full batch.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/production/CodeQueue.h"
#include "data/production/ScanSerialPort.h"

class TLabelPrint;
class TLabelScanSet;

class TScanWork : public QObject {
    Q_OBJECT

public:
    // Who tells the user about a failure (the window shows a message box); codes arriving
    // meanwhile are queued.
    using TErrorReport = std::function<void(const QString &message)>;

    TScanWork(TLabelScanSet &set, TLabelPrint &label, TErrorReport report, QObject *parent = nullptr);

    // Opens the serial port when the settings ask for it (raising its EAppError, the work
    // not started), then works.
    void Start();
    // Closes the port. Codes collected stay for the next batch.
    void Stop();
    bool IsWorking() const { return FWorking; }

    // A line typed and ended with Enter: trimmed; ignored when empty or while not working.
    void KeyboardLine(const QString &text);
    // A chunk from the scanner: decoded in the ANSI code page, trimmed; an empty result is
    // still a code.
    void SerialChunk(const QByteArray &chunk);
    // Checks, collects and prints one code; raises EAppError when a print or the scan log
    // fails. Use Submit() unless the caller reports failures itself.
    void HandleBarcode(const QString &code);
    // Queues a code and handles the queue unless a code is being handled or the queue is
    // held; failures go to the error report.
    void Submit(const QString &code);

    // While a hold lives, codes wait in the queue; the last hold to go handles them.
    class THold {
    public:
        explicit THold(TScanWork &work) : FHold(work.FQueue, &work) {}

    private:
        TCodeQueue<QString>::TScopedHold FHold;
    };

    // The codes collected for the batch, in scan order.
    const QStringList &Collected() const { return FCollected; }
    // "collected/batch size".
    QString BatchText() const;
    TScanSerialPort &Port() { return FPort; }

signals:
    // A line for the window's list: a code, the length-check failure, the batch separator.
    void LineAdded(const QString &line);
    // A code of the wrong length: the window selects the input for the user to see it.
    void LengthRejected();
    // The batch count changed, or a code was handled.
    void CodeHandled();

private:
    void HandleReported(const QString &code);
    void PrintBatch();

    TLabelScanSet &FSet;
    TLabelPrint &FLabel;
    TErrorReport FReport;
    TScanSerialPort FPort;
    bool FWorking = false;
    QStringList FCollected;
    TCodeQueue<QString> FQueue;
};
