#pragma once
// The reading side of TScanSerialPort, living on the port's thread: it owns the QSerialPort
// and cuts what arrives into chunks at 100 ms of silence.
//
// What crosses between the threads (the open and close requests, their answers, the chunks)
// goes through a mutex of ours, and Qt's queue carries only the wake-up calls: so the
// hand-over is one a thread checker can follow, not one hidden inside Qt's libraries.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <mutex>

class QSerialPort;
class QTimer;

struct TSerialChunk {
    quint64 Session; // the opening it was read in
    QByteArray Bytes;
};

class TSerialReader : public QObject {
    Q_OBJECT

public:
    // The silence that ends a chunk.
    static constexpr int kChunkGapMs = 100;

    // `receiver` lives on the main thread; its invokable "DeliverChunks" is called there
    // whenever chunks wait.
    explicit TSerialReader(QObject *receiver);

    // From the main thread, waiting for the reader's thread to do it. Open gives an empty
    // text when the port opened, else the system's reason.
    QString OpenAndWait(const QString &devicePath, int baudRate, quint64 session);
    void CloseAndWait();
    // From the main thread: the chunks read since the last call, oldest first.
    QList<TSerialChunk> TakeChunks();

private:
    Q_INVOKABLE void RunRequest();
    QString Open(const QString &devicePath, int baudRate, quint64 session);
    void Close();
    void ReadAvailable();
    void EndChunk();

    struct TRequest {
        bool Open = false;
        QString DevicePath;
        int BaudRate = 0;
        quint64 Session = 0;
        QString Reason;
        bool Done = true;
    };

    QObject *FReceiver;
    // The reader's thread alone.
    QSerialPort *FPort;
    QTimer *FGapTimer;
    QByteArray FPending;
    quint64 FSession = 0;
    // Shared, under FMutex.
    std::mutex FMutex;
    std::condition_variable FRequestDone;
    TRequest FRequest;
    QList<TSerialChunk> FChunks;
};
