/*
 * Wraps a serial scanner whose reading happens in a TSerialReader on a worker thread. Open and
 * Close call into the reader and wait for it to finish. Each successful open gets a new session
 * number, and DeliverChunks emits only chunks tagged with the current session, so bytes read
 * before a close or reopen are dropped. Port names map to device paths through overrides stored in
 * gSet, with /dev/ttyS plus the index as the fallback.
 */
#include "data/production/ScanSerialPort.h"

#include <QSerialPortInfo>
#include <QThread>

#include "data/production/ScanTexts.h"
#include "data/production/SerialReader.h"
#include "engine/foundation/GSet.h"
#include "engine/foundation/Log.h"
#include "platform/AppError.h"

namespace {

// Port indices 0 to 35 stand for COM1 to COM36.
constexpr int kComPortCount = 36;

QString ComPortName(int comPortIndex)
{
    return QStringLiteral("COM%1").arg(comPortIndex + 1);
}

QString DefaultDevicePath(int comPortIndex)
{
    // Index 0 gives /dev/ttyS0, while its name is COM1.
    return QStringLiteral("/dev/ttyS%1").arg(comPortIndex);
}

} // namespace

TScanSerialPort::TScanSerialPort(QObject *parent)
    : QObject(parent), FThread(std::make_unique<QThread>()), FReader(std::make_unique<TSerialReader>(this))
{
    FThread->setObjectName(QStringLiteral("ScanSerialPort"));
    FReader->moveToThread(FThread.get());
    FThread->start();
}

TScanSerialPort::~TScanSerialPort()
{
    // The port is closed before the reader's thread is stopped and waited for.
    Close();
    FThread->quit();
    FThread->wait();
}

void TScanSerialPort::Open(int comPortIndex, int baudIndex)
{
    // Any open session ends first, so its late chunks are discarded.
    Close();
    const QList<int> rates = ComBaudRates();
    if (comPortIndex < 0 || comPortIndex >= kComPortCount || baudIndex < 0 || baudIndex >= rates.size()) {
        if (gLog)
            gLog->WriteString(
                QStringLiteral("Serial port %1 at speed %2: outside the tables").arg(comPortIndex).arg(baudIndex));
        throw EAppError(TScanWorkTexts::Text(&TScanWorkTexts::msgErrOpenCom));
    }
    const QString device = FDevicePathOverride.isEmpty() ? DevicePathFor(comPortIndex) : FDevicePathOverride;
    // The counter rises even when opening fails. FSession takes the new number only on success, so
    // after a failure it stays 0 and the port reads as closed.
    const quint64 session = ++FLastSession;
    const QString reason = FReader->OpenAndWait(device, rates[baudIndex], session);
    if (!reason.isEmpty()) {
        if (gLog)
            gLog->WriteString(
                QStringLiteral("%1 (%2) does not open: %3").arg(ComPortName(comPortIndex), device, reason));
        throw EAppError(TScanWorkTexts::Text(&TScanWorkTexts::msgErrOpenCom));
    }
    FSession = session;
}

void TScanSerialPort::Close()
{
    // Session 0 means closed, so a second Close does nothing.
    if (FSession == 0)
        return;
    FSession = 0;
    FReader->CloseAndWait();
}

bool TScanSerialPort::IsOpen() const
{
    return FSession != 0;
}

void TScanSerialPort::SetDevicePathOverride(const QString &path)
{
    FDevicePathOverride = path;
}

void TScanSerialPort::DeliverChunks()
{
    // A receiver that runs an event loop (a message box) would come back here with newer
    // chunks while older ones wait in this loop: they are left for the loop, in order.
    if (FDelivering)
        return;
    FDelivering = true;
    // Resets FDelivering on every exit, including an exception thrown by a receiver.
    const std::shared_ptr<void> done(nullptr, [this](void *) { FDelivering = false; });
    // Batches are taken until the reader has none left, so chunks read while emitting are
    // delivered in this same loop.
    for (QList<TSerialChunk> chunks; !(chunks = FReader->TakeChunks()).isEmpty();) {
        for (const TSerialChunk &chunk : chunks) {
            // A chunk of a port closed (or reopened) since it was read belongs to work that ended.
            if (chunk.Session == FSession && FSession != 0)
                emit ChunkReceived(chunk.Bytes);
        }
    }
}

QStringList TScanSerialPort::ComPortNames()
{
    QStringList names;
    for (int i = 0; i < kComPortCount; ++i)
        names << ComPortName(i);
    return names;
}

QList<int> TScanSerialPort::ComBaudRates()
{
    return {115200, 57600, 38400, 19200, 9600};
}

QString TScanSerialPort::DevicePathFor(int comPortIndex)
{
    const QString name = ComPortName(comPortIndex);
    if (gSet) {
        // The first override for this name with a non-empty path wins.
        for (const TPathItem &item : gSet->ComPortPaths)
            if (item.Name == name && !item.Path.isEmpty())
                return item.Path;
    }
    return DefaultDevicePath(comPortIndex);
}

void TScanSerialPort::SetDevicePathFor(int comPortIndex, const QString &path)
{
    if (!gSet)
        return;
    const QString name = ComPortName(comPortIndex);
    const QString device = path.trimmed();
    gSet->ComPortPaths.removeIf([&](const TPathItem &item) { return item.Name == name; });
    // An empty path, or the default one, removes the override instead of storing it; the setting
    // is written either way.
    if (!device.isEmpty() && device != DefaultDevicePath(comPortIndex))
        gSet->ComPortPaths.append(TPathItem(name, device));
    gSet->WriteSetting();
}

QStringList TScanSerialPort::SystemDevicePaths()
{
    QStringList paths;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        paths << info.systemLocation();
    paths.sort();
    return paths;
}
