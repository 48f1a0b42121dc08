#pragma once
// The serial scanner of the production modes. A scanner sends each code as a burst of
// characters; a code ends where the line stays silent for 100 ms, and each such burst is
// delivered as one chunk on the main thread.
//
// The port is read on a thread of its own, so the silence is measured there: a main thread
// busy printing a label cannot make two codes that arrived 200 ms apart run together, nor
// split one. Chunks wait, in order, until the main thread is free to take them.
//
// Ports keep the names users know ("COM1" to "COM36"); each name stands for a Linux device
// through a mapping kept in the program's settings (by default COMn is /dev/ttyS<n-1>).
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QThread;
class TSerialReader;

class TScanSerialPort : public QObject {
    Q_OBJECT

public:
    explicit TScanSerialPort(QObject *parent = nullptr);
    ~TScanSerialPort() override;

    // Opens COM<comPortIndex + 1> at ComBaudRates()[baudIndex] with the scanners' line
    // settings. Raises EAppError with the localized open-error text when an index is outside
    // the tables or the device cannot be opened (the system's reason goes to the log). An
    // open port is closed first.
    void Open(int comPortIndex, int baudIndex);
    // Closes the port; a code half received is dropped, and chunks not yet delivered are
    // no longer delivered.
    void Close();
    bool IsOpen() const;

    // Tests: every port opens this device instead of its mapped one (empty: the mapping).
    void SetDevicePathOverride(const QString &path);

    // "COM1" to "COM36".
    static QStringList ComPortNames();
    // 115200, 57600, 38400, 19200, 9600.
    static QList<int> ComBaudRates();
    // The device a port name stands for: the settings' mapping, else /dev/ttyS<n-1>.
    static QString DevicePathFor(int comPortIndex);
    // Changes the mapping of one port in the settings (an empty path restores the default)
    // and writes the settings.
    static void SetDevicePathFor(int comPortIndex, const QString &path);
    // The serial devices this system has, for the user to choose from.
    static QStringList SystemDevicePaths();

signals:
    void ChunkReceived(const QByteArray &chunk);

private:
    Q_INVOKABLE void DeliverChunks();

    QString FDevicePathOverride;
    std::unique_ptr<QThread> FThread;
    std::unique_ptr<TSerialReader> FReader; // lives on FThread; freed once it has ended
    quint64 FSession = 0;                   // the open port's number; 0 while closed
    quint64 FLastSession = 0;
    bool FDelivering = false;
};
