// Workbooks made by other programs, imported through the record table window's own command:
// Gnumeric's ssconvert writes .xls and .xlsx from the same sheets, openpyxl writes an .xlsx
// with dates, times, Booleans and formulas it never computed. The sheet is chosen in the
// window's sheet choice; the rows are checked as the record table holds them. A cancelled
// choice and a file that is no workbook leave the rows that were there.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <gtest/gtest.h>

#include "designer/base/SlotGuard.h"
#include "designer/data/table/FmData.h"
#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"
#include "tests/designer/data/table/FmDataWindowTest.h"
#include "tests/support/RecordTableSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs `program` in `folder` and fails the test when it does not finish or exits other than
// normally with code 0; a fatal assertion here returns from Run alone, not from the calling test.
void Run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // Output and errors share one channel, so the failure message's readAll shows both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAll().toStdString();
}

// WriteOnly truncates an existing file, so writing the same path again leaves only the new bytes.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Two sheets named after the CSV files they come from; the second holds the rows.
QString BySsconvert(const QString &folder, const char *ending)
{
    // ssconvert --merge-to makes one sheet per CSV file, named after it, so this one-line file
    // becomes the first sheet, the one the choice must pass over.
    WriteFile(folder + QStringLiteral("/First.csv"), "not,this,sheet\n");
    // With the first line skipped, the header goes, and the row with a blank first column is
    // missing from the expected rows, so five lines become three records.
    WriteFile(folder + QStringLiteral("/Second.csv"), "code,qty,price,when,flag\n"
                                                      "标签A,10,12.50,2024-03-05,TRUE\n"
                                                      ",7,first column blank,,\n"
                                                      "ÄÖ€😀,1234567890123,0.1,2024-03-05 14:30:00,FALSE\n"
                                                      "  spaced  ,-3,1e-7,,\n");
    // ssconvert takes the output format from the file ending, so "xls" and "xlsx" give the two
    // formats from the same sheets.
    const QString book = folder + QStringLiteral("/book.") + QLatin1String(ending);
    Run(QStringLiteral("ssconvert"),
        {QStringLiteral("--merge-to=") + book, QStringLiteral("First.csv"), QStringLiteral("Second.csv")}, folder);
    return book;
}

// Three sheets; the third, with a name in Chinese, holds the rows from B2 on.
QString ByOpenpyxl(const QString &folder, const char *)
{
    const QString book = folder + QStringLiteral("/book.xlsx");
    // ws.append([]) leaves row 1 empty and each row starts with None in column A, so the data
    // begins at B2; openpyxl saves formulas without computed values, so the formula column is
    // expected empty.
    const char *script = R"(import datetime, openpyxl, sys
wb = openpyxl.Workbook()
wb.active.title = 'Notes'
wb.active['A1'] = 'not this sheet'
wb.create_sheet('Empty')
ws = wb.create_sheet('货品')
ws.append([])
rows = [
    [None, 'code', 'qty', 'price', 'day', 'time', 'stamp', 'flag', 'formula'],
    [None, 'P-1', 3, 2.5, datetime.date(2024, 2, 29), datetime.time(8, 5, 0),
     datetime.datetime(2024, 12, 31, 23, 59, 59), True, '=C3*2'],
    [None, None, 1, 'first column blank'],
    [None, ' P-2 ', 0, -0.125, None, None, None, False, '=CONCATENATE("a","b")'],
    [None, '0042', 1e15, 1/3],
]
for row in rows:
    ws.append(row)
wb.save(sys.argv[1])
)";
    // The book's path reaches the script as sys.argv[1].
    Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), book}, folder);
    return book;
}

class WorkbookImport : public TFmDataWindowTest {
protected:
    // The first `fields` fields of every row, a line per row, the values joined by "|".
    std::string Rows(int fields) const
    {
        // Reads each row by index through StringAt, without moving the table's current record.
        QStringList rows;
        for (qsizetype row = 0; row < table.RecordCount(); ++row) {
            QStringList values;
            for (int field = 0; field < fields; ++field)
                values << table.StringAt(row, TdmBar::kField1 + field);
            rows << values.join(u'|');
        }
        return rows.join(u'\n').toStdString();
    }
    // Appends and posts one record whose first field is `value`.
    void Keep(const QString &value)
    {
        table.Append();
        table.SetString(TdmBar::kField1, value);
        table.Post();
    }
};

TEST_F(WorkbookImport, RowsOfWorkbooksMadeByOtherPrograms)
{
    const struct {
        const char *id;
        QString (*make)(const QString &folder, const char *ending);
        const char *ending;
        int sheet;
        QStringList offered;
        int fields;
        const char *rows;
    } cases[] = {
        {"ssconvert .xls",
         BySsconvert,
         "xls",
         2,
         {"First.csv", "Second.csv"},
         5,
         "标签A|10|12.5|2024-03-05|TRUE\n"
         "ÄÖ€😀|1234567890123|0.1|2024-03-05|FALSE\n"
         "spaced|-3|1E-07||"},
        {"ssconvert .xlsx",
         BySsconvert,
         "xlsx",
         2,
         {"First.csv", "Second.csv"},
         5,
         "标签A|10|12.5|2024-03-05|TRUE\n"
         "ÄÖ€😀|1234567890123|0.1|2024-03-05|FALSE\n"
         "spaced|-3|1E-07||"},
        {"openpyxl .xlsx",
         ByOpenpyxl,
         "xlsx",
         3,
         {"Notes", "Empty", "货品"},
         8,
         "P-1|3|2.5|2024-02-29|08:05:00|2024-12-31 23:59:59|TRUE|\n"
         "P-2|0|-0.125||||FALSE|\n"
         "0042|1E+15|0.333333333333333|||||"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // Each case gets its own folder, its spaces turned into dashes, e.g. "ssconvert .xls"
        // gives "workbook-ssconvert-.xls".
        const QString folder =
            brxtest::FreshDir(QStringLiteral("workbook-") + QString::fromLatin1(c.id).replace(u' ', u'-'));
        answers.file = c.make(folder, c.ending);
        answers.sheet = c.sheet;
        answers.sheetsOffered.clear();
        answers.messages.clear();
        // Set before ReadSetting so the window's box shows it; the header row is then skipped.
        document.FdataIgnoreFirsLine1 = true;
        window.ReadSetting();
        // This row is absent from every expected result, which shows that a successful import
        // replaces the rows.
        Keep(QStringLiteral("replaced"));
        window.ActionImportExcelExecute();
        EXPECT_EQ(answers.sheetsOffered, c.offered);
        // A successful import shows no message box.
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join(u'\n').toStdString();
        // The expected text shows how values are held: "12.50" as "12.5", 1e-7 as "1E-07", "
        // spaced  " trimmed, 1e15 as "1E+15", 1/3 to 15 digits, and the .xls date-time with its
        // date only.
        EXPECT_EQ(Rows(c.fields), std::string(c.rows));
        EXPECT_EQ(window.Edit_ImportFileName1->text(), answers.file);
    }
}

TEST_F(WorkbookImport, ACancelledChoiceOrAFileThatCannotBeReadKeepsTheRows)
{
    const QString folder = brxtest::FreshDir(QStringLiteral("workbook-kept"));
    // CSV text under a workbook's name, so reading it as a workbook fails.
    WriteFile(folder + QStringLiteral("/broken.xlsx"), "code,qty\n");
    const struct {
        const char *id;
        void (TFmData::*import)();
        QString file;
        int sheet;
        bool told;
    } cases[] = {
        {"the sheet choice cancelled", &TFmData::ActionImportExcelExecute, BySsconvert(folder, "xlsx"), 0, false},
        {"text named .xlsx", &TFmData::ActionImportExcelExecute, folder + QStringLiteral("/broken.xlsx"), 1, true},
        {"a text file that cannot be read", &TFmData::ActionImportTxtExecute, folder, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        table.EmptyTable();
        Keep(QStringLiteral("kept 1"));
        Keep(QStringLiteral("kept 2"));
        // A name the failed or cancelled import must leave in the field.
        window.Edit_ImportFileName1->setText(QStringLiteral("/earlier/import.csv"));
        answers.file = c.file;
        answers.sheet = c.sheet;
        answers.messages.clear();
        reports.clear();
        RunGuarded([&] { (window.*c.import)(); });
        EXPECT_EQ(Rows(1), "kept 1\nkept 2");
        // Exactly one notice, a message box or a report through the sink, when the case expects
        // the user to be told; none for a cancelled choice.
        EXPECT_EQ(answers.messages.size() + reports.size(), c.told ? 1 : 0);
        EXPECT_EQ(window.Edit_ImportFileName1->text(), QStringLiteral("/earlier/import.csv"));
    }
}

} // namespace
