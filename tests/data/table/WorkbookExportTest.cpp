// What we write is read by other tools (openpyxl for .xlsx, xlrd with formatting for .xls)
// and by our own import.
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Runs the script through /usr/bin/python3 with the path as sys.argv[1] and waits up to 120 s. A
// nonzero exit fails the test with the script's stderr. Standard output is parsed as one JSON
// object; output that is not JSON gives an empty object, so the checks that follow fail.
QJsonObject PythonJson(const char *script, const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// xlrd with formatting_info reads the .xls: sheet names, up to the first 4 rows, the row count,
// the last row's first cell, the heights of rows 0 and 1, the width of column 0, and the styles of
// A1 (header) and A2 (first data row).
const char *kXlrdPy = R"(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = b.sheet_by_index(0)
def xf(r, c):
    x = b.xf_list[s.cell_xf_index(r, c)]
    return {"fill": list(b.colour_map.get(x.background.pattern_colour_index) or []),
            "pattern": x.background.fill_pattern,
            "borders": [x.border.left_line_style, x.border.right_line_style, x.border.top_line_style, x.border.bottom_line_style],
            "h": x.alignment.hor_align, "v": x.alignment.vert_align,
            "font": b.font_list[x.font_index].height}
print(json.dumps({"sheets": b.sheet_names(), "rows": [[s.cell_value(r, c) for c in range(s.ncols)] for r in range(min(s.nrows, 4))],
    "nrows": s.nrows, "last": s.cell_value(s.nrows - 1, 0),
    "h0": s.rowinfo_map[0].height, "h1": s.rowinfo_map[1].height, "w0": s.colinfo_map[0].width,
    "head": xf(0, 0), "data": xf(1, 0)}))
)";

// The same keys from openpyxl for .xlsx, where rows count from 1, so h0 and h1 are rows 1 and 2;
// matching keys let one test body check both formats.
const char *kOpenpyxlPy = R"(
import sys, json, openpyxl
b = openpyxl.load_workbook(sys.argv[1])
s = b.worksheets[0]
def st(c):
    return {"fill": c.fill.fgColor.rgb, "pattern": c.fill.fill_type,
            "borders": [c.border.left.style, c.border.right.style, c.border.top.style, c.border.bottom.style],
            "h": c.alignment.horizontal, "v": c.alignment.vertical, "font": c.font.sz}
print(json.dumps({"sheets": b.sheetnames, "rows": [[c.value for c in r] for r in s.iter_rows(max_row=4)],
    "nrows": s.max_row, "last": s.cell(s.max_row, 1).value,
    "h0": s.row_dimensions[1].height, "h1": s.row_dimensions[2].height, "w0": s.column_dimensions["A"].width,
    "head": st(s["A1"]), "data": st(s["A2"])}))
)";

struct TRecords {
    TRecords()
    {
        DefineRecordFields(t);
        t.Open();
    }
    TRecordTable t;
};

// The exported fields, in column order: print count first, so column 0 shows the print count.
const QStringList kNames = {QStringLiteral("print_cnt"), QStringLiteral("print_time"), QStringLiteral("field1"),
                            QStringLiteral("field2")};

// Field 21 takes i % 3 and field 22 a timestamp on odd rows only. Field 1 holds Chinese text on
// rows 0, 500, 1000 and so on, and field 2 holds the same text on every row.
void Fill(TRecordTable &t, int rows)
{
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.SetInteger(21, i % 3);
        t.SetString(1, i % 500 == 0 ? QStringLiteral("中文 %1").arg(i) : QStringLiteral("value-%1").arg(i));
        t.SetString(2, QStringLiteral("shared"));
        if (i % 2)
            t.SetString(22, QStringLiteral("2025-06-27 10:00:00"));
        t.Post();
    }
}

} // namespace

TEST(WorkbookExport, OtherToolsReadOurWorkbooks)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("export-wb"));
    TRecords r;
    Fill(r.t, 3000); // the .xls string table needs CONTINUE records at this size
    // The two .xls names differ only in case, so the format follows the extension in any case.
    for (const char *name : {"out.xls", "OUT.XLS", "out.xlsx"}) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        // Each export starts from the first record and leaves the cursor on the last one.
        r.t.First();
        ExportExcelFile(path, r.t, kNames);
        EXPECT_EQ(r.t.RecNo(), r.t.RecordCount() - 1) << name;
        const bool xls = QByteArray(name).toLower().endsWith(".xls");
        // An .xls must start with the compound file signature and an .xlsx with the zip "PK".
        ASSERT_EQ(brxtest::ReadAll(path).startsWith(xls ? QByteArray::fromHex("D0CF11E0") : QByteArray("PK")), true)
            << name;

        const QJsonObject o = PythonJson(xls ? kXlrdPy : kOpenpyxlPy, path);
        EXPECT_EQ(o["sheets"].toArray().first().toString(), QStringLiteral("001")) << name;
        // 3001 rows: the header plus the 3000 records.
        EXPECT_EQ(o["nrows"].toInt(), 3001) << name;
        const QJsonArray header = o["rows"].toArray().at(0).toArray();
        EXPECT_EQ(header.at(0).toString(), QStringLiteral("打印次数"));
        EXPECT_EQ(header.at(2).toString(), QStringLiteral("字段1"));
        const QJsonArray row2 = o["rows"].toArray().at(2).toArray();
        // Sheet row 2 is record 1, whose print count is 1 % 3 = 1 and which has a timestamp
        // because 1 is odd. Both are written as text, not as a number or a date. The last row is
        // record 2999, and 2999 % 3 = 2.
        EXPECT_EQ(row2.at(0).toString(), QStringLiteral("1")) << name << ": values as text";
        EXPECT_EQ(row2.at(1).toString(), QStringLiteral("2025-06-27 10:00:00"));
        EXPECT_EQ(row2.at(2).toString(), QStringLiteral("value-1"));
        EXPECT_EQ(o["last"].toString(), QStringLiteral("2")) << name;
        const QJsonObject head = o["head"].toObject(), data = o["data"].toObject();
        if (xls) {
            EXPECT_EQ(o["h0"].toInt(), 765) << name; // twips: 38.25 pt
            // Row heights in .xls are twips (1/20 pt): 375 / 20 = 18.75 pt, the height the .xlsx
            // branch checks directly. The width 10 * 256 is in 1/256 of a character, the font
            // height 200 twips is 10 pt, and the fill 255, 192, 0 is the FFFFC000 expected for
            // .xlsx.
            EXPECT_EQ(o["h1"].toInt(), 375);
            EXPECT_EQ(o["w0"].toInt(), 10 * 256);
            EXPECT_EQ(head["fill"].toArray(), QJsonArray({255, 192, 0}));
            EXPECT_EQ(head["pattern"].toInt(), 1);
            EXPECT_EQ(head["borders"].toArray(), QJsonArray({1, 1, 1, 1}));
            EXPECT_EQ(data["borders"].toArray(), QJsonArray({1, 1, 1, 1}));
            EXPECT_EQ(data["pattern"].toInt(), 0);
            EXPECT_EQ(head["h"].toInt(), 2); // centred
            EXPECT_EQ(head["v"].toInt(), 1);
            EXPECT_EQ(data["h"].toInt(), 2);
            EXPECT_EQ(head["font"].toInt(), 200);
        } else {
            EXPECT_DOUBLE_EQ(o["h0"].toDouble(), 38.25);
            EXPECT_DOUBLE_EQ(o["h1"].toDouble(), 18.75);
            EXPECT_GE(o["w0"].toDouble(), 10.0);
            EXPECT_EQ(head["fill"].toString(), QStringLiteral("FFFFC000"));
            EXPECT_EQ(head["pattern"].toString(), QStringLiteral("solid"));
            const QJsonArray thin = {"thin", "thin", "thin", "thin"};
            EXPECT_EQ(head["borders"].toArray(), thin);
            EXPECT_EQ(data["borders"].toArray(), thin);
            EXPECT_EQ(head["h"].toString(), QStringLiteral("center"));
            EXPECT_EQ(head["v"].toString(), QStringLiteral("center"));
            EXPECT_EQ(data["v"].toString(), QStringLiteral("center"));
            EXPECT_DOUBLE_EQ(head["font"].toDouble(), 10.0);
        }

        // And back through our own import.
        TRecords back;
        // The last argument 1 skips the header row, which is why 3000 records come back, not 3001.
        const TExcelImportResult result = ImportExcelFile(path, back.t, kNames, false, 0, 1);
        EXPECT_EQ(result.Error, QString()) << name;
        ASSERT_EQ(back.t.RecordCount(), 3000) << name;
        // Rows 0 and 500 hold Chinese text; row 1 is odd and has a timestamp, and row 2999 is the
        // last. Fields 1, 2, 21 and 22 are compared as text against the source table.
        for (qsizetype row : {qsizetype(0), qsizetype(1), qsizetype(500), qsizetype(2999)})
            for (int f : {1, 2, 21, 22})
                EXPECT_EQ(back.t.StringAt(row, f), r.t.StringAt(row, f)) << name << " row " << row << " field " << f;
    }
}

TEST(WorkbookExport, TooManyRowsForXlsAreRefusedNotCut)
{
    // 65536 records plus the header make 65537 sheet rows, one more than an .xls sheet holds. The
    // export must throw without touching the file already there.
    const QString path = brxtest::FreshDir(QStringLiteral("export-big")) + QStringLiteral("/big.xls");
    brxtest::WriteAll(path, "the old file");
    TRecords r;
    // Controls stay disabled for the 65536 appends and are enabled again before the export.
    r.t.DisableControls();
    for (int i = 0; i < 65536; ++i) {
        r.t.Append();
        r.t.SetString(1, u"x");
        r.t.Post();
    }
    r.t.EnableControls();
    EXPECT_THROW(ExportExcelFile(path, r.t, {QStringLiteral("field1")}), EAppError);
    EXPECT_EQ(brxtest::ReadAll(path), QByteArray("the old file"));
    // One row fewer fits: 65,535 data rows under the header.
    r.t.Last();
    // Deleting the last record leaves 65535 records, which with the header fill the 65536 rows
    // exactly.
    r.t.Delete();
    ExportExcelFile(path, r.t, {QStringLiteral("field1")});
    TRecords back;
    // The header is skipped, so Appended counts only the 65535 data rows.
    EXPECT_EQ(ImportExcelFile(path, back.t, {QStringLiteral("field1")}, false, 0, 1).Appended, 65535);
}
