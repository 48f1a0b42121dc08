#include "designer/dialogs/content/FmCodePageSelect.h"

#include <QFontMetrics>
#include <QTableWidget>

#include "designer/dialogs/content/CodePageRows.h"
#include "designer/dialogs/content/CodePageSelectTexts.h"

namespace {

// Column widths in average characters: identifier, short name, display name.
constexpr int kColumnChars[] = {10, 20, 50};

} // namespace

TFmCodePageSelect::TFmCodePageSelect(QWidget *parent) : TGridPicker(parent)
{
    setObjectName(QStringLiteral("FmCodePageSelect"));
    UpdateMsg();
    std::vector<QStringList> rows;
    for (const TCodePageRow &page : CodePageRows())
        rows.push_back({QString::number(page.CodePage), QLatin1String(page.ShortName), QLatin1String(page.FullName)});
    SetRows(rows);
    const int charWidth = QFontMetrics(grid->font()).averageCharWidth();
    int total = 0;
    for (int column = 0; column < grid->columnCount(); ++column) {
        grid->setColumnWidth(column, kColumnChars[column] * charWidth);
        total += kColumnChars[column] * charWidth;
    }
    resize(std::max(width(), total + 60), height());
    // The row appended last is the current one when the picker opens.
    if (grid->rowCount() > 0)
        grid->setCurrentCell(grid->rowCount() - 1, 0);
}

void TFmCodePageSelect::UpdateMsg()
{
    const TCodePageSelectTexts t = TCodePageSelectTexts::Current();
    SetTexts(t.Caption, {t.CODE_PAGE, t.SHORT_NAME, t.FULL_NAME}, t.btOK, t.btCancel);
}
