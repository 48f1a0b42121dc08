#pragma once
// Office Open XML workbooks (.xlsx) with one sheet of text cells, written by libxlsxwriter
// in its constant-memory mode (rows streamed in order, texts inline), so a million rows do
// not need a million shared strings in memory.
#include <QByteArray>

#include "data/workbook/SheetExport.h"

constexpr qsizetype kXlsxMaxRows = 1048576; // the header included
constexpr int kXlsxMaxColumns = 16384;

// The workbook's bytes. Raises EAppError when the sheet has more rows than the format
// holds, or when the library fails.
QByteArray BuildXlsxWorkbook(const TSheetExport &sheet);
