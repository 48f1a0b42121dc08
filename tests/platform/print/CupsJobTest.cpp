// The CUPS device against the real scheduler (scripts/start-cups): a job counts as printed
// only once CUPS has taken it, with the options the user chose for the queue, and copies are
// asked of a driver only where they are sure to come out. Each test that changes
// a queue's state makes a queue of its own (a cups-pdf queue, as BrindomexPDF is) and deletes
// it afterwards, so the shared queues and the other tests printing on them are not touched.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include "platform/AppError.h"
#include "platform/print/QtPrintDevice.h"
#include "tests/support/CupsQueue.h"
#include "tests/support/TestSupport.h"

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

TEST(CupsJob, CopiesMadeByTheFiltersComeOutEachPageInARow)
{
    // A driver that has CUPS's filters make the copies (cupsManualCopies) gets them in the order
    // the job asks for: two pages, two copies read page 1, page 1, page 2, page 2, never the
    // whole job twice. The PDF writer's driver with that one line added stands for it; the
    // pages are told apart by where their black half lies, since the filters on the way to the
    // file drop the characters of texts.
    const QString dir = brxtest::FreshDir(QStringLiteral("cups-copies"));
    QFile stock(brxtest::kCupsPdfPpd);
    ASSERT_TRUE(stock.open(QIODevice::ReadOnly));
    QByteArray ppd = stock.readAll();
    ppd.insert(ppd.indexOf('\n') + 1, "*cupsManualCopies: True\n");
    QFile own(dir + QStringLiteral("/copies.ppd"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly) && own.write(ppd) == ppd.size());
    own.close();
    TOwnQueue queue(own.fileName());

    const QString title = UniqueName("BrxCopies");
    auto device = TCupsPrintSystem().Open(queue.Name());
    ASSERT_TRUE(device->SupportsMultipleCopies());
    device->SetUserPaper(400, 200, poPortrait);
    device->SetTitle(title);
    device->SetCopies(2);
    QPainter &painter = device->BeginDoc();
    const int across = painter.device()->width();
    const int down = painter.device()->height();
    painter.fillRect(QRect(0, 0, across / 2, down), Qt::black);
    device->NewPage();
    painter.fillRect(QRect(across / 2, 0, across - across / 2, down), Qt::black);
    device->EndDoc();

    const QString pdfDir = QStringLiteral("/var/spool/cups-pdf/brindomex");
    QString pdf;
    QElapsedTimer clock;
    clock.start();
    while (pdf.isEmpty() && clock.elapsed() < 60000) {
        const QStringList found = QDir(pdfDir).entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
        bool readable = false;
        if (!found.isEmpty())
            Tool(QStringLiteral("pdfinfo"), {pdfDir + QLatin1Char('/') + found.first()}, &readable);
        if (readable)
            pdf = pdfDir + QLatin1Char('/') + found.first();
        else
            QThread::msleep(100);
    }
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << title.toStdString();
    bool rendered = false;
    Tool(QStringLiteral("pdftoppm"),
         {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"), QStringLiteral("-png"), pdf,
          dir + QStringLiteral("/page")},
         &rendered);
    ASSERT_TRUE(rendered);
    QStringList order;
    for (const QString &name : QDir(dir).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name)) {
        const QImage page(dir + QLatin1Char('/') + name);
        const int y = page.height() / 2;
        const bool leftDark = qGray(page.pixel(page.width() / 4, y)) < 128;
        const bool rightDark = qGray(page.pixel(page.width() * 3 / 4, y)) < 128;
        order << (leftDark && !rightDark ? QStringLiteral("1") : !leftDark && rightDark ? QStringLiteral("2") : name);
    }
    EXPECT_EQ(order, QStringList({"1", "1", "2", "2"}));
}
