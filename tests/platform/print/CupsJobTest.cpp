// The CUPS device against the real scheduler (scripts/start-cups): a job counts as printed
// only once CUPS has taken it, with the options the user chose for the queue, and copies are
// asked of a driver only where they are sure to come out. Each test that changes
// a queue's state makes a queue of its own (a cups-pdf queue, as BrindomexPDF is) and deletes
// it afterwards, so the shared queues and the other tests printing on them are not touched.
#include <QCoreApplication>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include "platform/AppError.h"
#include "platform/print/QtPrintDevice.h"

namespace {

// Runs a CUPS command-line tool; its standard output, or a failure naming what it printed.
QString Tool(const QString &program, const QStringList &args, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, args);
    const bool ended = process.waitForFinished(30000);
    const bool success = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok)
        *ok = success;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

QString UniqueName(const char *prefix)
{
    return QString::fromLatin1(prefix) + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('x') +
           QString::number(QRandomGenerator::global()->generate() % 1000000);
}

// A cups-pdf queue of the test's own, deleted when the test ends (with any job it holds).
class TOwnQueue {
public:
    TOwnQueue() : FName(UniqueName("BrxJobTest"))
    {
        bool ok = false;
        const QString out = Tool(QStringLiteral("lpadmin"),
                                 {QStringLiteral("-p"), FName, QStringLiteral("-E"), QStringLiteral("-v"),
                                  QStringLiteral("cups-pdf:/brindomex"), QStringLiteral("-P"),
                                  QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")},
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

// A started job of one drawn page on `queue`.
std::unique_ptr<TPrintDevice> StartedJob(const QString &queue, const QString &title)
{
    auto device = TCupsPrintSystem().Open(queue);
    device->SetUserPaper(500, 300, poPortrait);
    device->SetTitle(title);
    QPainter &painter = device->BeginDoc();
    painter.fillRect(QRect(0, 0, 50, 50), Qt::black);
    return device;
}

// The message of the EAppError that `action` raises; empty when it raises none.
template <class TAction> QString RaisedMessage(TAction &&action)
{
    try {
        action();
    } catch (const EAppError &error) {
        return error.Message();
    }
    return {};
}

} // namespace

TEST(CupsJob, AJobCupsDoesNotTakeRaisesNamingThePrinterAndLeavesNoJob)
{
    struct Case {
        const char *id;
        // What happens to the queue while the job is drawn.
        void (*meanwhile)(const QString &queue);
        TCupsQueueState refusal;
        const char *why;
    } cases[] = {
        {"rejecting", [](const QString &q) { Tool(QStringLiteral("cupsreject"), {q}); }, TCupsQueueState::NotAccepting,
         "set to reject jobs after the run began: only the hand-over can tell"},
        {"deleted",
         [](const QString &q) {
             Tool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), q});
         },
         TCupsQueueState::NotInstalled, "deleted while the pages were drawn"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        TOwnQueue queue;
        const auto device = StartedJob(queue.Name(), UniqueName("BrxRefused"));
        device->NewPage();
        c.meanwhile(queue.Name());
        const QString message = RaisedMessage([&device] { device->EndDoc(); });
        EXPECT_EQ(message.toStdString(), CupsQueueStateMessage(queue.Name(), c.refusal).toStdString()) << c.why;
        EXPECT_TRUE(message.contains(queue.Name()));
        EXPECT_FALSE(device->Printing());
        EXPECT_TRUE(queue.Jobs().trimmed().isEmpty()) << queue.Jobs().toStdString();
    }
}

TEST(CupsJob, AQueueKnownToRefuseStopsTheJobBeforeAnythingIsDrawn)
{
    TOwnQueue queue;
    queue.Run("cupsreject");
    const QString message = RaisedMessage([&queue] { StartedJob(queue.Name(), UniqueName("BrxEarly")); });
    EXPECT_EQ(message, CupsQueueStateMessage(queue.Name(), TCupsQueueState::NotAccepting));
}

TEST(CupsJob, AQueueThatHoldsItsJobsHasTakenThem)
{
    // A disabled queue keeps the job until it is enabled again: the labels are on their way.
    TOwnQueue queue;
    queue.Run("cupsdisable");
    const auto device = StartedJob(queue.Name(), UniqueName("BrxHeld"));
    EXPECT_NO_THROW(device->EndDoc());
    EXPECT_TRUE(queue.Jobs().contains(queue.Name())) << queue.Jobs().toStdString();
}

TEST(CupsJob, TheUsersChoicesForTheQueueGoWithTheJob)
{
    // "Printer properties" keeps the user's choices as lpoptions; a job that left them behind
    // would print with the driver's defaults (another darkness, another media) without a word.
    TOwnQueue queue;
    queue.Run("cupsdisable");
    bool set = false;
    Tool(QStringLiteral("lpoptions"),
         {QStringLiteral("-p"), queue.Name(), QStringLiteral("-o"), QStringLiteral("job-priority=77")}, &set);
    ASSERT_TRUE(set);
    const auto device = StartedJob(queue.Name(), UniqueName("BrxOptions"));
    device->EndDoc();
    Tool(QStringLiteral("lpoptions"), {QStringLiteral("-x"), queue.Name()});
    cups_job_t *jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.Name().toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(jobs[0].priority, 77);
    cupsFreeJobs(count, jobs);
}

TEST(CupsJob, OnlyADriverThatSaysWhoMakesTheCopiesIsAskedForThem)
{
    // The Zebra driver makes each label's copies itself; the PDF writer's driver leaves them to
    // a printer that is not there and they would be lost, so the print loop draws them.
    const TCupsPrintSystem cups;
    EXPECT_FALSE(cups.Open(QStringLiteral("BrindomexPDF"))->SupportsMultipleCopies());
    EXPECT_TRUE(cups.Open(QStringLiteral("BrindomexZPL203"))->SupportsMultipleCopies());
}
