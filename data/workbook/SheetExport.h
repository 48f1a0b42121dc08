#pragma once
// What the workbook writers are given: one sheet of text cells with a header row, column
// widths in characters, and the row heights and styles every export uses.
#include <QString>
#include <QStringList>
#include <functional>

struct TSheetExport {
    QString SheetName = QStringLiteral("001");
    QStringList Headers;
    QList<int> ColumnWidths; // characters
    qsizetype RowCount = 0;  // data rows below the header
    std::function<QString(qsizetype row, int column)> Cell;
};

// Header row: 38.25 pt high, 10-point font, centred both ways, thin borders in the
// automatic colour, solid fill FFC000. Data rows: 18.75 pt, centred, thin borders.
constexpr double kHeaderRowHeight = 38.25;
constexpr double kDataRowHeight = 18.75;
constexpr int kHeaderFontPoints = 10;
constexpr unsigned kHeaderFill = 0xFFC000;
constexpr int kMaxCellText = 32767; // what a cell of either format can hold
