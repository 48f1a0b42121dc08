#pragma once
// Queues of a test's own on the real CUPS (scripts/start-cups): a test that changes a queue's
// state (rejecting, disabled, deleted) does it to a queue of its own, so the shared queues and
// the other tests printing on them are not touched.
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

#include "platform/print/CupsJob.h"
#include "platform/print/QtPrintDevice.h"
#include "tests/support/HookedPrintSystem.h"

namespace brxtest {

// Runs a CUPS command-line tool; its standard output, or a failure naming what it printed.
inline QString Tool(const QString &program, const QStringList &args, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, args);
    const bool ended = process.waitForFinished(30000);
    const bool success = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok)
        *ok = success;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

inline QString UniqueName(const char *prefix)
{
    return QString::fromLatin1(prefix) + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('x') +
           QString::number(QRandomGenerator::global()->generate() % 1000000);
}

// The driver file of the shared PDF queue.
inline const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// Deletes the queues of test programs that ended without deleting their own (killed at a
// failure, or by the planted-fault check once it had its answer): a queue named by
// UniqueName whose program no longer runs.
inline void DeleteStaleQueues(const char *prefix)
{
    const QRegularExpression ours(QStringLiteral("^(%1(\\d+)x\\d+)$").arg(QString::fromLatin1(prefix)));
    for (const QString &line : Tool(QStringLiteral("lpstat"), {QStringLiteral("-v")}).split(QLatin1Char('\n'))) {
        // "device for NAME: URI"
        const QString name = line.section(QLatin1Char(' '), 2, 2).remove(QLatin1Char(':'));
        const QRegularExpressionMatch match = ours.match(name);
        if (match.hasMatch() && ::kill(static_cast<pid_t>(match.captured(2).toLongLong()), 0) != 0 && errno == ESRCH) {
            Tool(QStringLiteral("cancel"), {QStringLiteral("-a"), name});
            Tool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
        }
    }
}

// A cups-pdf queue of the test's own, deleted when the test ends (with any job it holds); with
// `ppd`, a driver file of the test's own.
class TOwnQueue {
public:
    explicit TOwnQueue(const QString &ppd = kCupsPdfPpd) : FName(UniqueName("BrxJobTest"))
    {
        DeleteStaleQueues("BrxJobTest");
        bool ok = false;
        const QString out = Tool(QStringLiteral("lpadmin"),
                                 {QStringLiteral("-p"), FName, QStringLiteral("-E"), QStringLiteral("-v"),
                                  QStringLiteral("cups-pdf:/brindomex"), QStringLiteral("-P"), ppd},
                                 &ok);
        EXPECT_TRUE(ok) << "lpadmin: " << out.toStdString() << " (scripts/start-services starts CUPS)";
    }
    ~TOwnQueue()
    {
        Tool(QStringLiteral("cancel"), {QStringLiteral("-a"), FName});
        Tool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), FName});
    }
    const QString &Name() const { return FName; }
    void Run(const char *tool) const
    {
        bool ok = false;
        const QString out = Tool(QString::fromLatin1(tool), {FName}, &ok);
        ASSERT_TRUE(ok) << tool << ": " << out.toStdString();
    }
    // The jobs CUPS holds for the queue, as lpstat lists them (none once the queue is gone).
    QString Jobs() const
    {
        QStringList ours;
        for (const QString &line : Tool(QStringLiteral("lpstat"), {QStringLiteral("-o")}).split(QLatin1Char('\n')))
            if (line.startsWith(FName + QLatin1Char('-')))
                ours << line;
        return ours.join(QLatin1Char('\n'));
    }

private:
    QString FName;
};

// A queue of the test's own that does not take the job a run hands it: it rejects jobs from
// the start, or it is deleted as the job's page `deleteAtPage` starts (the run draws on, and
// CUPS finds the queue gone when the job is handed over). Runs print on it through Printers().
class TRefusingQueue {
public:
    explicit TRefusingQueue(bool reject, int deleteAtPage = 2)
        : FReject(reject), FPrinters(std::make_shared<THookedPrintSystem>(
                               std::make_shared<TCupsPrintSystem>(), [this, deleteAtPage](int page) {
                                   if (!FReject && page == deleteAtPage)
                                       Tool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), FQueue.Name()});
                               }))
    {
        if (reject)
            FQueue.Run("cupsreject");
    }
    // How the queue refuses, for a test's trace.
    const char *Id() const { return FReject ? "rejecting jobs" : "deleted during the run"; }
    const QString &Name() const { return FQueue.Name(); }
    const std::shared_ptr<THookedPrintSystem> &Printers() const { return FPrinters; }
    // What a run on it raises: the queue's own message.
    QString Message() const
    {
        return CupsQueueStateMessage(Name(), FReject ? TCupsQueueState::NotAccepting : TCupsQueueState::NotInstalled);
    }
    QString Jobs() const { return FQueue.Jobs(); }

private:
    TOwnQueue FQueue;
    bool FReject;
    std::shared_ptr<THookedPrintSystem> FPrinters;
};

} // namespace brxtest
