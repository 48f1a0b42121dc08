// The CUPS device against the real scheduler (scripts/start-cups): a job counts as printed
// only once CUPS has taken it, with the options the user chose for the queue, and copies are
// asked of a driver only where they are sure to come out. Each test that changes
// a queue's state makes a queue of its own (a cups-pdf queue, as BrindomexPDF is) and deletes
// it afterwards, so the shared queues and the other tests printing on them are not touched.
#include <QPainter>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include "platform/AppError.h"
#include "platform/print/QtPrintDevice.h"
#include "tests/support/CupsQueue.h"

namespace {

using brxtest::Tool;
using brxtest::TOwnQueue;
using brxtest::UniqueName;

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
