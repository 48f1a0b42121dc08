/*
 * Drives TScanSerialPort against a socat pseudo-terminal pair. Bytes arriving less than 100 ms
 * apart come out as one ChunkReceived, and a longer silence starts a new chunk, even while the
 * main thread is blocked. A closed port delivers nothing. Bad port or speed indices and missing
 * devices all throw one localized message. The mapping from port index to device is stored in the
 * settings file held by the global gSet.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <thread>

#include "data/production/ScanSerialPort.h"
#include "data/production/ScanTexts.h"
#include "engine/foundation/GSet.h"
#include "platform/AppError.h"
#include "tests/data/production/PtyPair.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

using namespace std::chrono_literals;

namespace {

// The chunks a port delivers, in order.
struct TChunkLog {
    explicit TChunkLog(TScanSerialPort &port)
    {
        // The port is the connection's context, so the lambda is disconnected when the port is
        // destroyed.
        QObject::connect(&port, &TScanSerialPort::ChunkReceived, &port, [this](const QByteArray &c) { chunks << c; });
    }
    QList<QByteArray> chunks;
};

// A fresh settings file as the program's settings, for the port mapping.
struct TScopedSettings {
    // path is declared before set, so it is built first and TGSET reads the fresh file. gSet
    // points at that object until the destructor sets it back to nullptr.
    explicit TScopedSettings(const QString &name)
        : path(brxtest::FreshDir(name) + QStringLiteral("/Setting.ini")), set(std::make_unique<TGSET>(path))
    {
        gSet = set.get();
    }
    ~TScopedSettings() { gSet = nullptr; }
    QString path;
    std::unique_ptr<TGSET> set;
};

} // namespace

TEST(ScanSerialPort, SilenceOf100MsEndsACode)
{
    struct TCase {
        const char *name;
        QList<QByteArray> bursts;
        std::chrono::milliseconds gap;
        QList<QByteArray> chunks;
    };
    // clang-format off
    const TCase cases[] = {
        {"50 ms apart: one code",        {"ABC", "DEF\r\n"},     50ms,  {"ABCDEF\r\n"}},
        {"200 ms apart: two codes",      {"ABC\r\n", "DEF\r\n"}, 200ms, {"ABC\r\n", "DEF\r\n"}},
        {"typed one by one, 20 ms",      {"1", "2", "3", "4"},   20ms,  {"1234"}},
        {"NUL bytes and lines stay in",  {QByteArray("a\0b\r\nc", 6)}, 200ms, {QByteArray("a\0b\r\nc", 6)}},
    };
    // clang-format on
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        brxtest::TPtyPair pty;
        TScanSerialPort port;
        port.SetDevicePathOverride(pty.PortPath());
        // Index 0 is COM1 and speed index 4 is 9600 in the tables checked below.
        port.Open(0, 4);
        TChunkLog log(port);
        pty.SendBursts(c.bursts, c.gap);
        brxtest::WaitFor([&] { return log.chunks.size() >= c.chunks.size(); });
        pty.Wait();
        // A predicate that never holds simply waits the full 300 ms, which gives any extra chunk
        // time to show up.
        brxtest::WaitFor([] { return false; }, 300); // nothing more follows
        EXPECT_EQ(log.chunks, c.chunks);
    }
}

TEST(ScanSerialPort, ABusyMainThreadDoesNotMergeCodes)
{
    brxtest::TPtyPair pty;
    TScanSerialPort port;
    port.SetDevicePathOverride(pty.PortPath());
    // Index 2 is COM3, and speed index 0 is 115200, the first entry of the speed table.
    port.Open(2, 0);
    TChunkLog log(port);
    pty.SendBursts({"111", "222", "333"}, 200ms);
    // As when a label prints: the event loop does not run while all three arrive.
    std::this_thread::sleep_for(800ms);
    pty.Wait();
    brxtest::WaitFor([&] { return log.chunks.size() >= 3; });
    EXPECT_EQ(log.chunks, (QList<QByteArray>{"111", "222", "333"}));
}

TEST(ScanSerialPort, ClosedPortDeliversNothingAndOpensAgain)
{
    brxtest::TPtyPair pty;
    TScanSerialPort port;
    port.SetDevicePathOverride(pty.PortPath());
    TChunkLog log(port);
    port.Open(0, 4);
    EXPECT_TRUE(port.IsOpen());
    pty.Send("half");
    port.Close(); // before the silence ends the code
    EXPECT_FALSE(port.IsOpen());
    brxtest::WaitFor([] { return false; }, 300);
    // The unfinished code is dropped, not delivered when the port closes.
    EXPECT_TRUE(log.chunks.isEmpty());

    port.Open(0, 4);
    pty.Send("again");
    EXPECT_TRUE(brxtest::WaitFor([&] { return !log.chunks.isEmpty(); }));
    // Only the bytes sent after reopening arrive; the half sent before the close is not replayed.
    EXPECT_EQ(log.chunks, QList<QByteArray>{"again"});
}

TEST(ScanSerialPort, OpenFailuresRaiseTheLocalizedText)
{
    brxtest::TPtyPair pty;
    struct TCase {
        const char *name;
        int com, baud;
        QString device;
    };
    // Valid indices run 0–35 for ports and 0–4 for speeds, and each failure below gives the same
    // text and leaves the port closed.
    const TCase cases[] = {
        {"port below the table", -1, 0, pty.PortPath()},
        {"port past COM36", 36, 0, pty.PortPath()},
        {"speed past the table", 0, 5, pty.PortPath()},
        {"speed below the table", 0, -1, pty.PortPath()},
        {"no such device", 0, 0, QStringLiteral("/nonexistent/ttyS0")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TScanSerialPort port;
        port.SetDevicePathOverride(c.device);
        try {
            port.Open(c.com, c.baud);
            ADD_FAILURE() << "opened";
        } catch (const EAppError &error) {
            EXPECT_EQ(error.Message(), TScanWorkTexts::Text(&TScanWorkTexts::msgErrOpenCom));
        }
        EXPECT_FALSE(port.IsOpen());
    }
    TScanSerialPort last;
    last.SetDevicePathOverride(pty.PortPath());
    EXPECT_NO_THROW(last.Open(35, 4)); // COM36 and 9600 are the tables' ends
}

TEST(ScanSerialPort, TablesOfNamesAndSpeeds)
{
    const QStringList names = TScanSerialPort::ComPortNames();
    ASSERT_EQ(names.size(), 36);
    EXPECT_EQ(names.first(), QStringLiteral("COM1"));
    // Index i names COM(i+1), so names[30] is COM31.
    EXPECT_EQ(names[30], QStringLiteral("COM31"));
    EXPECT_EQ(names.last(), QStringLiteral("COM36"));
    EXPECT_EQ(TScanSerialPort::ComBaudRates(), (QList<int>{115200, 57600, 38400, 19200, 9600}));
}

TEST(ScanSerialPort, PortMappingLivesInTheSettings)
{
    brxtest::TPtyPair pty;
    TScopedSettings settings(QStringLiteral("scan-port-map"));
    // With no mapping stored, index n opens /dev/ttySn.
    EXPECT_EQ(TScanSerialPort::DevicePathFor(0), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(TScanSerialPort::DevicePathFor(30), QStringLiteral("/dev/ttyS30"));

    // Spaces around the path are trimmed before it is stored.
    TScanSerialPort::SetDevicePathFor(30, QStringLiteral(" ") + pty.PortPath() + QStringLiteral(" "));
    TScanSerialPort::SetDevicePathFor(1, QStringLiteral("/dev/ttyUSB0"));
    TScanSerialPort::SetDevicePathFor(1, QStringLiteral("/dev/ttyACM0")); // replaces, does not add
    TScanSerialPort::SetDevicePathFor(2, QStringLiteral("/dev/ttyS2"));   // the default: nothing to keep

    TGSET reread(settings.path); // as at the next start
    // Entries are named by COM name and keep the order in which they were first set. COM3 is
    // absent because its path equals the default.
    EXPECT_EQ(reread.ComPortPaths, (QList<TPathItem>{{QStringLiteral("COM31"), pty.PortPath()},
                                                     {QStringLiteral("COM2"), QStringLiteral("/dev/ttyACM0")}}));
    EXPECT_EQ(TScanSerialPort::DevicePathFor(30), pty.PortPath());

    // The mapping is what a port opens.
    TScanSerialPort port;
    // This port has no override, so Open takes the device for index 30 from the mapping in gSet.
    TChunkLog log(port);
    port.Open(30, 4);
    pty.Send("mapped");
    EXPECT_TRUE(brxtest::WaitFor([&] { return !log.chunks.isEmpty(); }));

    // An empty path drops the entry, and the default device returns.
    TScanSerialPort::SetDevicePathFor(30, QString());
    EXPECT_EQ(TScanSerialPort::DevicePathFor(30), QStringLiteral("/dev/ttyS30"));
}

TEST(ScanSerialPort, TextsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TScanWorkTexts::Keys());
}
