#pragma once
// Office Open XML workbooks (.xlsx): the sheet list of xl/workbook.xml and its relations,
// the shared strings, the number formats of the cell styles (to tell dates from numbers)
// and the cells of a sheet: shared, inline and formula strings, numbers, Booleans, errors
// and the cached values of formulas. The <dimension> element is not trusted; the used range
// comes from the cells themselves.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "data/workbook/WorkbookReader.h"

class TZipArchive;

class TXlsxReader : public TWorkbookReader {
public:
    // Raises EAppError when the bytes are not a readable workbook.
    explicit TXlsxReader(QByteArray bytes);
    ~TXlsxReader() override;

    QStringList SheetNames() const override { return FSheetNames; }
    void SelectSheet(int index) override;
    TUsedRange UsedRange() const override { return FRange; }
    QString CellText(int row, int column) const override;

private:
    void ReadWorkbook();
    void ReadSharedStrings();
    void ReadStyles();

    std::unique_ptr<TZipArchive> FZip;
    QStringList FSheetNames;
    QStringList FSheetParts;
    std::vector<QString> FShared;
    std::vector<TDateStyle> FXfDateStyle; // per cell style index
    bool FDate1904 = false;
    QHash<quint64, QString> FCells; // row << 32 | column
    TUsedRange FRange;
};
