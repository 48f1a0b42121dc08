/*
 * Builds a sizeable form with a row grid above OK and Cancel. SetTexts sets the column count, so
 * it must run before SetRows, which drops any cell past the last column. OK and a double click
 * both run Ok, which copies the current row's key cell into Result and accepts. A label laid over
 * the viewport shows the empty text while there are no rows.
 */
#include "designer/dialogs/content/GridPicker.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "designer/dialogs/DialogParts.h"

TGridPicker::TGridPicker(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsSizeable)
{
    auto *layout = new QVBoxLayout(Client());
    grid = NewRowGrid(Client());
    layout->addWidget(grid);
    // The label lives in the grid's viewport, and a layout there centres it, so it sits over the
    // empty rows area.
    FEmpty = new QLabel(grid->viewport());
    FEmpty->setObjectName(QStringLiteral("NoData"));
    FEmpty->hide();
    (new QVBoxLayout(grid->viewport()))->addWidget(FEmpty, 0, Qt::AlignCenter);
    const TOkCancel buttons = AddOkCancel(layout, this);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnOK, &QPushButton::clicked, this, &TGridPicker::Ok);
    // The row and column this signal sends are dropped; Ok reads the current row instead.
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TGridPicker::Ok);
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.4);
}

void TGridPicker::SetTexts(const QString &caption, const QStringList &headers, const QString &ok, const QString &cancel)
{
    setWindowTitle(caption);
    grid->setColumnCount(int(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    btnOK->setText(ok);
    btnCancel->setText(cancel);
}

void TGridPicker::SetRows(const std::vector<QStringList> &rows, int keyColumn)
{
    FKeyColumn = keyColumn;
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < rows[std::size_t(r)].size() && c < grid->columnCount(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[std::size_t(r)].at(c)));
    }
    grid->resizeColumnsToContents();
    if (!rows.empty())
        grid->setCurrentCell(0, 0);
    ShowEmptyText();
}

void TGridPicker::SetEmptyText(const QString &text)
{
    FEmpty->setText(text);
    ShowEmptyText();
}

void TGridPicker::ShowEmptyText()
{
    FEmpty->setVisible(grid->rowCount() == 0 && !FEmpty->text().isEmpty());
}

void TGridPicker::HideColumn(int column)
{
    grid->setColumnHidden(column, true);
}

void TGridPicker::Ok()
{
    // With no current row, or no item in that row's key column, Result is left empty.
    const QTableWidgetItem *key = grid->currentRow() >= 0 ? grid->item(grid->currentRow(), FKeyColumn) : nullptr;
    Result = key ? key->text() : QString();
    accept();
}
