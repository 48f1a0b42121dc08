/*
 * A window for the short-name list, held in a two-column table. SetList binds a caller's list and
 * copies its named items into rows. Add and Edit run one shared editor dialog and write its result
 * into a row, and Delete removes the current row. Nothing reaches the bound list until done, which
 * rebuilds it from the rows and writes the settings. Refresh re-reads the settings and rebinds to
 * their list, so it discards rows not yet closed out.
 */
#include "designer/data/server/FmPathItemList.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "designer/base/DialogRunner.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/server/FmPathItemEdit.h"
#include "designer/data/server/PathItemTexts.h"
#include "engine/foundation/GSet.h"

namespace {

// These are the column indexes shared by the table setup, the row writers and CellText.
enum { colName = 0, colPath = 1 };

// A cell can lack an item; it reads as an empty string.
QString CellText(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

TFmPathItemList::TFmPathItemList(TGSET *settings, QWidget *parent)
    : TQuibForm(parent, TBorderStyle::bsSizeable), FSettings(settings)
{
    auto *layout = new QVBoxLayout(Client());
    auto *bar = new QHBoxLayout;
    ActionAdd = new QAction(this);
    ActionEdit = new QAction(this);
    ActionDel = new QAction(this);
    ActionRefresh = new QAction(this);
    ActionExit = new QAction(this);
    // Each action gets a text-only tool button, and disabling the action also disables its button.
    for (QAction *action : {ActionAdd, ActionEdit, ActionDel, ActionRefresh, ActionExit}) {
        auto *button = new QToolButton(Client());
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(button);
    }
    bar->addStretch();
    layout->addLayout(bar);
    Grid = new QTableWidget(0, 2, Client());
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // There is no in-place editing: every change goes through the editor dialog, which a double
    // click also opens.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(colName, 160);
    layout->addWidget(Grid);

    ConnectGuarded(ActionAdd, &QAction::triggered, this, &TFmPathItemList::ActionAddExecute);
    ConnectGuarded(ActionEdit, &QAction::triggered, this, &TFmPathItemList::ActionEditExecute);
    ConnectGuarded(ActionDel, &QAction::triggered, this, &TFmPathItemList::ActionDelExecute);
    ConnectGuarded(ActionRefresh, &QAction::triggered, this, &TFmPathItemList::ActionRefreshExecute);
    ConnectGuarded(ActionExit, &QAction::triggered, this, &TFmPathItemList::ActionExitExecute);
    ConnectGuarded(Grid, &QTableWidget::currentCellChanged, this, &TFmPathItemList::UpdateActions);
    ConnectGuarded(Grid, &QTableWidget::cellDoubleClicked, this, &TFmPathItemList::ActionEditExecute);
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.45);
    UpdateMsg();
    // The table starts empty, so Edit and Delete begin disabled.
    UpdateActions();
}

TFmPathItemList::~TFmPathItemList() = default;

TGSET *TFmPathItemList::Settings() const
{
    // With no settings given, the program's global settings are used; that may be null too, so
    // every caller checks.
    return FSettings ? FSettings : gSet;
}

TFmPathItemEdit &TFmPathItemList::Editor()
{
    // The editor is created on first use and then reused. UpdateMsg only relays texts to it once
    // it exists, since its own constructor loads them.
    if (!FEditor)
        FEditor = std::make_unique<TFmPathItemEdit>(this);
    return *FEditor;
}

void TFmPathItemList::SetList(QList<TPathItem> *alist)
{
    FList = alist;
    // Old rows are cleared first, so rebinding or Refresh never doubles them.
    Grid->setRowCount(0);
    if (alist) {
        for (const TPathItem &item : *alist) {
            // Items without a name get no row, so done drops them from the list.
            if (item.Name.isEmpty())
                continue;
            const int row = Grid->rowCount();
            Grid->insertRow(row);
            SetRow(row, item.Name, item.Path);
        }
    }
    // The first row becomes current if any exists, otherwise none, and UpdateActions matches Edit
    // and Delete to that.
    Grid->setCurrentCell(Grid->rowCount() > 0 ? 0 : -1, colName);
    UpdateActions();
}

void TFmPathItemList::SetRow(int row, const QString &name, const QString &path)
{
    Grid->setItem(row, colName, new QTableWidgetItem(name));
    Grid->setItem(row, colPath, new QTableWidgetItem(path));
}

void TFmPathItemList::UpdateActions()
{
    // currentRow is -1 when nothing is current.
    const bool current = Grid->currentRow() >= 0 && Grid->currentRow() < Grid->rowCount();
    ActionEdit->setEnabled(current);
    ActionDel->setEnabled(current);
}

void TFmPathItemList::ActionAddExecute()
{
    TFmPathItemEdit &editor = Editor();
    // For a new row the fields start empty and the name can be typed.
    editor.SetRow(QString(), QString(), true);
    if (DialogRunner().Exec(editor) != QDialog::Accepted)
        return;
    const int row = Grid->rowCount();
    Grid->insertRow(row);
    // The row is added even with an empty name; done then leaves it out of the list. Names are not
    // checked for duplicates.
    SetRow(row, editor.Name(), editor.Path());
    // Making the new row current enables Edit and Delete through currentCellChanged.
    Grid->setCurrentCell(row, colName);
}

void TFmPathItemList::ActionEditExecute()
{
    // A double click or a disabled action can still arrive with no valid row.
    const int row = Grid->currentRow();
    if (row < 0 || row >= Grid->rowCount())
        return;
    TFmPathItemEdit &editor = Editor();
    // The name is passed with adding false, so only the path can change, though SetRow rewrites
    // both cells.
    editor.SetRow(CellText(*Grid, row, colName), CellText(*Grid, row, colPath), false);
    if (DialogRunner().Exec(editor) == QDialog::Accepted)
        SetRow(row, editor.Name(), editor.Path());
}

void TFmPathItemList::ActionDelExecute()
{
    const int row = Grid->currentRow();
    if (row >= 0 && row < Grid->rowCount())
        Grid->removeRow(row);
    UpdateActions();
}

void TFmPathItemList::ActionRefreshExecute()
{
    // The bound list becomes the settings' own list, and unsaved rows are lost.
    if (TGSET *settings = Settings()) {
        settings->ReadSetting();
        SetList(&settings->PathItems);
    }
}

void TFmPathItemList::ActionExitExecute()
{
    close();
}

void TFmPathItemList::done(int result)
{
    if (FList) {
        // The list is rebuilt wholly in row order, skipping empty names. For example, three rows
        // with one unnamed give a list of two items.
        FList->clear();
        for (int row = 0; row < Grid->rowCount(); ++row) {
            const QString name = CellText(*Grid, row, colName);
            if (!name.isEmpty())
                FList->append(TPathItem(name, CellText(*Grid, row, colPath)));
        }
    }
    // Reached from Esc and the close box too, which no slot guard covers.
    if (TGSET *settings = Settings())
        RunGuarded([settings] { settings->WriteSetting(); });
    // The base class closes only after the rows are saved.
    TQuibForm::done(result);
}

void TFmPathItemList::UpdateMsg()
{
    const TPathItemListTexts t = TPathItemListTexts::Current();
    setWindowTitle(t.Title);
    ActionAdd->setText(t.ActionAdd);
    ActionEdit->setText(t.ActionEdit);
    ActionDel->setText(t.ActionDel);
    ActionExit->setText(t.ActionExit);
    ActionRefresh->setText(t.ActionRefresh);
    // The header captions follow the column order colName, colPath.
    Grid->setHorizontalHeaderLabels({t.SimpleName, t.FileName});
    if (FEditor)
        FEditor->UpdateMsg();
}
