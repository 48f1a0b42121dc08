// The record table window's commands without the window: clearing by print count, locating
// the first unprinted row, the import kind by ending, and the automatic re-import that swaps
// in a whole read only and stores the file time only then.
#include <QFile>
#include <gtest/gtest.h>

#include "data/table/RecordTableCommands.h"
#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"
#include "tests/support/RecordTableSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// A qrData-like table with one row per print count (nullopt: no count set).
void Fill(TRecordTable &table, const std::vector<std::optional<int>> &counts)
{
    // The table is emptied first, so each case starts with no rows. Field1 "r<i>" names each row
    // by its index, so Firsts shows which rows survived.
    table.EmptyTable();
    for (size_t i = 0; i < counts.size(); ++i) {
        table.Append();
        table.SetString(TdmBar::kField1, QStringLiteral("r%1").arg(i));
        // nullopt leaves the print count unset, which is a different state from a count of 0.
        if (counts[i])
            table.SetInteger(TdmBar::kPrintCnt, *counts[i]);
        table.Post();
    }
}

QStringList Firsts(const TRecordTable &table)
{
    return brxtest::ColumnTexts(table, TdmBar::kField1);
}

class RecordCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineRecordFields(table);
        table.Open();
    }
    TRecordTable table;
};

struct TClearCase {
    const char *id;
    std::vector<std::optional<int>> counts;
    TClearKind kind;
    QStringList left;
};

TEST_F(RecordCommands, ClearByPrintCount)
{
    // 0 or unset counts as unprinted and a positive count as printed. A negative count is in
    // neither group, so for example {-1, unset, 3} cleared as Printed keeps r0 and r1.
    const TClearCase cases[] = {
        {"unprinted of 0, 2, 0", {0, 2, 0}, TClearKind::Unprinted, {"r1"}},
        {"printed of 0, 2, 0", {0, 2, 0}, TClearKind::Printed, {"r0", "r2"}},
        {"no count is unprinted", {std::nullopt, 1}, TClearKind::Unprinted, {"r1"}},
        {"a negative count is neither", {-1, std::nullopt, 3}, TClearKind::Printed, {"r0", "r1"}},
        {"a negative count stays on clearing unprinted", {-1, 0}, TClearKind::Unprinted, {"r0"}},
        {"all", {0, 5}, TClearKind::All, {}},
    };
    for (const TClearCase &c : cases) {
        SCOPED_TRACE(c.id);
        Fill(table, c.counts);
        ClearRecords(table, c.kind);
        EXPECT_EQ(Firsts(table), c.left);
    }
}

TEST_F(RecordCommands, LocateTheFirstUnprinted)
{
    const struct {
        const char *id;
        std::vector<std::optional<int>> counts;
        qsizetype current;
    } cases[] = {
        {"the second row", {1, 0, 0}, 1},
        {"no count is unprinted", {2, std::nullopt}, 1},
        {"every row printed: the last", {1, 3, 2}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        Fill(table, c.counts);
        // Starting from the first row keeps the result independent of where the previous case left
        // the cursor.
        table.First();
        LocateFirstUnprinted(table);
        // RecNo is zero-based here: {1, 0, 0} gives 1, the second row. When no row is unprinted
        // the cursor ends on the last row.
        EXPECT_EQ(table.RecNo(), c.current);
    }
    table.EmptyTable();
    // An empty table has no row to move to, and the call must not throw.
    LocateFirstUnprinted(table); // nothing to find, nothing raised
}

TEST(ImportKind, ByTheEndingInAnyCase)
{
    const struct {
        const char *file;
        TImportKind kind;
    } cases[] = {
        {"/a/b.txt", TImportKind::Text},         {"/a/b.TXT", TImportKind::Text},      {"/a/b.Csv", TImportKind::Csv},
        {"/a/b.xls", TImportKind::Workbook},     {"/a/b.xlsx", TImportKind::Workbook}, {"/a/b", TImportKind::Workbook},
        {"/a.txt/b.dat", TImportKind::Workbook},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ImportKindOf(QString::fromUtf8(c.file)), c.kind) << c.file;
}

class AutoImport : public RecordCommands {
protected:
    void SetUp() override
    {
        RecordCommands::SetUp();
        dir = brxtest::FreshDir(QStringLiteral("auto-import"));
        document.FdataAutoImport1 = true;
        // The header line of each written file is skipped.
        document.FdataIgnoreFirsLine1 = true;
    }
    // Writes the file with a modification time `second` seconds into a fixed day.
    void Write(const QString &name, const QByteArray &bytes, int second)
    {
        QFile file(dir + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush(); // before the time is set, or closing sets it again
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0, second)), QFileDevice::FileModificationTime));
        document.FdataImportFile1 = file.fileName();
    }
    QString dir;
    TLabelPrint document;
    TAutoImport watch;
};

TEST_F(AutoImport, ReimportsWhenTheFileTimeChanges)
{
    Write(QStringLiteral("data.CSV"), "head,er\n\"a,b\",c\n", 1);
    EXPECT_TRUE(watch.Tick(document, table));
    // The header line is dropped and the row is split at every comma, so Field1 is "\"a".
    EXPECT_EQ(Firsts(table), QStringList{QStringLiteral("\"a")}); // quotes do not protect a comma
    EXPECT_FALSE(watch.Tick(document, table)) << "the same time does not import again";

    Write(QStringLiteral("data.CSV"), "head\nx\ny\n", 2);
    EXPECT_TRUE(watch.Tick(document, table));
    EXPECT_EQ(Firsts(table), (QStringList{"x", "y"}));
    EXPECT_EQ(table.RecNo(), 1) << "the label shows the last row read, as after appending";

    Write(QStringLiteral("data.CSV"), "head\nx\ny\n", 3); // only touched
    // The file's bytes are unchanged and only its time moved, yet it is imported again. Emptying
    // the table first shows the two rows come from the file.
    table.EmptyTable();
    EXPECT_TRUE(watch.Tick(document, table));
    EXPECT_EQ(table.RecordCount(), 2);
}

TEST_F(AutoImport, NothingWithoutTheSwitchAFileOrANewTime)
{
    Write(QStringLiteral("data.txt"), "h\nx\n", 1);
    // A stored day number equal to the file's time counts as already imported.
    document.FdataLastModiDate1 = FileDayNumber(QDateTime(QDate(2026, 3, 1), QTime(8, 0, 1)));
    EXPECT_FALSE(watch.Tick(document, table)) << "a document opened with the file's time";
    document.FdataLastModiDate1 = 0;
    document.FdataAutoImport1 = false;
    EXPECT_FALSE(watch.Tick(document, table));
    document.FdataAutoImport1 = true;
    // A missing file gives false without throwing.
    document.FdataImportFile1 = dir + QStringLiteral("/missing.txt");
    EXPECT_FALSE(watch.Tick(document, table));
    // None of the three refused ticks added rows.
    EXPECT_EQ(table.RecordCount(), 0);
}

TEST_F(AutoImport, AFailedReadKeepsTheRowsAndTriesAgainAfterReportingOnce)
{
    Fill(table, {0, 1});
    // The xlsx ending selects the workbook reader, which fails on text and throws EAppError.
    Write(QStringLiteral("book.xlsx"), "this is no workbook", 1);
    EXPECT_THROW(watch.Tick(document, table), EAppError);
    EXPECT_EQ(Firsts(table), (QStringList{"r0", "r1"})) << "the rows before stay";
    EXPECT_EQ(document.FdataLastModiDate1, 0) << "the time is stored only after a whole read";
    // A second tick on the same failed file neither throws nor imports, so the watch remembers the
    // failure until the file's time changes.
    EXPECT_FALSE(watch.Tick(document, table)) << "reported once";

    Write(QStringLiteral("data.txt"), "h\tx\nv\tw\n", 2);
    // The new file is tab-separated text. After the header is skipped, "v" is the only row.
    EXPECT_TRUE(watch.Tick(document, table));
    EXPECT_EQ(Firsts(table), QStringList{QStringLiteral("v")});
}

TEST(FileDayNumber, CountsFromTheLastDayOf1899)
{
    // Whole days are counted from the starting day plus the fraction of the day: noon adds 0.5 and
    // six in the morning adds 0.25.
    EXPECT_DOUBLE_EQ(FileDayNumber(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), 1.5);
    EXPECT_DOUBLE_EQ(FileDayNumber(QDateTime(QDate(2026, 3, 1), QTime(6, 0))), 46082.25);
}

} // namespace
