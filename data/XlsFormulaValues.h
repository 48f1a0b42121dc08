#pragma once
// The values Excel 97-2003 files store for formula cells. FreeXL skips FORMULA records, so
// the sheet's stream is walked here for them: numbers, texts (from the STRING record that
// follows), Booleans and error codes, keyed by row and column.
#include <QByteArray>
#include <QHash>
#include <QString>

// The "Workbook" (or "Book") stream of a compound file; empty when there is none. Every
// offset is checked, so damaged files give an empty result rather than a crash.
QByteArray ReadCompoundStream(const QByteArray &file, const QString &name);

// Formula values of the sheet whose BOF record starts at the sheet's position in the
// workbook globals (sheet from 0), as text; key row << 16 | column.
QHash<quint32, QString> ReadXlsFormulaValues(const QByteArray &workbookStream, int sheet);
