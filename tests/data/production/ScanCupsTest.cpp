// Scan-to-print through a real CUPS, codes coming from socat's pseudo-terminal: a batch of
// three to the cups-pdf queue, read back in job order; and a soak of 1,000 codes at a
// scanner's pace to a private raw queue of this test, which vanishes for a while midway: the
// codes scanned meanwhile are told as not printed, and every other code prints once.
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "data/production/ScanWork.h"
#include "engine/foundation/Clock.h"
#include "platform/print/QtPrintDevice.h"
#include "tests/data/production/PtyPair.h"
#include "tests/data/production/ScanTestSupport.h"
#include "tests/support/CupsTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace std::chrono_literals;

namespace {

int JobNumber(const QString &path)
{
    return QRegularExpression(QStringLiteral("job_(\\d+)")).match(path).captured(1).toInt();
}

// Every PDF cups-pdf wrote under that title, in job order, once there are `count` of them.
QStringList WaitForPdfs(const QString &title, int count)
{
    QStringList paths;
    brxtest::WaitFor(
        [&] {
            paths.clear();
            for (const QString &name :
                 QDir(brxtest::CupsOutputDir()).entryList({title + QStringLiteral("*.pdf")}, QDir::Files))
                paths << brxtest::CupsOutputDir() + QLatin1Char('/') + name;
            return paths.size() >= count && std::all_of(paths.begin(), paths.end(), [](const QString &p) {
                       return brxtest::RunTool(QStringLiteral("pdfinfo"), {p});
                   });
        },
        90000);
    std::sort(paths.begin(), paths.end(),
              [](const QString &a, const QString &b) { return JobNumber(a) < JobNumber(b); });
    return paths;
}

QString PdfText(const QString &pdf)
{
    return brxtest::ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
}

// A raw CUPS queue of this test whose jobs come to a socket it listens on: every job's
// bytes, in the order the scheduler sends them.
class TPrivateQueue {
public:
    TPrivateQueue() : FName(QStringLiteral("BrxScanSoak%1").arg(::getpid()))
    {
        FListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(FListener, reinterpret_cast<sockaddr *>(&address), size);
        ::listen(FListener, 8);
        ::getsockname(FListener, reinterpret_cast<sockaddr *>(&address), &size);
        FPort = ntohs(address.sin_port);
        FAcceptor = std::thread([this] { Accept(); });
        Add();
    }
    ~TPrivateQueue()
    {
        Remove();
        FStopping = true;
        ::shutdown(FListener, SHUT_RDWR);
        ::close(FListener);
        FAcceptor.join();
    }
    void Add()
    {
        ASSERT_TRUE(brxtest::RunTool(QStringLiteral("lpadmin"),
                                     {QStringLiteral("-p"), FName, QStringLiteral("-E"), QStringLiteral("-v"),
                                      QStringLiteral("socket://127.0.0.1:%1").arg(FPort), QStringLiteral("-m"),
                                      QStringLiteral("raw")}));
    }
    void Remove() { brxtest::RunTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), FName}); }
    QString Name() const { return FName; }
    QList<QByteArray> Jobs() const
    {
        std::lock_guard<std::mutex> lock(FMutex);
        return FJobs;
    }

private:
    void Accept()
    {
        while (!FStopping) {
            const int client = ::accept(FListener, nullptr, nullptr);
            if (client < 0)
                continue;
            QByteArray job;
            char buffer[65536];
            for (ssize_t n; (n = ::read(client, buffer, sizeof buffer)) > 0;)
                job.append(buffer, n);
            ::close(client);
            std::lock_guard<std::mutex> lock(FMutex);
            FJobs << job;
        }
    }

    QString FName;
    int FListener = -1;
    quint16 FPort = 0;
    std::atomic<bool> FStopping{false};
    std::thread FAcceptor;
    mutable std::mutex FMutex;
    QList<QByteArray> FJobs;
};

// What a job printed: its PDF's text.
QString JobText(const QByteArray &job, const QString &dir, int index)
{
    const QString path = dir + QStringLiteral("/job%1.pdf").arg(index);
    brxtest::WriteAll(path, job);
    return PdfText(path);
}

} // namespace

TEST(ScanCups, ABatchOfThreeFromTheSerialScannerPrintsInOrder)
{
    TCupsPrintSystem cups;
    ASSERT_TRUE(cups.PrinterNames().contains(brxtest::CupsQueueName())) << "run scripts/start-cups";
    scantest::TScanLabel label(std::make_shared<TCupsPrintSystem>(), brxtest::CupsQueueName());
    TLabelScanSet &set = label.doc.FLabelScanSet;
    set.EnableCom = 1;
    set.BatchCnt = 3;
    set.Prefix = QStringLiteral("N-");
    QStringList reports;
    TScanWork work(set, label.doc, [&](const QString &m) { reports << m; });
    brxtest::TPtyPair pty;
    work.Port().SetDevicePathOverride(pty.PortPath());
    const QString title = brxtest::FixRandomJobTitle();
    work.Start();
    std::atomic<int> taken{0};
    QObject::connect(&work, &TScanWork::CodeHandled, [&] { ++taken; });
    pty.SendBursts({"first\r\n", "second\r\n", "third\r\n"}, 150ms,
                   [&](int written) { return taken.load() >= written; });
    EXPECT_TRUE(brxtest::WaitFor([&] { return label.printers->Printed().size() == 3; }, 10000));
    SetClock({});
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
    const QStringList pdfs = WaitForPdfs(title, 3);
    ASSERT_EQ(pdfs.size(), 3);
    QStringList texts;
    for (const QString &pdf : pdfs)
        texts << brxtest::PageTexts(brxtest::SpooledDocument(pdf)).join(u'|');
    EXPECT_EQ(texts, QStringList({"N-first", "N-second", "N-third"}));
}

TEST(ScanCups, SoakOfAThousandCodesWithTheQueueGoneMidway)
{
    constexpr int kCodes = 1000;
    TPrivateQueue queue;
    scantest::TScanLabel label(std::make_shared<TCupsPrintSystem>(), queue.Name());
    TLabelScanSet &set = label.doc.FLabelScanSet;
    set.EnableCom = 1;
    set.Len = 8; // two codes run together would fail the check, and show
    QStringList reports;
    TScanWork work(set, label.doc, [&](const QString &m) { reports << m; });
    brxtest::TPtyPair pty;
    work.Port().SetDevicePathOverride(pty.PortPath());
    work.Start();

    QStringList codes;
    QList<QByteArray> bursts;
    for (int i = 1; i <= kCodes; ++i) {
        codes << QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0'));
        bursts << codes.last().toLatin1() + "\r\n";
    }
    // A scanner's pace at its quickest: a code, its label, then the next code at once. Waiting
    // for the label keeps a loaded machine from running two codes into one read (a code ends
    // after a pause of the serial reader's chunk gap, which the label's wait already spans).
    std::atomic<int> taken{0};
    QObject::connect(&work, &TScanWork::CodeHandled, [&] { ++taken; });
    QObject::connect(&work, &TScanWork::LengthRejected, [&] { ++taken; });
    int rejected = 0;
    QObject::connect(&work, &TScanWork::LengthRejected, [&] { ++rejected; });
    // What the list tells of each code.
    QHash<quint64, QString> listed;
    QStringList printedCodes, refused;
    QObject::connect(&work, &TScanWork::CodeListed, [&](quint64 id, const QString &code) { listed[id] = code; });
    QObject::connect(&work, &TScanWork::CodeMarked, [&](quint64 id, const QString &line) {
        const QString code = listed.take(id);
        (line == scantest::PrintedLine(code) ? printedCodes : refused) << code;
    });
    pty.SendBursts(bursts, 20ms, [&](int written) { return taken.load() >= written; });

    // Midway, once the queue has passed on all it was given, it goes away for a while.
    ASSERT_TRUE(brxtest::WaitFor(
        [&] {
            return label.printers->Printed().size() >= 400 && queue.Jobs().size() == label.printers->Printed().size();
        },
        600000));
    queue.Remove();
    ASSERT_TRUE(brxtest::WaitFor([&] { return reports.size() >= 20; }, 60000));
    const qsizetype printedBeforeReturn = label.printers->Printed().size();
    queue.Add();

    EXPECT_TRUE(brxtest::WaitFor([&] { return taken.load() >= kCodes; }, 900000));
    pty.Wait();
    work.Stop();

    // A code scanned while the queue was gone could not print: it is marked so and left the
    // batch, and the codes after it printed as they came; what the queue received is what the
    // list says printed, none twice.
    EXPECT_TRUE(listed.isEmpty()) << "codes left unmarked";
    QStringList expected;
    for (const QString &code : codes)
        if (!refused.contains(code))
            expected << code;
    EXPECT_EQ(printedCodes, expected) << "refused: " << refused.mid(0, 5).join(u' ').toStdString()
                                      << "; reports: " << reports.mid(0, 5).join(u'|').toStdString()
                                      << "; codes of the wrong length: " << rejected;
    EXPECT_EQ(refused.size(), reports.size());
    EXPECT_GE(reports.size(), 20);
    EXPECT_LT(printedBeforeReturn, kCodes - 20);
    EXPECT_TRUE(brxtest::WaitFor([&] { return queue.Jobs().size() == printedCodes.size(); }, 120000));
    const QString dir = brxtest::FreshDir(QStringLiteral("scan-soak"));
    const QList<QByteArray> jobs = queue.Jobs();
    QStringList printed;
    for (int i = 0; i < jobs.size(); ++i)
        printed << JobText(jobs[i], dir, i);
    EXPECT_EQ(printed, printedCodes);
}
