#pragma once
// Excel 97-2003 and older workbooks (.xls, BIFF5 and BIFF8) read with FreeXL: dates come
// as text already, numbers as numbers; formula values, which FreeXL skips, are read from
// the sheet's FORMULA records.
#include <QHash>
#include <QString>

#include "data/WorkbookReader.h"

class TXlsReader : public TWorkbookReader {
public:
    // Raises EAppError when FreeXL cannot read the file.
    explicit TXlsReader(const QString &fileName);
    ~TXlsReader() override;
    TXlsReader(const TXlsReader &) = delete;
    TXlsReader &operator=(const TXlsReader &) = delete;

    QStringList SheetNames() const override { return FSheetNames; }
    void SelectSheet(int index) override;
    TUsedRange UsedRange() const override { return FRange; }
    QString CellText(int row, int column) const override;

private:
    const void *FHandle = nullptr;
    QStringList FSheetNames;
    unsigned FRows = 0;
    unsigned FColumns = 0;
    TUsedRange FRange;
    QByteArray FStream;                // the workbook stream, for formula values
    QHash<quint32, QString> FFormulas; // row << 16 | column
};
