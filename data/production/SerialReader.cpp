#include "data/production/SerialReader.h"

#include <QSerialPort>
#include <QTimer>

TSerialReader::TSerialReader() : FPort(new QSerialPort(this)), FGapTimer(new QTimer(this))
{
    FGapTimer->setSingleShot(true);
    FGapTimer->setTimerType(Qt::PreciseTimer);
    FGapTimer->setInterval(kChunkGapMs);
    connect(FPort, &QSerialPort::readyRead, this, &TSerialReader::ReadAvailable);
    connect(FGapTimer, &QTimer::timeout, this, &TSerialReader::EndChunk);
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
    emit ChunkReady(FSession, FPending);
    FPending.clear();
}
