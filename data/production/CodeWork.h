#pragma once
// What the two production modes share: the serial scanner, the working state and the one
// queue every code goes through, whether typed on the keyboard or read from the port.
//
// Codes are handled one at a time, in the order they came. A code that arrives while one is
// being handled (a print, or a message box the handling shows, runs an event loop) waits in
// the queue and is handled afterwards; a window holds the queue the same way while it shows a
// box of its own. So no code is ever handled inside another's print or box.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

#include "data/production/CodeQueue.h"
#include "data/production/ScanSerialPort.h"

enum class TCodeSource { Keyboard, Serial };

// A code as it waits in the queue: the modes answer keyboard and serial codes differently.
struct TCodeInput {
    TCodeInput() = default;
    TCodeInput(TCodeSource source, QString code, QString notText = QString())
        : Source(source), Code(std::move(code)), NotText(std::move(notText))
    {
    }
    TCodeSource Source = TCodeSource::Keyboard;
    QString Code;
    // A serial chunk that was not text: the line that tells the user, in place of a code.
    QString NotText;
};

// The serial scanner a mode's settings ask for.
struct TScannerChoice {
    bool Enabled = false;
    int ComPort = 0;
    int ComBaud = 0;
};

class TCodeWork : public QObject {
    Q_OBJECT

public:
    // Who tells the user about a failure (the window shows a message box); codes arriving
    // meanwhile are queued.
    using TErrorReport = std::function<void(const QString &message)>;

    explicit TCodeWork(TErrorReport report, QObject *parent = nullptr);

    // Opens the serial port when the settings ask for it (raising its EAppError, the work
    // not started), then works.
    void Start();
    // Closes the port; a chunk still on its way is no longer delivered.
    void Stop();
    bool IsWorking() const { return FWorking; }

    // Queues a code and handles the queue unless a code is being handled or the queue is
    // held; failures go to the error report, and the codes after a failing one still run.
    void Submit(TCodeInput input);

    // While a hold lives, codes wait in the queue; the last hold to go handles them.
    class THold {
    public:
        explicit THold(TCodeWork &work) : FHold(work.FQueue, &work) {}

    private:
        TCodeQueue<TCodeInput>::TScopedHold FHold;
    };

    TScanSerialPort &Port() { return FPort; }

    // A chunk from the scanner, on the main thread: the one place where a scanner's bytes
    // become text. By byte-order mark, as UTF-8 when it is UTF-8, else in the ANSI code
    // page; a chunk holding a byte that is not text there, or the character U+0000 (which no
    // value can hold), prints nothing and is told in the list, in its turn, with its bytes.
    void SerialChunk(const QByteArray &chunk);

signals:
    // A line for the window's list.
    void LineAdded(const QString &line);
    // A code was handled: the window empties its input for the next one.
    void CodeHandled();

protected:
    // The serial scanner the settings ask for, read at each start.
    virtual TScannerChoice Scanner() const = 0;
    // Handles one code; raises EAppError when it fails.
    virtual void HandleCode(const TCodeInput &input) = 0;
    // A scanner's chunk as text.
    virtual void SerialText(const QString &text) = 0;

private:
    void HandleReported(const TCodeInput &input);

    TErrorReport FReport;
    TScanSerialPort FPort;
    bool FWorking = false;
    TCodeQueue<TCodeInput> FQueue;
};
