#pragma once
// Excel 97-2003 (BIFF8) and Excel 5.0/95 (BIFF5) workbooks, .xls: the "Workbook" (or
// "Book") stream of the compound file, its globals (sheet list, shared strings, number
// formats of the cell styles to tell dates from numbers, the 1900 or 1904 date system,
// the code page of BIFF5 texts) and the cells of one sheet: texts, numbers, Booleans,
// errors and the values stored for formulas. A damaged file raises EAppError; nothing the
// file says is used as a length or an offset before it is checked.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "data/workbook/WorkbookReader.h"

class TBiffRecordReader;

class TXlsReader : public TWorkbookReader {
public:
    // The workbook in a file's bytes (OpenWorkbook reads them). Raises EAppError when they
    // cannot be read as such a workbook; the message names the file `shownName` when one is
    // given (the file the user chose, for a copy read in its place).
    static std::unique_ptr<TXlsReader> FromBytes(const QByteArray &bytes, const QString &shownName = QString());
    ~TXlsReader() override;
    TXlsReader(const TXlsReader &) = delete;
    TXlsReader &operator=(const TXlsReader &) = delete;

    QStringList SheetNames() const override { return FSheetNames; }
    void SelectSheet(int index) override;
    TUsedRange UsedRange() const override { return FRange; }
    QString CellText(int row, int column) const override;

private:
    TXlsReader() = default;
    void Load(const QByteArray &file);
    // Load, its failure naming the file `shownName` (none when empty).
    void LoadNamed(const QByteArray &file, const QString &shownName);
    void ReadGlobals();
    QString NumberText(double value, quint16 xf) const;
    void PutCell(quint16 row, quint16 column, const QString &text);
    // Reads one cell record; true for a formula whose text follows in a STRING record, whose
    // cell is then given.
    bool ReadCell(quint16 type, TBiffRecordReader &record, quint16 *textRow, quint16 *textColumn);

    QByteArray FStream; // the workbook stream
    bool FBiff8 = true;
    int FCodePage = 1252; // of BIFF5 texts
    bool FDate1904 = false;
    QStringList FSheetNames;
    std::vector<qsizetype> FSheetOffsets;
    std::vector<QString> FShared;
    std::vector<TDateStyle> FXfDateStyle; // per cell style index
    QHash<quint32, QString> FCells;       // row << 16 | column
    TUsedRange FRange;
};
