#pragma once
// The paper templates of the setup dialog: 39 records, 0 to 26 for every printer, 27 to 38
// for the printer driver named exactly "QuedlinoPrinter".
#include <QString>
#include <QStringList>

struct TPaperTemplate {
    const char16_t *NameCn;
    const char16_t *NameEn;
    qint64 PaperWidth, PaperHeight, Width, Height, Left, Top; // raw fixed-point millimetres
    int ColumnCount, RowCount;
    qint64 ColumnMargin, RowMargin;
    bool AutoWidth, AutoHeight;
};

inline constexpr int kPaperTemplateCount = 39;
inline constexpr int kQuedlinoFirstRecord = 27;

// Record 0 to 38 (clamped).
const TPaperTemplate &PaperTemplate(int record);
bool IsQuedlinoPrinter(const QString &printerName);
// The shown list for a printer: its first record and length.
int FirstTemplateRecord(const QString &printerName);
int TemplateCount(const QString &printerName);
// The shown list's names, Chinese or English (the Chinese words inside the English names in
// the chosen language).
QStringList TemplateNames(const QString &printerName, bool chinese);
