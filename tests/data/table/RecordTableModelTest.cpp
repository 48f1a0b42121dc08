// The grid's view of the record table: positions in the id column, titles, reading without
// moving the current record, and the grid told of changes.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "data/table/RecordTableModel.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"

TEST(RecordTableModel, ShowsPositionsAndValuesWithoutMovingTheCurrentRecord)
{
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    // The ids go in out of order (70, 3, 12), so a column showing positions and one showing stored
    // ids would differ; print count is id % 2, giving 0, 1, 0.
    for (int id : {70, 3, 12}) {
        table.Append();
        table.SetInteger(TdmBar::kId, id);
        table.SetInteger(TdmBar::kPrintCnt, id % 2);
        table.SetString(TdmBar::kField1 + 19, QStringLiteral("v%1").arg(id));
        table.Post();
    }
    // The cursor sits on row 1 and a scroll counter is installed before the model exists, so any
    // read that moved the current record shows up as a changed RecNo or a nonzero count.
    table.MoveTo(1);
    int scrolls = 0;
    table.SetAfterScroll([&scrolls] { ++scrolls; });
    TRecordTableModel model(table);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 23);
    const struct {
        int row, column;
        QVariant shown;
    } cases[] = {
        {0, 0, 1},
        {2, 0, 3}, // the position, not the stored id
        {0, 1, QStringLiteral("0")},
        {1, 1, QStringLiteral("1")},
        {2, 22, QStringLiteral("v12")},
        {1, 2, QString()},
    };
    // Column 0 shows row + 1 (row 2 shows 3, though its stored id is 12). Other cells come back as
    // strings, and an unset field comes back as an empty QString.
    for (const auto &c : cases)
        EXPECT_EQ(model.data(model.index(c.row, c.column)), c.shown) << c.row << "," << c.column;
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(scrolls, 0);

    // Labels set on the table after the model was built still reach headerData, so titles are read
    // from the table on each call.
    table.SetDisplayLabel(TdmBar::kId, QStringLiteral("ID"));
    table.SetDisplayLabel(TdmBar::kField1 + 19, QStringLiteral("Field20"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QStringLiteral("ID"));
    EXPECT_EQ(model.headerData(22, Qt::Horizontal), QStringLiteral("Field20"));

    // The spy is attached after the model exists; EXPECT_GE allows one change to cause several
    // resets, and EmptyTable must bring the count to zero as well.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    table.Append();
    table.Post();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_GE(reset.count(), 1);
    table.EmptyTable();
    EXPECT_EQ(model.rowCount(), 0);
}

// Rows keep one height for speed: a value with line breaks shows its first line, and the
// whole value is there as a tooltip.
TEST(RecordTableModel, AValueWithLineBreaksShowsItsFirstLineAndTheWholeAsATooltip)
{
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    const struct {
        const char *id;
        QString value;
        QString shown;
        // A QVariant rather than a QString, so a one-line value can expect no tooltip at all
        // instead of an empty one.
        QVariant tip;
    } cases[] = {
        {"one line", QStringLiteral("plain"), QStringLiteral("plain"), QVariant()},
        {"LF", QStringLiteral("first\nsecond"), QStringLiteral("first"), QStringLiteral("first\nsecond")},
        {"CR LF", QStringLiteral("a\r\nb\r\nc"), QStringLiteral("a"), QStringLiteral("a\r\nb\r\nc")},
        {"lone CR", QStringLiteral("x\ry"), QStringLiteral("x"), QStringLiteral("x\ry")},
        {"starts with a break", QStringLiteral("\nlater"), QString(), QStringLiteral("\nlater")},
    };
    // One record per case in case order, so model row i holds cases[i].
    for (const auto &c : cases) {
        table.Append();
        table.SetString(TdmBar::kField1, c.value);
        table.Post();
    }
    TRecordTableModel model(table);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const QModelIndex cell = model.index(row, 3); // field1
        // The shown text stops at the first CR or LF, a lone CR included, so "\nlater" shows as an
        // empty string; the tooltip is the whole unchanged value and is present only when a break
        // exists.
        EXPECT_EQ(model.data(cell).toString(), cases[row].shown) << cases[row].id;
        EXPECT_EQ(model.data(cell, Qt::ToolTipRole), cases[row].tip) << cases[row].id;
    }
}
