/*
 * Implements the shared list window. The constructor lays out a button bar over a row grid and
 * wires the buttons. Each command checks the current row, hands it to the subclass's row hook and
 * then refills the grid. The grid only mirrors RowCount and RowCells, while the rows themselves
 * live in the subclass. An exception from a hook skips the refill that would follow it.
 */
#include "designer/dialogs/RecordListForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/base/SlotGuard.h"
#include "designer/dialogs/DialogParts.h"

TRecordListForm::TRecordListForm(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsSizeable)
{
    CreateControls();
    ConnectEvents();
}

void TRecordListForm::CreateControls()
{
    auto *layout = new QVBoxLayout(Client());
    auto *bar = new QHBoxLayout;
    btnAdd = new QPushButton(Client());
    btnEdit = new QPushButton(Client());
    btnDel = new QPushButton(Client());
    btnExit = new QPushButton(Client());
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnExit->setObjectName(QStringLiteral("btnExit"));
    for (QPushButton *button : {btnAdd, btnEdit, btnDel, btnExit}) {
        // Without this, a focused button would become the dialog's default and be pressed by
        // Enter.
        button->setAutoDefault(false);
        bar->addWidget(button);
    }
    bar->addStretch();
    layout->addLayout(bar);
    grid = NewRowGrid(Client());
    layout->addWidget(grid);
}

void TRecordListForm::ConnectEvents()
{
    ConnectGuarded(btnAdd, &QPushButton::clicked, this, &TRecordListForm::Add);
    ConnectGuarded(btnEdit, &QPushButton::clicked, this, &TRecordListForm::Edit);
    ConnectGuarded(btnDel, &QPushButton::clicked, this, &TRecordListForm::Delete);
    // Close rejects the window without touching the rows or the document.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on any cell edits the current row, through the same guard as the buttons.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { Edit(); }));
}

void TRecordListForm::ApplyTexts(const QString &title, const QStringList &actions, const QStringList &headers)
{
    setWindowTitle(title);
    QPushButton *const buttons[] = {btnAdd, btnEdit, btnDel, btnExit};
    // With fewer than four action texts the later buttons keep their text, and extra texts are
    // ignored.
    for (int i = 0; i < 4 && i < actions.size(); ++i)
        buttons[i]->setText(actions.at(i));
    // Refill writes no cell past the column count, so cells filled while the count is smaller stay
    // empty.
    grid->setColumnCount(int(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
}

int TRecordListForm::CurrentRow() const
{
    const int row = grid->currentRow();
    // After the rows shrink, the grid's current row may be -1 or past the end; both cases give -1.
    return row >= 0 && row < RowCount() ? row : -1;
}

void TRecordListForm::Refill()
{
    // Kept so the cursor stays near where it was.
    const int keep = grid->currentRow();
    grid->setRowCount(RowCount());
    for (int row = 0; row < RowCount(); ++row) {
        const QStringList cells = RowCells(row);
        // Cells beyond the grid's columns are dropped.
        for (int col = 0; col < cells.size() && col < grid->columnCount(); ++col)
            grid->setItem(row, col, new QTableWidgetItem(cells.at(col)));
    }
    grid->resizeColumnsToContents();
    if (RowCount() > 0)
        grid->setCurrentCell(std::clamp(keep, 0, RowCount() - 1), 0);
    // With no rows there is nothing to edit or delete.
    btnEdit->setEnabled(RowCount() > 0);
    btnDel->setEnabled(RowCount() > 0);
}

void TRecordListForm::Add()
{
    // The grid is refilled whether or not the editor was accepted.
    AddRow();
    Refill();
}

void TRecordListForm::Edit()
{
    // Edit does nothing when there is no current row.
    if (CurrentRow() < 0)
        return;
    EditRow(CurrentRow());
    Refill();
}

void TRecordListForm::Delete()
{
    if (CurrentRow() < 0)
        return;
    // A refused delete throws here, so the refill is skipped and the grid keeps the row.
    DeleteRow(CurrentRow());
    Refill();
}
