// The desktop's opener program as the manual command meets it: a program that ends at once
// with success or failure, one that stays running with its viewer, and none at all.
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

#include "designer/main/DesktopOpener.h"
#include "tests/support/TestSupport.h"

using namespace brxtest;
using namespace std::chrono_literals;

namespace {

// A stand-in for xdg-open: writes the argument it got beside itself, then runs `body`.
QString FakeOpener(const QString &dir, const QByteArray &body)
{
    const QString path = dir + QStringLiteral("/opener");
    WriteAll(path, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/argument\"\n" + body + "\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(DesktopOpener, FailureIsToldOnlyWhenTheOpenerEndsInFailureWithinItsGrace)
{
    const struct {
        const char *id;
        QByteArray body;
        bool failed;
    } cases[] = {
        {"nothing opens the file", "exit 4", true},
        {"killed", "kill -9 $$", true},
        {"the desktop took it", "exit 0", false},
        // Where xdg-open runs the viewer itself it ends when the viewer closes, whatever the
        // viewer answers then.
        {"a viewer open past the grace", "sleep 1; exit 1", false},
    };
    const QString file = QStringLiteral("/tmp/a folder/用户手册 V2.0.pdf");
    for (const auto &c : cases) {
        const QString dir = FreshDir(QStringLiteral("opener"));
        TProcessOpener opener(FakeOpener(dir, c.body), 300ms);
        QObject context;
        int failures = 0;
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(opener.OpenUrl(QUrl::fromLocalFile(file), &context, [&failures] { ++failures; })) << c.id;
        EXPECT_LT(clock.elapsed(), 250) << c.id << ": the window waits for the opener";
        WaitFor([&failures] { return failures > 0; }, 1500);
        EXPECT_EQ(failures, c.failed ? 1 : 0) << c.id;
        EXPECT_EQ(QString::fromUtf8(ReadAll(dir + QStringLiteral("/argument"))), file) << c.id;
    }
}

TEST(DesktopOpener, NoOpenerProgramIsAFailureAtOnce)
{
    TProcessOpener opener(QStringLiteral("brindomex-no-such-opener"));
    QObject context;
    EXPECT_FALSE(opener.OpenUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/x.pdf")), &context, [] {}));
}

TEST(DesktopOpener, AFailureAfterItsWindowWentIsNotTold)
{
    const QString dir = FreshDir(QStringLiteral("opener-gone"));
    TProcessOpener opener(FakeOpener(dir, "sleep 0.2; exit 4"), 2s);
    int failures = 0;
    {
        QObject context;
        ASSERT_TRUE(
            opener.OpenUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/x.pdf")), &context, [&failures] { ++failures; }));
    }
    WaitFor([] { return false; }, 600);
    EXPECT_EQ(failures, 0);
}
