#include "designer/dialogs/content/FmCodePageSelect.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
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
    // Each column at least as wide as its header; the grid wide enough for all of them.
    const int charWidth = QFontMetrics(grid->font()).averageCharWidth();
    int total = 0;
    for (int column = 0; column < grid->columnCount(); ++column) {
        const int width = std::max(kColumnChars[column] * charWidth, grid->horizontalHeader()->sectionSizeHint(column));
        grid->setColumnWidth(column, width);
        total += width;
    }
    grid->setMinimumWidth(total + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() +
                          (grid->verticalHeader()->isVisible() ? grid->verticalHeader()->sizeHint().width() : 0));
    // The row appended last is the current one when the picker opens.
    if (grid->rowCount() > 0)
        grid->setCurrentCell(grid->rowCount() - 1, 0);
}

void TFmCodePageSelect::UpdateMsg()
{
    const TCodePageSelectTexts t = TCodePageSelectTexts::Current();
    SetTexts(t.Caption, {t.CODE_PAGE, t.SHORT_NAME, t.FULL_NAME}, t.btOK, t.btCancel);
}
