#pragma once
// Two linked pseudo-terminals made by socat: the program opens one end as its serial port,
// the test plays the scanner on the other, with the timing a scanner has.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <chrono>
#include <functional>
#include <thread>

namespace brxtest {

class TPtyPair {
public:
    TPtyPair();
    ~TPtyPair();
    TPtyPair(const TPtyPair &) = delete;
    TPtyPair &operator=(const TPtyPair &) = delete;

    // The end the program opens.
    QString PortPath() const { return FPortPath; }
    // Writes bytes at the scanner's end and drains them; fails the test when it cannot.
    void Send(const QByteArray &bytes);
    // Writes each burst, pausing `gap` after each, on a thread of its own, so the caller's
    // event loop keeps running; Wait() returns once the last burst is written.
    //
    // With `taken`, the pause starts only once taken(n) holds for the n bursts written, as
    // an operator scans the next label only when the last one came out: on a loaded
    // machine the relay can otherwise run two bursts into one read.
    void SendBursts(const QList<QByteArray> &bursts, std::chrono::milliseconds gap,
                    std::function<bool(int written)> taken = {});
    void Wait();

private:
    QProcess FSocat;
    QString FPortPath;
    QString FScannerPath;
    int FScannerFd = -1;
    std::thread FWriter;
};

} // namespace brxtest
