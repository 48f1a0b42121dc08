#include "data/production/SerialReader.h"

#include <QSerialPort>
#include <QTimer>
#include <utility>

TSerialReader::TSerialReader(QObject *receiver)
    : FReceiver(receiver), FPort(new QSerialPort(this)), FGapTimer(new QTimer(this))
{
    FGapTimer->setSingleShot(true);
    FGapTimer->setTimerType(Qt::PreciseTimer);
    FGapTimer->setInterval(kChunkGapMs);
    connect(FPort, &QSerialPort::readyRead, this, &TSerialReader::ReadAvailable);
    connect(FGapTimer, &QTimer::timeout, this, &TSerialReader::EndChunk);
}

QString TSerialReader::OpenAndWait(const QString &devicePath, int baudRate, quint64 session)
{
    std::unique_lock<std::mutex> lock(FMutex);
    FRequest = {true, devicePath, baudRate, session, QString(), false};
    QMetaObject::invokeMethod(this, "RunRequest", Qt::QueuedConnection);
    FRequestDone.wait(lock, [this] { return FRequest.Done; });
    return FRequest.Reason;
}

void TSerialReader::CloseAndWait()
{
    std::unique_lock<std::mutex> lock(FMutex);
    FRequest = {};
    FRequest.Done = false;
    QMetaObject::invokeMethod(this, "RunRequest", Qt::QueuedConnection);
    FRequestDone.wait(lock, [this] { return FRequest.Done; });
}

QList<TSerialChunk> TSerialReader::TakeChunks()
{
    std::lock_guard<std::mutex> lock(FMutex);
    return std::exchange(FChunks, {});
}

void TSerialReader::RunRequest()
{
    TRequest request;
    {
        std::lock_guard<std::mutex> lock(FMutex);
        request = FRequest;
    }
    if (request.Open)
        request.Reason = Open(request.DevicePath, request.BaudRate, request.Session);
    else
        Close();
    std::lock_guard<std::mutex> lock(FMutex);
    FRequest.Reason = request.Reason;
    FRequest.Done = true;
    FRequestDone.notify_all();
}

QString TSerialReader::Open(const QString &devicePath, int baudRate, quint64 session)
{
    Close();
    FPort->setPortName(devicePath);
    if (!FPort->open(QIODevice::ReadWrite))
        return FPort->errorString();
    // Scanners talk 8N1 with XON/XOFF both ways and no hardware handshake; the terminal
    // driver keeps the XON and XOFF characters out of the data, and NUL bytes stay in it.
    const bool lineSet = FPort->setBaudRate(baudRate) && FPort->setDataBits(QSerialPort::Data8) &&
                         FPort->setParity(QSerialPort::NoParity) && FPort->setStopBits(QSerialPort::OneStop) &&
                         FPort->setFlowControl(QSerialPort::SoftwareControl);
    if (!lineSet) {
        const QString reason = FPort->errorString();
        FPort->close();
        return reason;
    }
    // DTR and RTS low. A pseudo-terminal has no modem lines and refuses; that is no reason
    // to refuse the port.
    FPort->setDataTerminalReady(false);
    FPort->setRequestToSend(false);
    // What the line held before the port opened was scanned while no work ran.
    FPort->clear(QSerialPort::AllDirections);
    FPort->clearError();
    FSession = session;
    return {};
}

void TSerialReader::Close()
{
    FGapTimer->stop();
    FPending.clear();
    FSession = 0;
    if (FPort->isOpen())
        FPort->close();
}

void TSerialReader::ReadAvailable()
{
    FPending += FPort->readAll();
    if (!FPending.isEmpty())
        FGapTimer->start();
}

void TSerialReader::EndChunk()
{
    if (FPending.isEmpty())
        return;
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FChunks.append({FSession, std::exchange(FPending, {})});
    }
    QMetaObject::invokeMethod(FReceiver, "DeliverChunks", Qt::QueuedConnection);
}
