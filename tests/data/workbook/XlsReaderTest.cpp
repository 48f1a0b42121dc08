// Record-level cases of the .xls reader, on workbook streams built here record by record:
// shared strings split over CONTINUE records, RK and MULRK numbers, dates in both date
// systems, Booleans, errors and formula values, BIFF5 texts in a code page, and damaged
// files, which must raise EAppError rather than read out of bounds.
#include <QtEndian>
#include <bit>
#include <gtest/gtest.h>
#include <vector>

#include "data/workbook/CompoundFile.h"
#include "data/workbook/WorkbookReader.h"
#include "data/workbook/XlsReader.h"
#include "platform/AppError.h"
#include "platform/CodePage.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

QByteArray U16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

QByteArray U32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray F64(double v)
{
    char b[8];
    qToLittleEndian(std::bit_cast<quint64>(v), b);
    return QByteArray(b, 8);
}

QByteArray Record(quint16 type, const QByteArray &data)
{
    return U16(type) + U16(static_cast<quint16>(data.size())) + data;
}

QByteArray Utf16(const QString &s)
{
    QByteArray out;
    for (QChar c : s)
        out += U16(c.unicode());
    return out;
}

// A BIFF8 string with a 16-bit length (LABEL, STRING, FORMAT), narrow when it can be.
QByteArray Text16(const QString &s)
{
    const bool wide = std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 0xFF; });
    return U16(static_cast<quint16>(s.size())) + QByteArray(1, wide ? 1 : 0) + (wide ? Utf16(s) : s.toLatin1());
}

QByteArray Cell(quint16 row, quint16 column, quint16 xf)
{
    return U16(row) + U16(column) + U16(xf);
}

constexpr quint16 rBOF = 0x0809, rEOF = 0x000A, rBOUNDSHEET = 0x0085, rSST = 0x00FC, rCONTINUE = 0x003C,
                  rLABELSST = 0x00FD, rNUMBER = 0x0203, rRK = 0x027E, rMULRK = 0x00BD, rBOOLERR = 0x0205,
                  rFORMULA = 0x0006, rSTRING = 0x0207, rXF = 0x00E0, rFORMAT = 0x041E, rDATEMODE = 0x0022,
                  rLABEL = 0x0204, rBLANK = 0x0201, rCODEPAGE = 0x0042, rFILEPASS = 0x002F;

// A workbook stream: the globals (BOF, `globals`, one BOUNDSHEET per sheet, EOF) and each
// sheet's records between its BOF and EOF. `offsetShift` moves the sheets' recorded
// positions, to damage them. A filler record keeps the stream longer than the compound
// file's small-stream limit, below which it would be padded with zeros, and a stream cut
// short would not end where the case wants it to.
QByteArray Workbook(const QByteArray &globals, const std::vector<QByteArray> &sheets, quint16 version = 0x0600,
                    qint64 offsetShift = 0)
{
    auto sheetName = [&](size_t i) {
        const QByteArray name = "Sheet" + QByteArray::number(static_cast<int>(i + 1));
        return QByteArray(1, static_cast<char>(name.size())) + (version == 0x0600 ? QByteArray(1, 0) : QByteArray()) +
               name;
    };
    auto build = [&](const std::vector<quint32> &offsets) {
        QByteArray out = Record(rBOF, U16(version) + U16(0x0005) + QByteArray(version == 0x0600 ? 12 : 4, 0));
        out += Record(0x005C, QByteArray(4200, ' ')) + globals;
        for (size_t i = 0; i < sheets.size(); ++i)
            out += Record(rBOUNDSHEET, U32(offsets[i]) + QByteArray(2, 0) + sheetName(i));
        return out + Record(rEOF, {});
    };
    std::vector<quint32> offsets(sheets.size(), 0);
    qint64 at = build(offsets).size();
    std::vector<QByteArray> bodies;
    for (size_t i = 0; i < sheets.size(); ++i) {
        offsets[i] = static_cast<quint32>(at + offsetShift);
        bodies.push_back(Record(rBOF, U16(version) + U16(0x0010) + QByteArray(version == 0x0600 ? 12 : 4, 0)) +
                         sheets[i] + Record(rEOF, {}));
        at += bodies.back().size();
    }
    QByteArray out = build(offsets);
    for (const QByteArray &b : bodies)
        out += b;
    return out;
}

std::unique_ptr<TXlsReader> Open(const QByteArray &stream, const QString &streamName = QStringLiteral("Workbook"))
{
    return TXlsReader::FromBytes(BuildCompoundFile(streamName, stream));
}

// Rows of the first sheet's used range, cells joined by '|'.
QStringList Rows(TXlsReader &book, int sheet = 0)
{
    book.SelectSheet(sheet);
    const TUsedRange r = book.UsedRange();
    QStringList rows;
    for (int row = r.FirstRow; row < r.FirstRow + r.RowCount; ++row) {
        QStringList cells;
        for (int col = r.FirstColumn; col < r.FirstColumn + r.ColumnCount; ++col)
            cells << book.CellText(row, col);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The message a stream raises when opened and its first sheet read; empty when it reads.
QString ErrorOf(const QByteArray &stream)
{
    try {
        const std::unique_ptr<TXlsReader> book = Open(stream);
        for (int s = 0; s < book->SheetNames().size(); ++s)
            Rows(*book, s);
    } catch (const EAppError &e) {
        return e.Message().isEmpty() ? QStringLiteral("(empty message)") : e.Message();
    }
    return {};
}

double RkDouble(quint32 rk)
{
    return std::bit_cast<double>(static_cast<quint64>(rk & 0xFFFFFFFC) << 32);
}

} // namespace

TEST(XlsReader, SharedStringsSplitOverContinueRecords)
{
    // "abcdef" starts narrow and goes on wide after the break, with a new flags byte; "rich"
    // has two formatting runs and phonetic data that run on into the next CONTINUE without
    // one; "中文" starts right at a CONTINUE boundary (no flags byte before its header).
    const QByteArray sst = Record(rSST, U32(4) + U32(4) + U16(6) + QByteArray(1, 0) + "abc") +
                           Record(rCONTINUE, QByteArray(1, 1) + Utf16(QStringLiteral("def")) + U16(4) +
                                                 QByteArray(1, 0x0C) + U16(2) + U32(6) + "rich" + QByteArray(5, 'r')) +
                           Record(rCONTINUE, QByteArray(3, 'r') + QByteArray(6, 'x')) +
                           Record(rCONTINUE, Text16(QStringLiteral("中文")) + U16(0) + QByteArray(1, 0));
    QByteArray cells;
    for (quint16 i = 0; i < 4; ++i)
        cells += Record(rLABELSST, Cell(i, 0, 0) + U32(i));
    const auto book = Open(Workbook(sst, {cells}));
    EXPECT_EQ(Rows(*book), QStringList({"abcdef", "rich", "中文"}));
    EXPECT_EQ(book->UsedRange().RowCount, 3) << "the empty fourth string adds no row";
}

TEST(XlsReader, NumbersFromRkMulrkAndNumberRecords)
{
    const struct {
        quint32 rk;
        const char *text;
    } rks[] = {
        {(3u << 2) | 2, "3"},        {(static_cast<quint32>(-5) << 2) | 2, "-5"},
        {(1234u << 2) | 3, "12.34"}, {0x40040000, "2.5"}, // 2.5 as the top of a double
        {0x3FF80000 | 1, "0.015"},                        // 1.5 / 100
    };
    QByteArray cells;
    quint16 row = 0;
    for (const auto &c : rks)
        cells += Record(rRK, Cell(row++, 1, 0) + U32(c.rk));
    // Three consecutive columns in one MULRK, the middle one styled as a date.
    cells += Record(rMULRK, U16(row) + U16(1) + U16(0) + U32((7u << 2) | 2) + U16(1) + U32((45835u << 2) | 2) + U16(0) +
                                U32(0x40040000) + U16(3));
    cells += Record(rNUMBER, Cell(++row, 1, 0) + F64(0.125));
    cells += Record(rBLANK, Cell(row + 5, 9, 0)); // formatted but empty: outside the used range
    const QByteArray globals = Record(rXF, U16(0) + U16(0) + QByteArray(16, 0)) +
                               Record(rXF, U16(0) + U16(14) + QByteArray(16, 0)); // style 1: a date
    const auto book = Open(Workbook(globals, {cells}));
    EXPECT_EQ(Rows(*book), QStringList({"3||", "-5||", "12.34||", "2.5||", "0.015||", "7|2025-06-27|2.5", "0.125||"}));
    EXPECT_EQ(book->UsedRange().FirstColumn, 1);
    EXPECT_DOUBLE_EQ(RkDouble(0x40040000), 2.5); // the table's own premise
}

TEST(XlsReader, DatesInBothDateSystems)
{
    const struct {
        bool date1904;
        quint16 format; // 164: the custom format below
        double serial;
        const char *text;
    } cases[] = {
        {false, 14, 45835, "2025-06-27"},
        {true, 14, 45835 - 1462, "2025-06-27"},
        {true, 14, 0, "1904-01-01"},
        {false, 22, 45351.5729166667, "2024-02-29 13:45:00"},
        {true, 164, 45835 - 1462 + 0.5, "2025-06-27 12:00:00"},
        {true, 164, 45835 - 1462, "2025-06-27"}, // no time of day to show
        {false, 20, 0.75, "18:00:00"},
        {false, 2, 45835, "45835"}, // "0.00" is no date format
    };
    for (const auto &c : cases) {
        QByteArray globals = Record(rDATEMODE, U16(c.date1904 ? 1 : 0)) +
                             Record(rFORMAT, U16(164) + Text16(QStringLiteral("yyyy\\-mm\\-dd\\ hh:mm;@"))) +
                             Record(rXF, U16(0) + U16(c.format) + QByteArray(16, 0));
        const auto book = Open(Workbook(globals, {Record(rNUMBER, Cell(0, 0, 0) + F64(c.serial))}));
        EXPECT_EQ(Rows(*book), QStringList({c.text})) << c.serial << " format " << c.format;
    }
}

TEST(XlsReader, BooleansErrorsAndFormulaValues)
{
    auto formula = [](quint16 row, const QByteArray &value) {
        return Record(rFORMULA, Cell(row, 0, 0) + value + U16(0) + U32(0) + U16(3) + QByteArray(3, 0));
    };
    auto special = [](quint8 kind, quint8 value) {
        return QByteArray(1, static_cast<char>(kind)) + QByteArray(1, 0) + QByteArray(1, static_cast<char>(value)) +
               QByteArray(3, 0) + U16(0xFFFF);
    };
    // An embedded chart is a substream of its own; its cached numbers are not cells.
    const QByteArray chart = Record(rBOF, U16(0x0600) + U16(0x0020) + QByteArray(12, 0)) +
                             Record(rNUMBER, Cell(20, 0, 0) + F64(99)) + Record(rEOF, {});
    const QByteArray cells =
        Record(rBOOLERR, Cell(0, 0, 0) + QByteArray(1, 1) + QByteArray(1, 0)) +
        Record(rBOOLERR, Cell(1, 0, 0) + QByteArray(1, 0x07) + QByteArray(1, 1)) + formula(2, F64(6)) +
        formula(3, special(0, 0)) + Record(0x04BC, QByteArray(10, 0)) + // a shared formula between
        Record(rSTRING, U16(11) + QByteArray(1, 0) + "long t") + Record(rCONTINUE, QByteArray(1, 1) + Utf16("ext 中")) +
        formula(4, special(1, 1)) + formula(5, special(2, 0x2A)) + formula(6, special(3, 0)) +
        Record(rSTRING, Text16(QStringLiteral("stray"))) + // no text formula before it
        chart + Record(rLABEL, Cell(7, 0, 0) + Text16(QStringLiteral("label")));
    const auto book = Open(Workbook({}, {cells}));
    EXPECT_EQ(Rows(*book), QStringList({"TRUE", "#DIV/0!", "6", "long text 中", "TRUE", "#N/A", "", "label"}));
}

TEST(XlsReader, Biff5TextsInTheWorkbookCodePage)
{
    const QByteArray chinese = CodePageEncode(936, QStringLiteral("中文"));
    const QByteArray cells = Record(rLABEL, Cell(0, 0, 0) + U16(static_cast<quint16>(chinese.size())) + chinese) +
                             Record(rRK, Cell(0, 1, 0) + U32((42u << 2) | 2));
    const auto book = Open(Workbook(Record(rCODEPAGE, U16(936)), {cells, {}}, 0x0500), QStringLiteral("Book"));
    EXPECT_EQ(book->SheetNames(), QStringList({"Sheet1", "Sheet2"}));
    EXPECT_EQ(Rows(*book), QStringList({"中文|42"}));
    EXPECT_EQ(Rows(*book, 1), QStringList());
}

TEST(XlsReader, DamagedWorkbooksRaiseErrors)
{
    // The cases name what went wrong in the English words of the delivered language file.
    const brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    const QByteArray label = Record(rLABELSST, Cell(0, 0, 0) + U32(0));
    const QByteArray sst = Record(rSST, U32(1) + U32(1) + Text16(QStringLiteral("ok")));
    const QByteArray good = Workbook(sst, {label});
    const struct {
        const char *what;
        QByteArray stream;
        const char *message; // a part of it; empty when the stream reads
    } cases[] = {
        {"intact", good, ""},
        {"shared string cut short",
         Workbook(Record(rSST, U32(1) + U32(1) + U16(10) + QByteArray(1, 0) + "abc"), {label}), "damaged"},
        {"fewer shared strings than counted, none missing",
         Workbook(Record(rSST, U32(9) + U32(9) + Text16(QStringLiteral("ok"))), {label}), ""},
        {"a cell refers past the shared strings", Workbook(sst, {Record(rLABELSST, Cell(0, 0, 0) + U32(1))}),
         "shared string that does not exist"},
        {"CONTINUE past the end", good.left(good.indexOf(Record(rEOF, {}))) + sst + U16(rCONTINUE) + U16(500) + "x",
         "damaged"},
        {"huge label length", Workbook({}, {Record(rLABEL, Cell(0, 0, 0) + U16(0xFFFF) + QByteArray(1, 1) + "ab")}),
         "damaged"},
        {"huge phonetic length",
         Workbook(Record(rSST, U32(1) + U32(1) + U16(1) + QByteArray(1, 4) + U32(0x7FFFFFFF) + "a"), {label}),
         "damaged"},
        {"sheet outside the stream", Workbook(sst, {label}, 0x0600, 1 << 20), "damaged"},
        {"sheet offset not at its start", Workbook(sst, {label}, 0x0600, 4), "not where the workbook says"},
        {"record past the end", good.left(good.size() - 6), "past the end"},
        {"no end to the sheet", good.left(good.size() - 4), "damaged"},
        {"no end to the globals", Record(rBOF, U16(0x0600) + U16(5) + QByteArray(12, 0)), "damaged"},
        {"MULRK of a bad length", Workbook({}, {Record(rMULRK, U16(0) + U16(0) + U16(0) + U32(2) + U16(0) + "z")}),
         "damaged"},
        {"cell beyond column IV", Workbook({}, {Record(rNUMBER, Cell(0, 256, 0) + F64(1))}), "damaged"},
        {"short cell record", Workbook({}, {Record(rNUMBER, Cell(0, 0, 0) + "abc")}), "damaged"},
        {"BIFF5 text with a byte its code page lacks",
         Workbook(Record(rCODEPAGE, U16(936)), {Record(rLABEL, Cell(0, 0, 0) + U16(3) + "a\xFF\xFF")}, 0x0500),
         "Not CP936 text from byte 1 on"},
        {"BIFF4 workbook", Workbook({}, {}, 0x0400), "Excel 5.0"},
        {"no BOF first", Record(rEOF, {}), "Excel 5.0"},
        {"encrypted", Workbook(Record(rFILEPASS, QByteArray(54, 0)), {}), "password"},
    };
    for (const auto &c : cases) {
        const QString error = ErrorOf(c.stream);
        if (*c.message)
            EXPECT_TRUE(error.contains(QLatin1String(c.message))) << c.what << ": " << error.toStdString();
        else
            EXPECT_EQ(error, QString()) << c.what;
    }
}

TEST(XlsReader, FilesThatAreNoWorkbooksNameTheFile)
{
    // The cases name what went wrong in the English words of the delivered language file.
    const brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    const QString path = brxtest::FreshDir(QStringLiteral("xls-bad")) + QStringLiteral("/other.xls");
    brxtest::WriteAll(path, BuildCompoundFile(QStringLiteral("Other"), "not a workbook"));
    try {
        OpenWorkbook(path);
        ADD_FAILURE() << "a compound file without a workbook stream was read";
    } catch (const EAppError &e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QLatin1String("no workbook stream"))) << e.Message().toStdString();
    }
    // Opened as any workbook (a copy read in place of the file the user chose): the message
    // names the file the user chose.
    const QString chosen = QStringLiteral("chosen.xls");
    try {
        OpenWorkbook(path, chosen);
        ADD_FAILURE() << "a compound file without a workbook stream was opened";
    } catch (const EAppError &e) {
        EXPECT_TRUE(e.Message().contains(chosen)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QLatin1String("no workbook stream"))) << e.Message().toStdString();
    }
}
