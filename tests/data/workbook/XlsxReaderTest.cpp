// Row numbers and cell references of an .xlsx sheet that no sheet can hold, in workbooks
// built here part by part: they are refused with the sheet's message, and the numbers are
// never computed past what an int holds.
#include <gtest/gtest.h>

#include "data/workbook/WorkbookTexts.h"
#include "data/workbook/XlsxReader.h"
#include "platform/AppError.h"
#include "tests/support/ZipParts.h"

namespace {

// A workbook of one sheet whose <sheetData> holds `rows`.
QByteArray OneSheetBook(const QByteArray &rows)
{
    return zipparts::WriteZip({
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"S\"/></sheets></workbook>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"},
    });
}

} // namespace

TEST(XlsxReader, RowsAndReferencesNoSheetHoldsAreRefused)
{
    const TWorkbookTexts &texts = TWorkbookTexts::Current();
    struct {
        const char *why;
        const char *rows;
        QString message;
    } cases[] = {
        {"the smallest int as row number", "<row r=\"-2147483648\"><c><v>1</v></c></row>", texts.sMsgRowOutOfRange},
        {"the largest int as row number", "<row r=\"2147483647\"><c><v>1</v></c></row>", texts.sMsgRowOutOfRange},
        {"a row past the last", "<row r=\"1048577\"/>", texts.sMsgRowOutOfRange},
        {"more digits than an int holds", "<row r=\"1\"><c r=\"A99999999999\"><v>1</v></c></row>",
         texts.sMsgBadCellReference.arg(QStringLiteral("A99999999999"))},
        {"more letters than a column has", "<row r=\"1\"><c r=\"ZZZZZZZ1\"><v>1</v></c></row>",
         texts.sMsgBadCellReference.arg(QStringLiteral("ZZZZZZZ1"))},
        {"letters enough to overflow any integer",
         "<row r=\"1\"><c r=\"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ1\"><v>1</v></c></row>",
         texts.sMsgBadCellReference.arg(QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ1"))},
        {"a column past the last", "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>",
         texts.sMsgBadCellReference.arg(QStringLiteral("XFE1"))},
    };
    for (const auto &c : cases) {
        TXlsxReader book(OneSheetBook(c.rows));
        try {
            book.SelectSheet(0);
            ADD_FAILURE() << c.why << ": read";
        } catch (const EAppError &e) {
            EXPECT_EQ(e.Message(), c.message) << c.why;
        }
    }

    // The last cell of a sheet is read.
    TXlsxReader book(OneSheetBook("<row r=\"1048576\"><c r=\"XFD1048576\" t=\"str\"><v>last</v></c></row>"));
    book.SelectSheet(0);
    EXPECT_EQ(book.CellText(1048575, 16383), QStringLiteral("last"));
}

// A part is read as label files are: a byte that is not UTF-8, or a character reference to no
// character, refuses the part with its place instead of putting a replacement character into
// a cell, and so into the record table and the label file.
TEST(XlsxReader, BytesThatAreNoCharactersRefuseThePart)
{
    const QString refused = TWorkbookTexts::Current().sMsgPartNotXml.arg(
        QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("从第 %1 字节起不是 UTF-8 文本"));
    const QByteArray before = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>";
    struct {
        const char *why;
        QByteArray value;
        qsizetype at; // in the value; -1: read
    } cases[] = {
        {"a Latin-1 byte", "caf\xE9", 3},
        {"a sequence cut", "\xE6\x9D", 0},
        {"a reference to half a surrogate pair", "&#xDC00;", 0},
        {"UTF-8", "caf\xC3\xA9", -1},
    };
    for (const auto &c : cases) {
        TXlsxReader book(OneSheetBook("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>" + c.value + "</v></c></row>"));
        if (c.at < 0) {
            book.SelectSheet(0);
            EXPECT_EQ(book.CellText(0, 0), QStringLiteral("café")) << c.why;
            continue;
        }
        try {
            book.SelectSheet(0);
            ADD_FAILURE() << c.why << ": read";
        } catch (const EAppError &e) {
            EXPECT_EQ(e.Message(), refused.arg(before.size() + c.at)) << c.why;
        }
    }
}
