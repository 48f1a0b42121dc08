#define ZX_USE_UTF8 1
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <map>

#include "data/production/ScanTexts.h"
#include "data/production/ScanWork.h"
#include "engine/items/LabelBar1D.h"
#include "platform/AppError.h"
#include "tests/data/production/PtyPair.h"
#include "tests/data/production/ScanTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserLocaleScope.h"
#include "tests/support/ZxingTestSupport.h"

using namespace std::chrono_literals;
using scantest::NotPrintedLine;
using scantest::PrintedLine;
using scantest::TScanLabel;

namespace {

// A scan-to-print run on the probe label, its reports kept and its list as the window shows
// it: a collected code's line is marked in its place.
struct TScanRun {
    explicit TScanRun(std::shared_ptr<TPrintSystem> printers = {}, const QString &printer = QStringLiteral("Probe"))
        : label(std::move(printers), printer), set(label.doc.FLabelScanSet),
          work(set, label.doc, [this](const QString &message) { Reported(message); })
    {
        QObject::connect(&work, &TScanWork::LineAdded, &work, [this](const QString &line) { lines << line; });
        QObject::connect(&work, &TScanWork::CodeListed, &work, [this](quint64 id, const QString &line) {
            codeLines[id] = lines.size();
            lines << line;
        });
        QObject::connect(&work, &TScanWork::CodeMarked, &work, [this](quint64 id, const QString &line) {
            ASSERT_TRUE(codeLines.contains(id)) << "a mark for a code never listed";
            lines[codeLines.take(id)] = line;
        });
        QObject::connect(&work, &TScanWork::LengthRejected, &work, [this] { ++rejected; });
    }
    void Reported(const QString &message)
    {
        reports << message;
        if (DuringReport)
            DuringReport();
    }
    QStringList Printed() const { return label.printers->Printed(); }

    TScanLabel label;
    TLabelScanSet &set;
    TScanWork work;
    QStringList lines, reports;
    QHash<quint64, qsizetype> codeLines; // listed codes not yet marked, by their line
    int rejected = 0;
    std::function<void()> DuringReport;
};

const QString kSeparator(49, QLatin1Char('-'));

QString LengthFail()
{
    return TScanWorkTexts::Text(&TScanWorkTexts::msgLengthCheckFail);
}

} // namespace

TEST(ScanWork, LengthCheck)
{
    struct TCase {
        const char *why;
        int len;
        QString code;
        bool accepted;
    };
    const TCase cases[] = {
        {"0 takes any length", 0, QStringLiteral("1234567"), true},
        {"0 takes an empty code", 0, QString(), true},
        {"exactly 8", 8, QStringLiteral("12345678"), true},
        {"one short", 8, QStringLiteral("1234567"), false},
        {"one over", 8, QStringLiteral("123456789"), false},
        {"characters, not bytes", 3, QStringLiteral("条形码"), true},
        {"empty against 1", 1, QString(), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.why);
        TScanRun run;
        run.set.Len = c.len;
        run.work.Start();
        run.work.Submit(c.code);
        EXPECT_EQ(run.Printed(), c.accepted ? QStringList{c.code} : QStringList());
        EXPECT_EQ(run.lines, c.accepted ? QStringList({PrintedLine(c.code), kSeparator}) : QStringList{LengthFail()});
        EXPECT_EQ(run.rejected, c.accepted ? 0 : 1);
        EXPECT_TRUE(run.work.Collected().isEmpty());
    }
}

TEST(ScanWork, BatchOfThreePrintsInScanOrder)
{
    TScanRun run;
    run.set.BatchCnt = 3;
    run.work.Start();
    EXPECT_EQ(run.work.BatchText(), QStringLiteral("0/3"));
    run.work.Submit(QStringLiteral("A1"));
    EXPECT_EQ(run.work.BatchText(), QStringLiteral("1/3"));
    run.work.Submit(QStringLiteral("B2"));
    EXPECT_EQ(run.work.BatchText(), QStringLiteral("2/3"));
    EXPECT_TRUE(run.Printed().isEmpty());
    EXPECT_EQ(run.lines, QStringList({"A1", "B2"})) << "waiting codes are listed as scanned";
    run.work.Submit(QStringLiteral("C3"));
    EXPECT_EQ(run.work.BatchText(), QStringLiteral("0/3"));
    EXPECT_EQ(run.Printed(), QStringList({"A1", "B2", "C3"}));
    EXPECT_EQ(run.lines, QStringList({PrintedLine("A1"), PrintedLine("B2"), PrintedLine("C3"), kSeparator}));
}

TEST(ScanWork, PrefixSuffixAndTheScanLogByteForByte)
{
    TScanRun run;
    const QString log = brxtest::FreshDir(QStringLiteral("scan-log")) + QStringLiteral("/scans.txt");
    // Another program's lines in GBK: kept as they are, no byte-order mark added.
    brxtest::WriteAll(log, QByteArray("\xc9\xa8\xc3\xe8\r\n"));
    run.set.Prefix = QStringLiteral("A-");
    run.set.Suffix = QStringLiteral("-Z");
    run.set.IsSave = 1;
    run.set.FileName = log;
    run.work.Start();
    run.work.Submit(QStringLiteral("123"));
    run.work.Submit(QStringLiteral("条码"));
    EXPECT_EQ(run.Printed(), QStringList({"A-123-Z", "A-条码-Z"}));
    EXPECT_EQ(brxtest::ReadAll(log), QByteArray("\xc9\xa8\xc3\xe8\r\nA-123-Z\r\nA-\xe6\x9d\xa1\xe7\xa0\x81-Z\r\n"));

    // Saving off, or no file: nothing written.
    run.set.IsSave = 0;
    run.work.Submit(QStringLiteral("9"));
    run.set.IsSave = 1;
    run.set.FileName.clear();
    run.work.Submit(QStringLiteral("8"));
    EXPECT_EQ(brxtest::ReadAll(log).count('\n'), 3);
}

// A code that cannot print leaves the batch, marked with the reason; the codes before it
// stay printed, those after it print with the next batch, and none prints twice. The rows
// fail different codes of a batch of three, then scan on.
TEST(ScanWork, ACodeThatCannotPrintLeavesTheBatch)
{
    struct {
        const char *id;
        QSet<int> failing; // the prints that fail, counted from 1
        QStringList printed, waiting, lines;
    } cases[] = {
        {"the middle one: C waits and prints with D and E",
         {2},
         {"A", "C", "D", "E"},
         {"C"},
         {PrintedLine("A"), NotPrintedLine("B", "the queue is stopped"), PrintedLine("C"), PrintedLine("D"),
          PrintedLine("E"), kSeparator, "F"}},
        {"the first one: B and C wait",
         {1},
         {"B", "C", "D"},
         {"B", "C"},
         {NotPrintedLine("A", "the queue is stopped"), PrintedLine("B"), PrintedLine("C"), PrintedLine("D"), kSeparator,
          "E", "F"}},
        {"the last one: nothing waits",
         {3},
         {"A", "B", "D", "E", "F"},
         {},
         {PrintedLine("A"), PrintedLine("B"), NotPrintedLine("C", "the queue is stopped"), PrintedLine("D"),
          PrintedLine("E"), PrintedLine("F"), kSeparator}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TScanRun run;
        const QString log = brxtest::FreshDir(QStringLiteral("scan-refused")) + QStringLiteral("/scans.txt");
        run.set.BatchCnt = 3;
        run.set.IsSave = 1;
        run.set.FileName = log;
        run.label.printers->Failing = c.failing;
        run.work.Start();
        for (const char *code : {"A", "B", "C"})
            run.work.Submit(QString::fromLatin1(code));
        EXPECT_EQ(run.reports, QStringList{"the queue is stopped"});
        EXPECT_EQ(run.work.Collected(), c.waiting) << "what waits for the next print";
        for (const char *code : {"D", "E", "F"})
            run.work.Submit(QString::fromLatin1(code));
        EXPECT_EQ(run.Printed(), c.printed) << "every code printed once, the refused one never";
        EXPECT_EQ(run.lines, c.lines);
        EXPECT_EQ(QString::fromUtf8(brxtest::ReadAll(log)),
                  c.printed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
            << "the scan file holds what printed";
        EXPECT_EQ(run.reports.size(), 1);
    }
}

// A scanner's batch of three whose middle code is no EAN-13, which the label's symbol
// refuses, then more scans. What reached the printer, read back by zxing-cpp as a scanner
// would read the labels: every other code exactly once, the refused one never.
TEST(ScanWork, ACodeTheSymbolRefusesNeverHoldsUpTheOthers)
{
    auto printers = std::make_shared<TRecordingPrintSystem>();
    printers->AddPrinter({QStringLiteral("Office"), {}, 300, true, true});
    TScanRun run(printers, QStringLiteral("Office"));
    TLabelPrint &doc = run.label.doc;
    doc.FItems.clear();
    auto bar = std::make_unique<TLabelBar1D>(&doc);
    bar->SetBarcodeType(bcCodeEAN13);
    bar->SetShowText(false);
    bar->SetLeft(TFixed::FromInt(5));
    bar->SetTop(TFixed::FromInt(3));
    bar->SetRight(TFixed::FromInt(45));
    bar->SetBottom(TFixed::FromInt(20));
    bar->SetText(QStringLiteral("[#%Code%#]"));
    doc.FItems.push_back(std::move(bar));
    run.set.BatchCnt = 3;
    run.work.Start();
    for (const char *code : {"590123412345", "LOT-7", "400638133393", "978020137962", "501234567890"})
        run.work.Submit(QString::fromLatin1(code));

    ASSERT_EQ(run.reports.size(), 1) << run.reports.join(u'\n').toStdString();
    EXPECT_TRUE(run.work.Collected().isEmpty());
    EXPECT_EQ(run.lines, QStringList({PrintedLine("590123412345"), NotPrintedLine("LOT-7", run.reports[0]),
                                      PrintedLine("400638133393"), PrintedLine("978020137962"),
                                      PrintedLine("501234567890"), kSeparator}));
    std::map<std::string, int> read;
    for (const auto &job : printers->Jobs()) {
        for (const QImage &page : job->Pages) {
            ZXing::DecodeHints hints = brxtest::ZxingHardHints();
            hints.setFormats(ZXing::BarcodeFormat::EAN13);
            const ZXing::Result symbol = brxtest::ZxingReadImage(page, hints);
            EXPECT_TRUE(symbol.isValid());
            ++read[symbol.text().substr(0, 12)]; // without its check digit
        }
    }
    const std::map<std::string, int> once = {
        {"590123412345", 1}, {"400638133393", 1}, {"978020137962", 1}, {"501234567890", 1}};
    EXPECT_EQ(read, once);
}

// A job the print system refuses printed nothing: the scan file gets no line for the code
// and the serial number on its label does not move.
TEST(ScanWork, AJobNotPrintedIsNotWrittenAsScanned)
{
    const QString refusal = QStringLiteral("Probe did not accept the job");
    auto printers = std::make_shared<TRecordingPrintSystem>();
    TRecordingPrinter probe;
    probe.Name = QStringLiteral("Probe");
    printers->AddPrinter(probe);
    printers->SetFaults(probe.Name, {0, refusal});
    TScanLabel label(printers);
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("S"));
    TLabelSN *serial = label.doc.AddSN(std::move(sn));
    label.doc.FItems.front()->SetText(QStringLiteral("[#%Code%#] [#&S&#]"));
    TLabelScanSet &set = label.doc.FLabelScanSet;
    const QString log = brxtest::FreshDir(QStringLiteral("scan-refused")) + QStringLiteral("/scans.txt");
    set.IsSave = 1;
    set.FileName = log;
    QStringList reports;
    TScanWork work(set, label.doc, [&reports](const QString &message) { reports << message; });
    work.Start();
    work.Submit(QStringLiteral("A1"));
    EXPECT_EQ(reports, QStringList{refusal});
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_EQ(serial->ValueCur, QStringLiteral("1"));
    EXPECT_EQ(printers->LastJob()->PrintedPages(), 0u);
}

TEST(ScanWork, AFailingScanLogDoesNotReprintEither)
{
    TScanRun run;
    run.set.IsSave = 1;
    run.set.FileName = QStringLiteral("/nonexistent/dir/scans.txt");
    run.work.Start();
    run.work.Submit(QStringLiteral("A"));
    run.work.Submit(QStringLiteral("B"));
    EXPECT_EQ(run.Printed(), QStringList({"A", "B"}));
    EXPECT_EQ(run.reports.size(), 2);
}

TEST(ScanWork, AnUnknownParameterIsReportedWithTheCode)
{
    TScanRun run;
    run.set.ParaName = QStringLiteral("Missing");
    run.work.Start();
    run.work.Submit(QStringLiteral("A"));
    ASSERT_EQ(run.reports.size(), 1);
    EXPECT_TRUE(run.reports[0].contains(QStringLiteral("Missing")));
    EXPECT_EQ(run.lines, QStringList{NotPrintedLine("A", run.reports[0])});
    EXPECT_TRUE(run.Printed().isEmpty());
    run.set.ParaName = QStringLiteral("Code");
    run.work.Submit(QStringLiteral("B"));
    EXPECT_EQ(run.Printed(), QStringList{"B"}) << "A was told as not printed; scanning it again prints it";
}

TEST(ScanWork, CodesArrivingDuringAPrintOrAReportWaitTheirTurn)
{
    TScanRun run;
    QStringList arriving{"B", "C"};
    int depth = 0, deepest = 0;
    // A chunk delivered by an event loop running inside a print.
    run.label.printers->DuringPrint = [&] {
        deepest = std::max(deepest, ++depth);
        if (!arriving.isEmpty())
            run.work.SerialChunk(arriving.takeFirst().toLatin1());
        --depth;
    };
    run.label.printers->Failing = {1};
    // And one delivered while the failure's message box is open.
    run.DuringReport = [&] {
        run.work.SerialChunk("R");
        EXPECT_EQ(run.Printed(), QStringList{}) << "handled inside the report";
    };
    run.work.Start();
    run.work.Submit(QStringLiteral("A"));
    EXPECT_EQ(deepest, 1) << "a print started inside a print";
    // In the order they came: B during A's failed print, R during its report, C during B's
    // print; A, which could not print, left the batch.
    EXPECT_EQ(run.Printed(), QStringList({"B", "R", "C"}));
}

TEST(ScanWork, AHoldQueuesUntilItEnds)
{
    TScanRun run;
    run.work.Start();
    {
        TScanWork::THold hold(run.work);
        run.work.Submit(QStringLiteral("A"));
        run.work.Submit(QStringLiteral("B"));
        EXPECT_TRUE(run.Printed().isEmpty());
    }
    EXPECT_TRUE(run.Printed().isEmpty()) << "handled inside the hold's end";
    EXPECT_TRUE(brxtest::WaitFor([&] { return run.Printed().size() == 2; }));
    EXPECT_EQ(run.Printed(), QStringList({"A", "B"}));
}

TEST(ScanWork, KeyboardAndSerialInput)
{
    TScanRun run;
    run.set.Len = 8;
    run.work.KeyboardLine(QStringLiteral("12345678")); // not working: nothing
    EXPECT_TRUE(run.lines.isEmpty());
    run.work.Start();
    run.work.KeyboardLine(QStringLiteral(" \t\r\n")); // nothing left after trimming
    EXPECT_TRUE(run.lines.isEmpty());
    run.work.KeyboardLine(QStringLiteral(" 12345678\t"));
    run.work.SerialChunk("87654321\r\n"); // a scanner's line end goes before the check
    run.work.SerialChunk("\r\n");         // an empty code still counts
    EXPECT_EQ(run.Printed(), QStringList({"12345678", "87654321"}));
    EXPECT_EQ(run.lines.last(), LengthFail());
}

// A scanner's bytes become text once, for both production modes: by mark, as UTF-8 when
// they are UTF-8, else in the ANSI code page. A chunk holding a byte that is not text there
// prints nothing; the list says why and shows its bytes, and the codes after it print.
TEST(ScanWork, AScanThatIsNotTextPrintsNothingAndIsTold)
{
    const QLocale western(QLocale::English, QLocale::UnitedStates); // ANSI is 1252
    const QLocale china(QLocale::Chinese, QLocale::China);          // ANSI is GBK (936)
    const QString notText = TScanWorkTexts::Text(&TScanWorkTexts::msgScanNotText);
    struct Case {
        const char *id;
        QLocale locale;
        QByteArray chunk;
        QString printed; // else the list line
        QString line;
    };
    // clang-format off
    const Case cases[] = {
        {"UTF-8",                              western, "caf\xC3\xA9\r\n", QStringLiteral("café"), {}},
        {"Latin-1 in the Western page",        western, "caf\xE9\r\n",     QStringLiteral("café"), {}},
        {"a byte the Western page lacks",      western, "A\x81\r\n",       {},
         notText.arg(QStringLiteral("从第 1 字节起不是 CP1252 文本"), QStringLiteral("41 81 0D 0A"))},
        {"GBK in the Chinese page",            china,   "\xCC\xF5\xC2\xEB", QStringLiteral("条码"), {}},
        {"a Latin-1 byte in the Chinese page", china,   "caf\xE9\r\n",     {},
         notText.arg(QStringLiteral("从第 3 字节起不是 CP936 文本"), QStringLiteral("63 61 66 E9 0D 0A"))},
        {"a GBK pair cut",                     china,   "\xCC\xF5\xC2",    {},
         notText.arg(QStringLiteral("从第 2 字节起不是 CP936 文本"), QStringLiteral("CC F5 C2"))},
    };
    // clang-format on
    for (const Case &c : cases) {
        brxtest::TUserLocaleScope locale(c.locale);
        TScanRun run;
        run.work.Start();
        run.work.SerialChunk(c.chunk);
        run.work.SerialChunk("next\r\n");
        if (c.line.isEmpty()) {
            EXPECT_EQ(run.Printed(), QStringList({c.printed, "next"})) << c.id;
        } else {
            EXPECT_EQ(run.Printed(), QStringList{"next"}) << c.id;
            EXPECT_EQ(run.lines.value(0), c.line) << c.id;
            EXPECT_TRUE(run.reports.isEmpty()) << c.id;
        }
    }
}

// No value holds U+0000: the label file would end the parameter's value there, and "B2"
// would print and save for "B2", NUL, "01". Such a chunk prints nothing; the list says where
// the character stands and shows the bytes, and the codes after it print.
TEST(ScanWork, AScanHoldingNulPrintsNothingAndIsTold)
{
    const QString holds = TScanWorkTexts::Text(&TScanWorkTexts::msgScanHoldsNul);
    const struct {
        const char *id;
        QByteArray chunk;
        QString line;
    } cases[] = {
        {"inside the code",
         QByteArray("B2\0"
                    "01\r\n",
                    7),
         holds.arg(QStringLiteral("3"), QStringLiteral("42 32 00 30 31 0D 0A"))},
        {"at its end", QByteArray("X1\0", 3), holds.arg(QStringLiteral("3"), QStringLiteral("58 31 00"))},
        {"as UTF-16", QByteArray("\xFF\xFEX\0\0\0", 6),
         holds.arg(QStringLiteral("2"), QStringLiteral("FF FE 58 00 00 00"))},
    };
    for (const auto &c : cases) {
        TScanRun run;
        run.work.Start();
        run.work.SerialChunk(c.chunk);
        run.work.SerialChunk("next\r\n");
        EXPECT_EQ(run.Printed(), QStringList{"next"}) << c.id;
        EXPECT_EQ(run.lines.value(0), c.line) << c.id;
        EXPECT_EQ(run.work.Collected(), QStringList()) << c.id;
        EXPECT_TRUE(run.reports.isEmpty()) << c.id;
    }
}

TEST(ScanWork, SerialScannerThroughAPty)
{
    brxtest::TPtyPair pty;
    TScanRun run;
    run.set.EnableCom = 1;
    run.set.ComPort = 30;
    run.set.ComBaud = 4;
    run.work.Port().SetDevicePathOverride(pty.PortPath());
    run.work.Start();
    EXPECT_TRUE(run.work.Port().IsOpen());
    std::atomic<int> taken{0};
    QObject::connect(&run.work, &TScanWork::CodeHandled, [&] { ++taken; });
    pty.SendBursts({"X-1\r\n", "X-2\r\n"}, 150ms, [&](int written) { return taken.load() >= written; });
    EXPECT_TRUE(brxtest::WaitFor([&] { return run.Printed().size() == 2; }));
    EXPECT_EQ(run.Printed(), QStringList({"X-1", "X-2"}));
    run.work.Stop();
    EXPECT_FALSE(run.work.Port().IsOpen());
}

TEST(ScanWork, APortThatDoesNotOpenKeepsTheWorkStopped)
{
    TScanRun run;
    run.set.EnableCom = 1;
    run.set.ComPort = 40; // past the table
    EXPECT_THROW(run.work.Start(), EAppError);
    EXPECT_FALSE(run.work.IsWorking());
    run.set.EnableCom = 0; // the keyboard needs no port
    run.work.Start();
    EXPECT_TRUE(run.work.IsWorking());
}
