/*
 * File helpers, fixture paths, folders below the data root that main sets, and an event-loop wait.
 */
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/DataRoot.h"

namespace brxtest {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT_ in a void function records the failure and returns from WriteAll only; the calling
    // test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString Fixture(const QString &relative)
{
    return QStringLiteral(BRX_FIXTURES_DIR "/") + relative;
}

QString FreshDir(const QString &name)
{
    QString path = DataRoot() + QStringLiteral("/tmp-") + name;
    // Clearing first makes a reused name start empty.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

bool WaitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // Checks once more after the loop, so a condition that turns true at the timeout still counts.
    return condition();
}

} // namespace brxtest
