#pragma once
// The reading side of TScanSerialPort, living on the port's thread: it owns the QSerialPort
// and cuts what arrives into chunks at 100 ms of silence.
#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;
class QTimer;

class TSerialReader : public QObject {
    Q_OBJECT

public:
    // The silence that ends a chunk.
    static constexpr int kChunkGapMs = 100;

    TSerialReader();

    // On the reader's thread. Empty when the port opened, else the system's reason.
    QString Open(const QString &devicePath, int baudRate, quint64 session);
    void Close();

signals:
    void ChunkReady(quint64 session, const QByteArray &chunk);

private:
    void ReadAvailable();
    void EndChunk();

    QSerialPort *FPort;
    QTimer *FGapTimer;
    QByteArray FPending;
    quint64 FSession = 0;
};
