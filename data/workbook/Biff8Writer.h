#pragma once
// Excel 97-2003 workbooks (BIFF8 inside a compound file) with one sheet of text cells, in
// the layout of our exports: header and data row heights, thin borders, the header's fill
// (a palette entry set to FFC000, which the default palette lacks), column widths and a
// shared string table split into CONTINUE records where it outgrows one record.
#include <QByteArray>

#include "data/workbook/SheetExport.h"

constexpr qsizetype kBiff8MaxRows = 65536; // the header included
constexpr int kBiff8MaxColumns = 256;

// Raises EAppError when the sheet has more rows than the format holds or a text longer
// than a cell holds; nothing is cut.
QByteArray BuildBiff8Workbook(const TSheetExport &sheet);
