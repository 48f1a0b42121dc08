// Search-and-print's work without widgets: which input is searched when, what the window is
// told (list lines, handled codes, no match, failures), the order of codes that arrive while
// a "no match" box is open, and the serial scanner through a socat pair.
#include <gtest/gtest.h>

#include "data/production/ScanTexts.h"
#include "data/production/SearchWork.h"
#include "engine/binding/LabelBinding.h"
#include "engine/table/DmBar.h"
#include "tests/data/production/PtyPair.h"
#include "tests/data/production/SearchTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserLocaleScope.h"

namespace {

// A search over three keyed records, what it printed and told kept.
struct TSearchRun {
    TSearchRun() : work(doc.FLabelSearchSet, doc, [this](const QString &message) { reports << message; })
    {
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
        brxtest::AddKeyedRows(table, {{"first", "X-1"}, {"second", "ABC123"}, {"third", "B-7"}});
        runs.AddText(doc, QStringLiteral("[#(Field1)#]"));
        doc.FLabelSearchSet.FieldName = QStringLiteral("字段2");
        work.Search().SetPrintSystem(&runs.printers);
        QObject::connect(&work, &TSearchWork::LineAdded, &work, [this](const QString &line) { told << line; });
        QObject::connect(&work, &TSearchWork::CodeHandled, &work, [this] { told << QStringLiteral("handled"); });
        QObject::connect(&work, &TSearchWork::NoMatch, &work, [this](TCodeSource source) {
            told << (source == TCodeSource::Keyboard ? QStringLiteral("no match (keyboard)")
                                                     : QStringLiteral("no match (serial)"));
            if (DuringNoMatch)
                std::exchange(DuringNoMatch, {})();
        });
    }
    QStringList Printed()
    {
        QStringList printed = runs.Labels();
        runs.log.clear();
        return printed;
    }

    TRecordTable table;
    TLabelPrint doc;
    TPrintRuns runs;
    TSearchWork work;
    QStringList told, reports;
    std::function<void()> DuringNoMatch;
};

} // namespace

TEST(SearchWork, WhichInputIsSearchedAndWhatTheWindowIsTold)
{
    struct Case {
        const char *id;
        bool working;
        bool serial;
        QByteArray input;
        QStringList printed, told;
    };
    const QString handled = QStringLiteral("handled");
    // clang-format off
    const Case cases[] = {
        {"typed while stopped",         false, false, "  abc123\t", {"second"}, {handled}},
        {"typed blank",                 true,  false, " \t ",       {},         {}},
        {"typed, no match",             true,  false, "ABC",        {},         {handled, "no match (keyboard)"}},
        {"scanned while stopped",       false, true,  "abc123\r\n", {},         {}},
        {"scanned, listed then found",  true,  true,  "b-7\r\n",    {"third"},  {"b-7"}},
        {"scanned line ends only",      true,  true,  "\r\n",       {},         {}},
        {"scanned, no match",           true,  true,  "nothing",    {},         {"nothing", "no match (serial)"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        TSearchRun run;
        if (c.working)
            run.work.Start();
        if (c.serial)
            run.work.SerialChunk(c.input);
        else
            run.work.KeyboardLine(QString::fromUtf8(c.input));
        EXPECT_EQ(run.Printed(), c.printed) << c.id;
        EXPECT_EQ(run.told, c.told) << c.id;
        EXPECT_TRUE(run.reports.isEmpty()) << c.id;
    }
}

// Search-and-print reads a scanner's bytes as scan-to-print does: a chunk that is not text
// searches nothing and is told in the list, in its turn.
TEST(SearchWork, AScanThatIsNotTextSearchesNothingAndIsTold)
{
    brxtest::TUserLocaleScope china(QLocale(QLocale::Chinese, QLocale::China)); // ANSI is GBK (936)
    TSearchRun run;
    run.work.Start();
    run.work.SerialChunk("b-\xE9\r\n");
    run.work.SerialChunk("b-7\r\n");
    EXPECT_EQ(run.Printed(), QStringList{"third"});
    EXPECT_EQ(run.told,
              QStringList({TScanWorkTexts::Text(&TScanWorkTexts::msgScanNotText)
                               .arg(QStringLiteral("从第 2 字节起不是 CP936 文本"), QStringLiteral("62 2D E9 0D 0A")),
                           QStringLiteral("b-7")}));
    EXPECT_TRUE(run.reports.isEmpty());
    run.work.Stop();
    run.work.SerialChunk("\xFF"); // a chunk on its way after Stop is dropped
    EXPECT_EQ(run.told.size(), 2);
}

// The window's "no match" box runs an event loop in which the scanner goes on: the codes that
// arrive meanwhile wait for it and then print in their order; a code whose search fails is
// reported and the ones after it still print.
TEST(SearchWork, CodesArrivingWhileNoMatchIsToldWaitInOrder)
{
    TSearchRun run;
    run.work.Start();
    QStringList printedDuring;
    run.DuringNoMatch = [&] {
        run.work.SerialChunk("x-1\r\n");
        run.work.KeyboardLine(QStringLiteral("b-7"));
        printedDuring = run.runs.Labels();
    };
    run.work.SerialChunk("missing\r\n");
    EXPECT_TRUE(printedDuring.isEmpty());
    EXPECT_EQ(run.Printed(), QStringList({"first", "third"}));
    EXPECT_EQ(run.told, QStringList({"missing", "no match (serial)", "x-1", "handled"}));

    run.doc.FLabelSearchSet.FieldName = QStringLiteral("Campo2"); // no such field
    run.DuringNoMatch = {};
    run.work.KeyboardLine(QStringLiteral("x-1"));
    EXPECT_EQ(run.reports, QStringList{QStringLiteral("字段Campo2不存在")});
    EXPECT_TRUE(run.Printed().isEmpty());
    {
        // While a window's own box holds the queue, codes only wait.
        const TCodeWork::THold hold(run.work);
        run.doc.FLabelSearchSet.FieldName = QStringLiteral("字段2");
        run.work.KeyboardLine(QStringLiteral("abc123"));
        EXPECT_TRUE(run.Printed().isEmpty());
    }
    EXPECT_TRUE(brxtest::WaitFor([&] { return !run.runs.log.empty(); }));
    EXPECT_EQ(run.Printed(), QStringList{"second"});
}

TEST(SearchWork, TheSerialScannerOpensFromTheSettings)
{
    brxtest::TPtyPair pty;
    TSearchRun run;
    run.doc.FLabelSearchSet.EnableCom = 1;
    run.work.Port().SetDevicePathOverride(pty.PortPath());
    run.work.Start();
    ASSERT_TRUE(run.work.Port().IsOpen());
    pty.Send("abc123\r\n");
    EXPECT_TRUE(brxtest::WaitFor([&] { return !run.runs.log.empty(); }));
    EXPECT_EQ(run.Printed(), QStringList{"second"});
    run.work.Stop();
    EXPECT_FALSE(run.work.Port().IsOpen());
    EXPECT_FALSE(run.work.IsWorking());
    // Without a port that opens, the work does not start.
    run.work.Port().SetDevicePathOverride(QStringLiteral("/nonexistent/tty"));
    EXPECT_ANY_THROW(run.work.Start());
    EXPECT_FALSE(run.work.IsWorking());
}
