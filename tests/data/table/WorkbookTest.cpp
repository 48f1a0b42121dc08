// Workbooks written by other tools are imported, and what we write is read by other tools.
// The other tools are Debian's python3-openpyxl, python3-xlwt and python3-xlrd (run through
// /usr/bin/python3, not whatever python3 comes first on PATH) and gnumeric's ssconvert; the
// workbooks are made at run time.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include "data/table/RecordExport.h"
#include "data/table/RecordImport.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs a Python snippet with arguments; fails the test with its output when it fails.
QByteArray Python(const char *script, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    EXPECT_TRUE(p.waitForFinished(120000));
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    return p.readAllStandardOutput();
}

// The same sheet for every writer: a header at C3, a row whose first column is blank,
// numbers, dates and a Boolean, then enough distinct texts to fill more than one shared
// string record; a second sheet for the sheet choice.
const char *kRowsPy = R"(
import datetime
rows = [["name", "qty", "price", "when", "flag"],
        ["apple", 3, 2.5, datetime.datetime(2025, 6, 27), True],
        [None, 7, 1.0, None, None],
        ["  pear ", 10, 0.125, datetime.datetime(2024, 2, 29, 13, 45, 0), False]]
for i in range(3000):
    rows.append(["s%05d-%s" % (i, "中文" if i % 100 == 0 else "xyz"), i, None, None, None])
)";

const char *kOpenpyxlPy = R"(
import sys, openpyxl
exec(sys.argv[2])
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Data"
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if v is not None:
            ws.cell(row=3 + r, column=3 + c, value=v)
ws.cell(row=4, column=8, value="=D4*2")  # a formula: openpyxl stores no value for it
wb.create_sheet("Other")["A1"] = "other sheet"
wb.save(sys.argv[1])
)";

const char *kXlwtPy = R"(
import sys, xlwt, datetime
exec(sys.argv[2])
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Data")
day = xlwt.easyxf(num_format_str="yyyy-mm-dd")
stamp = xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss")
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if v is None:
            continue
        if isinstance(v, datetime.datetime):
            ws.write(2 + r, 2 + c, v, stamp if v.hour else day)
        else:
            ws.write(2 + r, 2 + c, v)
wb.add_sheet("Other").write(0, 0, "other sheet")
wb.save(sys.argv[1])
)";

const QStringList kNames = {QStringLiteral("field1"), QStringLiteral("field2"), QStringLiteral("field3"),
                            QStringLiteral("field4"), QStringLiteral("field5")};

struct TRecords {
    TRecords()
    {
        DefineRecordFields(t);
        t.Open();
    }
    TRecordTable t;
};

QStringList Rows(const TRecordTable &t, int fields = 5, qsizetype limit = 4)
{
    QStringList rows;
    for (qsizetype row = 0; row < std::min(limit, t.RecordCount()); ++row) {
        QStringList cells;
        for (int f = 1; f <= fields; ++f)
            cells << t.StringAt(row, f);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString MakeWorkbook(const char *script, const QString &name)
{
    const QString path =
        brxtest::FreshDir(QStringLiteral("wb-") + QString(name).replace(QLatin1Char('.'), QLatin1Char('-'))) +
        QLatin1Char('/') + name;
    Python(script, {path, QString::fromUtf8(kRowsPy)});
    return path;
}

// Counts the files the import leaves in the temporary folder.
struct TTempFolder {
    TTempFolder() : saved(qgetenv("TMPDIR")), dir(brxtest::FreshDir(QStringLiteral("tmpdir")))
    {
        qputenv("TMPDIR", dir.toLocal8Bit());
    }
    ~TTempFolder() { qputenv("TMPDIR", saved); }
    qsizetype Count() const { return QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot).size(); }
    QByteArray saved;
    QString dir;
};

} // namespace

TEST(WorkbookImport, WorkbooksOfOtherTools)
{
    const struct {
        const char *script;
        const char *name;
        QStringList firstRows; // after the header row, which the start count skips
    } cases[] = {
        {kOpenpyxlPy,
         "openpyxl.xlsx",
         {"apple|3|2.5|2025-06-27|TRUE", "pear|10|0.125|2024-02-29 13:45:00|FALSE", "s00000-中文|0|||"}},
        {kXlwtPy,
         "xlwt.xls",
         {"apple|3|2.5|2025-06-27|TRUE", "pear|10|0.125|2024-02-29 13:45:00|FALSE", "s00000-中文|0|||"}},
    };
    for (const auto &c : cases) {
        const QString path = MakeWorkbook(c.script, QLatin1String(c.name));
        TTempFolder temp;
        TRecords r;
        QStringList offered;
        TExcelImportHooks hooks;
        hooks.SelectSheet = [&](const QStringList &sheets) {
            offered = sheets;
            return 1;
        };
        QString reported;
        hooks.ReportError = [&](const QString &, const QString &message) { reported = message; };
        const TExcelImportResult result = ImportExcelFile(path, r.t, kNames, true, 1, 1, hooks);
        EXPECT_EQ(reported, QString()) << c.name;
        EXPECT_EQ(offered, QStringList({"Data", "Other"})) << c.name;
        // 3003 rows in the range: the header skipped at the start, the last one at the end,
        // the row with a blank first column skipped.
        EXPECT_EQ(result.Appended, 3000 - 1 + 2) << c.name;
        EXPECT_EQ(Rows(r.t, 5, 3), c.firstRows) << c.name;
        EXPECT_EQ(r.t.StringAt(r.t.RecordCount() - 1, 1), QStringLiteral("s02998-xyz")) << c.name;
        EXPECT_EQ(temp.Count(), 0) << c.name << ": the temporary copy is removed";

        // The second sheet by choice; a cancelled choice adds nothing.
        TRecords other;
        hooks.SelectSheet = [](const QStringList &) { return 2; };
        ImportExcelFile(path, other.t, kNames, true, 0, 0, hooks);
        EXPECT_EQ(Rows(other.t, 1), QStringList({"other sheet"})) << c.name;
        hooks.SelectSheet = [](const QStringList &) { return 0; };
        EXPECT_TRUE(ImportExcelFile(path, other.t, kNames, true, 0, 0, hooks).Cancelled);
        EXPECT_EQ(other.t.RecordCount(), 1);
    }
}

TEST(WorkbookImport, FormulaValuesStoredByGnumeric)
{
    const QString source = MakeWorkbook(kOpenpyxlPy, QStringLiteral("formulas.xlsx"));
    for (const char *target : {"gnumeric.xls", "gnumeric.xlsx"}) {
        const QString path = QFileInfo(source).absolutePath() + QLatin1Char('/') + QLatin1String(target);
        QProcess p;
        p.start(QStringLiteral("ssconvert"), {source, path});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        TRecords r;
        const TExcelImportResult result = ImportExcelFile(path, r.t, kNames + QStringList{"field6"}, false, 0, 1);
        EXPECT_EQ(result.Error, QString()) << target;
        ASSERT_GE(r.t.RecordCount(), 2) << target;
        EXPECT_EQ(r.t.StringAt(0, 1), QStringLiteral("apple")) << target;
        EXPECT_EQ(r.t.StringAt(0, 6), QStringLiteral("6")) << target << ": the formula's computed value";
    }
}

TEST(WorkbookImport, FailuresAreReportedWithTheRowNumber)
{
    TTempFolder temp;
    const QString dir = brxtest::FreshDir(QStringLiteral("wb-bad"));
    brxtest::WriteAll(dir + QStringLiteral("/not.xlsx"), "this is no workbook");
    TRecords r;
    QString caption, message;
    TExcelImportHooks hooks;
    hooks.ReportError = [&](const QString &c, const QString &m) {
        caption = c;
        message = m;
    };
    TExcelImportResult result = ImportExcelFile(dir + QStringLiteral("/not.xlsx"), r.t, kNames, false, 0, 0, hooks);
    EXPECT_EQ(caption, QStringLiteral("导入数据"));
    EXPECT_TRUE(message.endsWith(QLatin1Char('0'))) << message.toStdString();
    EXPECT_EQ(result.ErrorRow, 0);
    EXPECT_EQ(r.t.RecordCount(), 0);

    // A value a field cannot take ends the reading at its row; rows before it stay.
    TRecordTable stamps;
    stamps.AddField(QStringLiteral("name"), TFieldKind::String);
    stamps.AddField(QStringLiteral("when"), TFieldKind::DateTime);
    stamps.Open();
    const QString book = dir + QStringLiteral("/stamps.xlsx");
    Python("import sys, openpyxl\n"
           "wb = openpyxl.Workbook(); ws = wb.active\n"
           "for r in [('a', '2025-06-27'), ('b', ''), ('c', 'not a date'), ('d', '2025-01-01')]: ws.append(r)\n"
           "wb.save(sys.argv[1])\n",
           {book});
    result = ImportExcelFile(book, stamps, {"name", "when"}, false, 0, 0, hooks);
    EXPECT_EQ(result.ErrorRow, 3);
    EXPECT_EQ(stamps.RecordCount(), 2);
    EXPECT_TRUE(stamps.IsNullAt(1, 1)); // an empty cell clears the date
    EXPECT_EQ(stamps.State(), TTableState::Browse);
    EXPECT_TRUE(message.endsWith(QLatin1Char('3'))) << message.toStdString();
    EXPECT_EQ(temp.Count(), 0);
}

// No value holds U+0000 (a label file would end it there): a cell to store that holds one
// fails its row, the report naming the column and the row, and the rows before stay as for
// any failing row. An .xlsx part that spells one is refused whole by the XML reader, naming
// the element and the byte: nothing is imported.
TEST(WorkbookImport, ACellHoldingNulIsRefusedNamingWhere)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("wb-nul"));
    const QString xls = dir + QStringLiteral("/nul.xls");
    Python("import sys, xlwt\n"
           "wb = xlwt.Workbook(); ws = wb.add_sheet('S')\n"
           "for r, row in enumerate([('a', 'x'), ('b', 'A1-7\\x0001'), ('c', 'y')]):\n"
           "    for c, v in enumerate(row): ws.write(r, c, v)\n"
           "wb.save(sys.argv[1])\n",
           {xls});
    const QString xlsx = dir + QStringLiteral("/nul.xlsx");
    Python("import sys, zipfile, openpyxl\n"
           "wb = openpyxl.Workbook(); ws = wb.active\n"
           "ws.append(['a', 'x']); ws.append(['b', 'A1-7 HERE 01'])\n"
           "wb.save(sys.argv[1] + '.tmp')\n"
           "src = zipfile.ZipFile(sys.argv[1] + '.tmp'); out = zipfile.ZipFile(sys.argv[1], 'w')\n"
           "for item in src.infolist():\n"
           "    data = src.read(item.filename)\n"
           "    out.writestr(item, data.replace(b' HERE ', b'&#0;'))\n"
           "out.close()\n",
           {xlsx});
    const struct {
        const char *id;
        QString path;
        QString message; // as reported (the row number after it); for a part, how it starts
        int row;
        QStringList rows;
    } cases[] = {
        {"a cell of an .xls",
         xls,
         QStringLiteral("第 2 列含有字符 U+0000，任何值都不能含有该字符。行号：2"),
         2,
         {"a|x"}},
        {"a string of an .xlsx sheet",
         xlsx,
         QStringLiteral("工作簿部件“xl/worksheets/sheet1.xml”的 XML 格式错误：元素“t”在第 "),
         0,
         {}},
    };
    for (const auto &c : cases) {
        TRecords r;
        QString message;
        TExcelImportHooks hooks;
        hooks.ReportError = [&](const QString &, const QString &m) { message = m; };
        const TExcelImportResult result = ImportExcelFile(c.path, r.t, {"field1", "field2"}, false, 0, 0, hooks);
        EXPECT_EQ(result.ErrorRow, c.row) << c.id;
        if (c.row == 0) {
            EXPECT_TRUE(message.startsWith(c.message) && message.contains(QStringLiteral("字符引用 &#0;")))
                << c.id << ": " << message.toStdString();
        } else {
            EXPECT_EQ(message, c.message) << c.id;
        }
        EXPECT_EQ(Rows(r.t, 2), c.rows) << c.id;
    }
}
