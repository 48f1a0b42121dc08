/*
 * Tests reading text files into the record table, writing it back out, naming columns by letters,
 * and filling rows from an SQL query. Each test builds a fresh TRecords table with the record
 * fields defined and opened. Rows then flattens chosen fields into "a|b|c" strings, so one list
 * comparison checks values, empty texts and unset fields together. Files go into fresh folders
 * from the test support helpers. A user locale scope fixes which ANSI code page and number format
 * apply while the test runs.
 */
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "data/table/QueryRows.h"
#include "data/table/RecordExport.h"
#include "data/table/RecordImport.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"
#include "platform/CodePage.h"
#include "platform/UserLocale.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserLocaleScope.h"

namespace {

// The default names for imports and also the fields Rows reads unless told otherwise.
const QStringList kFirstThree = {QStringLiteral("field1"), QStringLiteral("field2"), QStringLiteral("field3")};

// A table with the record fields defined and opened, ready for Append.
struct TRecords {
    TRecords()
    {
        DefineRecordFields(t);
        t.Open();
    }
    // A row the table held before an import: "kept" in field1.
    void AddKept()
    {
        t.Append();
        t.SetString(t.FieldIndex(QStringLiteral("field1")), u"kept");
        t.Post();
    }
    TRecordTable t;
};

// Rows of the given fields, each as "a|b|c", unset values as "~".
QStringList Rows(const TRecordTable &t, const QStringList &names = kFirstThree)
{
    QStringList rows;
    for (qsizetype row = 0; row < t.RecordCount(); ++row) {
        QStringList cells;
        for (const QString &name : names) {
            const int f = t.FieldIndex(name);
            // Null is tested before StringAt so an unset value "~" stays apart from an empty text:
            // ",,," gives "||", while "a\tb\t" gives "a|b|~".
            cells << (t.IsNullAt(row, f) ? QStringLiteral("~") : t.StringAt(row, f));
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

TEST(DelimitedLines, SplittingAndSkipping)
{
    const QList<QChar> tab = {QLatin1Char('\t')};
    const QList<QChar> comma = {QLatin1Char(',')};
    struct {
        const char *what;
        QStringList lines;
        int first;
        QList<QChar> separators;
        QStringList expected;
    } cases[] = {
        {"first line index skips whatever the line holds", {"x\ty\tz", "a\tb\tc"}, 1, tab, {"a|b|c"}},
        {"blank and TAB-only lines are skipped", {"   ", "\t\t", "", "a"}, 0, tab, {"a|~|~"}},
        {"three commas give three empty texts", {",,,"}, 0, comma, {"||"}},
        {"empty pieces between separators are kept", {"a\t\tc"}, 0, tab, {"a||c"}},
        {"a separator at the end adds no piece", {"a\tb\t"}, 0, tab, {"a|b|~"}},
        {"pieces are trimmed, the line is split untrimmed", {"  a \t b\x01\t c"}, 0, tab, {"a|b|c"}},
        {"pieces beyond the names are ignored", {"1\t2\t3\t4\t5"}, 0, tab, {"1|2|3"}},
        {"any of several separators splits", {"a;b,c"}, 0, {QLatin1Char(';'), QLatin1Char(',')}, {"a|b|c"}},
        {"a negative first index reads from the start", {"a"}, -3, tab, {"a|~|~"}},
    };
    for (const auto &c : cases) {
        // A fresh table per case, so rows from one case never reach the next.
        TRecords r;
        // Pieces are matched to names by position: extra pieces are dropped, and missing ones
        // leave their fields unset.
        LoadDelimitedLines(c.lines, r.t, kFirstThree, c.first, c.separators);
        EXPECT_EQ(Rows(r.t), c.expected) << c.what;
    }
}

TEST(DelimitedLines, EmptyNamesSkipTheirPiece)
{
    TRecords r;
    // An empty name drops its piece, and "FIELD3" written in capitals still fills field3.
    LoadDelimitedLines({QStringLiteral("a\tb\tc")}, r.t,
                       {QStringLiteral("field1"), QString(), QStringLiteral("FIELD3")}, 0, {QLatin1Char('\t')});
    EXPECT_EQ(Rows(r.t), QStringList({"a|~|c"}));
}

TEST(DelimitedLines, PiecesConvertByFieldKind)
{
    // The German locale makes the comma the decimal separator, so "2,5" reads as 2.5 while "1.5"
    // is not a number.
    brxtest::TUserLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    TRecordTable t;
    t.AddField(QStringLiteral("i"), TFieldKind::Integer);
    t.AddField(QStringLiteral("d"), TFieldKind::Float);
    t.AddField(QStringLiteral("c"), TFieldKind::Currency);
    t.AddField(QStringLiteral("b"), TFieldKind::Boolean);
    t.AddField(QStringLiteral("t"), TFieldKind::DateTime);
    t.Open();
    const QStringList names = {"i", "d", "c", "b", "t"};
    // The integer field takes "True" as 1, "False" as 0 and "$1F" as hex 1F, which is 31; the
    // Boolean field takes "true", "FALSE", "7" and "no" as shown in expected, and an empty piece
    // gives 0.
    const QStringList lines = {
        "True\t2,5\t1,25\ttrue\t2025-06-27",
        "False\tx\t\tFALSE\t2025-06-27 08:09:10",
        "$1F\t1.5\t3\t7\t2025-06-27",
        "abc\t\t\tno\t2025-06-27",
    };
    LoadDelimitedLines(lines, t, names, 0, {QLatin1Char('\t')});
    ASSERT_EQ(t.RecordCount(), 4);
    struct {
        int row;
        QVariant i, d, c;
        bool b;
    } expected[] = {
        {0, 1, 2.5, 1.25, true},
        {1, 0, 0.0, 0.0, false}, // not numbers: 0
        {2, 31, 0.0, 3.0, true}, // "1.5" is not a number with the German separator; 7 is true
        {3, 0, 0.0, 0.0, false},
    };
    // Values are compared after conversion, so a field left unset and one stored as zero both
    // match an expected 0.
    for (const auto &e : expected) {
        EXPECT_EQ(t.ValueAt(e.row, 0).toInt(), e.i.toInt()) << e.row;
        EXPECT_DOUBLE_EQ(t.ValueAt(e.row, 1).toDouble(), e.d.toDouble()) << e.row;
        EXPECT_DOUBLE_EQ(t.ValueAt(e.row, 2).toDouble(), e.c.toDouble()) << e.row;
        EXPECT_EQ(t.ValueAt(e.row, 3).toBool(), e.b) << e.row;
    }
    EXPECT_EQ(t.ValueAt(1, 4).toDateTime(), QDateTime(QDate(2025, 6, 27), QTime(8, 9, 10)));

    // A timestamp that does not read ends the import; the rows before it stay.
    EXPECT_THROW(LoadDelimitedLines({"1\t\t\t\t2025-06-27", "2\t\t\t\t27.06.2025", "3\t\t\t\t2025-06-27"}, t, names, 0,
                                    {QLatin1Char('\t')}),
                 EAppError);
    // Four rows were there; the failing import's first line adds a fifth, and its "27.06.2025"
    // line and the line after are not added. The table is back in Browse with controls enabled, so
    // the failure leaves no open edit and no disabled controls.
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(t.State(), TTableState::Browse);
    EXPECT_FALSE(t.ControlsDisabled());
}

TEST(TextFile, EncodingsFromOtherToolsGiveTheSameRows)
{
    brxtest::TUserLocaleScope china(QLocale(QLocale::Chinese, QLocale::China)); // ANSI is GBK (936) here
    // The lines end in CRLF, LF, a lone CR and CRLF, and all must split the same way. The header
    // line is skipped by first index 1, and the empty third piece of row 2 stays unset ("~").
    const QString text = QStringLiteral("编号\t名称\t备注\r\n1\t苹果 apple\t一\n2\t梨\t\r3\t桃子\t三\r\n");
    const QString dir = brxtest::FreshDir(QStringLiteral("encodings"));
    QByteArray le, be;
    // The UTF-16 bytes are built from each code unit: low byte then high for LE, and the reverse
    // for BE. Each character here is a single unit.
    for (const QChar c : text) {
        le.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
        be.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xFF));
    }
    bool complete = false;
    const QByteArray gbk = CodePageEncode(936, text, &complete);
    // complete must be true, so the GBK file holds the whole text with no substituted characters.
    ASSERT_TRUE(complete);
    // BOM-marked UTF-8 and UTF-16 files, unmarked UTF-8 and bytes in the locale's ANSI code page
    // must all give the same rows, so the import picks the encoding from the bytes.
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"utf8-bom.txt", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf8.txt", text.toUtf8()},
        {"utf16le.txt", QByteArray("\xFF\xFE") + le},
        {"utf16be.txt", QByteArray("\xFE\xFF") + be},
        {"gbk.txt", gbk},
    };
    const QStringList expected = {"1|苹果 apple|一", "2|梨|~", "3|桃子|三"};
    for (const auto &f : files) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(f.name);
        brxtest::WriteAll(path, f.bytes);
        TRecords r;
        ImportTextFile(path, r.t, kFirstThree, {QLatin1Char('\t')}, 1);
        EXPECT_EQ(Rows(r.t), expected) << f.name;
    }
    TRecords r;
    // A path that does not exist throws EAppError rather than importing nothing.
    EXPECT_THROW(ImportTextFile(dir + QStringLiteral("/missing.txt"), r.t, kFirstThree, {QLatin1Char('\t')}, 0),
                 EAppError);
}

// A byte that is not text in the file's encoding is refused with the place it stands, the
// table unchanged: it would go into the table, and the label file, as a replacement character.
TEST(TextFile, BytesThatAreNotTextAreRefusedAndTheRowsKept)
{
    brxtest::TUserLocaleScope china(QLocale(QLocale::Chinese, QLocale::China)); // ANSI is GBK (936) here
    const QString dir = brxtest::FreshDir(QStringLiteral("not-text"));
    const struct {
        const char *id;
        QByteArray bytes;
        // The offset in a detail counts bytes from 0 at the start of the file, mark included: in
        // "a\tcaf\xE9" the byte \xE9 stands at 5, and in the UTF-16 case the lone "b" stands at 6.
        QString detail; // empty: read
    } cases[] = {
        {"a Latin-1 byte, neither UTF-8 nor GBK", "a\tcaf\xE9\r\n", "从第 5 字节起不是 CP936 文本"},
        {"a GBK pair cut at the end", "a\t\xCC\xF5\xCC", "从第 4 字节起不是 CP936 文本"},
        {"a UTF-8 mark, then a stray byte",
         "\xEF\xBB\xBF"
         "a\t\xFF",
         "从第 5 字节起不是 UTF-8 文本"},
        {"UTF-16 cut in half a unit",
         QByteArray("\xFF\xFE"
                    "a\0\t\0b",
                    7),
         "从第 6 字节起不是 UTF-16LE 文本"},
        {"GBK that is no UTF-8", "a\t\xCC\xF5", QString()},
    };
    for (const auto &c : cases) {
        const QString path = dir + QStringLiteral("/rows.txt");
        brxtest::WriteAll(path, c.bytes);
        TRecords r;
        r.AddKept();
        // "\xCC\xF5" is not valid UTF-8, so it is read as GBK and appended after the kept row.
        if (c.detail.isEmpty()) {
            ImportTextFile(path, r.t, kFirstThree, {QLatin1Char('\t')}, 0);
            EXPECT_EQ(Rows(r.t), QStringList({"kept|~|~", "a|条|~"})) << c.id;
            continue;
        }
        try {
            ImportTextFile(path, r.t, kFirstThree, {QLatin1Char('\t')}, 0);
            ADD_FAILURE() << c.id << ": read";
        } catch (const EAppError &e) {
            // The message fits the path and the detail into one fixed template, so the test checks
            // the whole text.
            EXPECT_EQ(e.Message(), QStringLiteral("无法读取“%1”：%2").arg(path, c.detail)) << c.id;
        }
        // A refusal leaves only the kept row, so the check of the whole file comes before any row
        // is appended.
        EXPECT_EQ(Rows(r.t), QStringList({"kept|~|~"})) << c.id;
    }
}

// No value holds U+0000 (a label file would end it there, and the label print "A1-7" for
// "A1-7", NUL, "01"): a piece to store that holds one stops the import naming its line and
// column, before its row is appended. A file in UTF-16 without its mark reads as UTF-8 full of
// NULs: it is told, not imported as single letters.
TEST(TextFile, APieceHoldingNulIsRefusedNamingItsLineAndColumn)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("nul-import"));
    const struct {
        const char *id;
        QByteArray bytes;
        QString refusal; // empty: read
        QStringList rows;
    } cases[] = {
        {"inside a value",
         QByteArray("a\tb\r\nA1-7\0"
                    "01\tc\r\n",
                    16),
         QStringLiteral("第 2 行第 1 列含有字符 U+0000，任何值都不能含有该字符"),
         {"kept|~|~", "a|b|~"}},
        {"at the end of the last column",
         QByteArray("a\tb\tc\0", 7),
         QStringLiteral("第 1 行第 3 列含有字符 U+0000，任何值都不能含有该字符"),
         {"kept|~|~"}},
        {"UTF-16 without its mark",
         QByteArray("a\0\t\0b\0", 6),
         QStringLiteral("第 1 行第 1 列含有字符 U+0000，任何值都不能含有该字符"),
         {"kept|~|~"}},
        {"in a column no field takes", QByteArray("a\tb\tc\td\0", 9), QString(), {"kept|~|~", "a|b|c"}},
    };
    for (const auto &c : cases) {
        const QString path = dir + QStringLiteral("/rows.txt");
        brxtest::WriteAll(path, c.bytes);
        TRecords r;
        r.AddKept();
        // One loop checks both outcomes: a read that succeeds must belong to a case whose expected
        // refusal is empty.
        try {
            ImportTextFile(path, r.t, kFirstThree, {QLatin1Char('\t')}, 0);
            EXPECT_EQ(QString(), c.refusal) << c.id;
        } catch (const EAppError &e) {
            EXPECT_EQ(e.Message(), c.refusal) << c.id;
        }
        EXPECT_EQ(Rows(r.t), c.rows) << c.id;
    }
}

TEST(TextFile, ExportOfAnEmptyTableDeletesTheFile)
{
    const QString path = brxtest::FreshDir(QStringLiteral("export-empty")) + QStringLiteral("/out.txt");
    brxtest::WriteAll(path, "old");
    TRecords r;
    // Exporting a table with no rows removes an existing file instead of keeping old content, and
    // the report counts 0 rows.
    const TTextExportReport report = ExportTextFile(path, r.t, kFirstThree, QLatin1Char('\t'), true);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(report.RowsWritten, 0);
}

TEST(TextFile, ExportReadsBackAsTheSameRowsAndReportsWhatItChanged)
{
    brxtest::TUserLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates)); // ANSI is 1252
    TRecords r;
    const QStringList values[] = {
        {"plain", "café", "x"},
        {"tab\there", "line\r\nbreak", "lone\rcr\nlf"},
        {"中文", "", "end"},
    };
    for (const QStringList &v : values) {
        r.t.Append();
        for (int i = 0; i < 3; ++i)
            r.t.SetString(1 + i, v[i]);
        r.t.Post();
    }
    // The cursor starts on the first record; the export walks every record and leaves the cursor
    // on the last.
    r.t.First();
    const QString path = brxtest::FreshDir(QStringLiteral("export-text")) + QStringLiteral("/out.txt");
    const TTextExportReport report = ExportTextFile(path, r.t, kFirstThree, QLatin1Char('\t'), true);
    EXPECT_EQ(report.RowsWritten, 3);
    // The tab, the CRLF and the lone CR and LF become single spaces on export, as the read-back
    // rows show, and the three values holding them are counted. The four values outside code page
    // 1252 are the three header labels and "中文", written as "?" for each character.
    EXPECT_EQ(report.ValuesWithBreaks, 3);
    EXPECT_EQ(report.ValuesNotInCodePage, 4); // the Chinese header labels and one value
    EXPECT_EQ(r.t.RecNo(), 2);                // left on the last row

    const QByteArray bytes = brxtest::ReadAll(path);
    // The header holds the fields' display labels, not their names. It is compared with
    // CodePageEncode of the same text, so the expected bytes come from the same conversion the
    // export uses.
    EXPECT_TRUE(bytes.startsWith(CodePageEncode(1252, QStringLiteral("字段1\t字段2\t字段3\r\n"))));
    EXPECT_TRUE(bytes.contains("caf\xE9\tx\r\n"));
    EXPECT_TRUE(bytes.endsWith("??\t\tend\r\n"));

    TRecords back;
    ImportTextFile(path, back.t, kFirstThree, {QLatin1Char('\t')}, 1);
    // Reading back with first index 1 skips the header. The empty value comes back as an empty
    // text, not unset.
    EXPECT_EQ(Rows(back.t), QStringList({"plain|café|x", "tab here|line break|lone cr lf", "??||end"}));
}

TEST(TextFile, ColumnLettersGoPastZ)
{
    const struct {
        int column;
        const char *letters;
    } cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    // Columns count from 0 in base 26 with no zero digit: 26 is "AA", 701 is "ZZ" (26 one-letter
    // plus 676 two-letter names end at 701), 702 is "AAA" and 16383 is "XFD".
    for (const auto &c : cases)
        EXPECT_EQ(ColumnLetters(c.column), QLatin1String(c.letters)) << c.column;
}

TEST(QueryRows, NamesAndRowsFromAnSqlQuery)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("query-rows"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("create table t (Code text, Qty integer, Note text)")));
        ASSERT_TRUE(q.exec(QStringLiteral("insert into t values ('A1', 3, null), ('B2', 5, '中文')")));
        ASSERT_TRUE(q.exec(QStringLiteral("select Code, Qty, Note from t order by Code")));
        EXPECT_EQ(QueryFieldNames(q), QStringList({"Code", "Qty", "Note"}));
        TRecords r;
        // The call returns the count of rows appended. The null Note stays unset, and field1,
        // which no column fills, stays "~" in both rows.
        EXPECT_EQ(AppendQueryRows(q, r.t, 3, 2), 2); // into field2 .. field4
        EXPECT_EQ(Rows(r.t, {"field1", "field2", "field3", "field4"}), QStringList({"~|A1|3|~", "~|B2|5|中文"}));
        ASSERT_TRUE(q.exec(QStringLiteral("select Code from t")));
        // The query is re-run with only one column, and with 21 as the last argument the same call
        // throws EAppError.
        EXPECT_THROW(AppendQueryRows(q, r.t, 3, 21), EAppError);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("query-rows"));
}
