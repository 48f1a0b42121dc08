/*
 * Runs socat to link two pseudo-terminals under a fresh folder, keeps the scanner end open as a
 * descriptor, and writes to it either directly or from a background thread. SendBursts and the
 * destructor both join any earlier writer first, so at most one writer runs at a time. The
 * descriptor is closed only after that writer has finished.
 */
#include "tests/data/production/PtyPair.h"

#include <QFileInfo>
#include <QUuid>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"

namespace brxtest {

namespace {

void WriteWhole(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A pty may accept fewer bytes than asked, so the loop resumes after what was taken. On an
        // error it gives up without failing the test.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0)
            return;
        done += n;
    }
    ::tcdrain(fd);
}

} // namespace

TPtyPair::TPtyPair()
{
    // A UUID-named folder keeps pairs made by tests running side by side from sharing link paths.
    const QString dir = FreshDir(QStringLiteral("pty-") + QUuid::createUuid().toString(QUuid::Id128));
    FPortPath = dir + QStringLiteral("/port");
    FScannerPath = dir + QStringLiteral("/scanner");
    FSocat.start(QStringLiteral("socat"), {QStringLiteral("PTY,raw,echo=0,link=") + FPortPath,
                                           QStringLiteral("PTY,raw,echo=0,link=") + FScannerPath});
    const bool ready = FSocat.waitForStarted(5000) &&
                       WaitFor([&] { return QFileInfo::exists(FPortPath) && QFileInfo::exists(FScannerPath); });
    EXPECT_TRUE(ready) << "socat made no pty pair";
    if (ready)
        FScannerFd = ::open(FScannerPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    EXPECT_GE(FScannerFd, 0) << "the scanner end does not open";
}

TPtyPair::~TPtyPair()
{
    // Joining before the close keeps the writer thread from writing to a closed descriptor.
    Wait();
    if (FScannerFd >= 0)
        ::close(FScannerFd);
    FSocat.terminate();
    FSocat.waitForFinished(5000);
}

void TPtyPair::Send(const QByteArray &bytes)
{
    ASSERT_GE(FScannerFd, 0);
    WriteWhole(FScannerFd, bytes);
}

void TPtyPair::SendBursts(const QList<QByteArray> &bursts, std::chrono::milliseconds gap,
                          std::function<bool(int written)> taken)
{
    // Assigning to a std::thread that is still joinable calls std::terminate, so the previous
    // writer is joined first.
    Wait();
    ASSERT_GE(FScannerFd, 0);
    // The thread holds its own copies of the descriptor, bursts and callback, so the caller's list
    // need not outlive the call.
    FWriter = std::thread([fd = FScannerFd, bursts, gap, taken = std::move(taken)] {
        int written = 0;
        for (const QByteArray &burst : bursts) {
            WriteWhole(fd, burst);
            ++written;
            // Bounded, so a program that stopped taking codes fails the test instead of hanging it.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (taken && !taken(written) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(gap);
        }
    });
}

void TPtyPair::Wait()
{
    if (FWriter.joinable())
        FWriter.join();
}

} // namespace brxtest
