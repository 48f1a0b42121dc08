/*
 * Shows a one-column table of field names in which OK, Enter (OK is the default button) or a
 * double click accepts. The current row's text is the result. Unless SetNames is called, UpdateMsg
 * fills kFieldCount rows from the language's field stem and a number. SetNames supplies other rows
 * and sets FOwnNames, so a later UpdateMsg leaves them alone. The two free functions build a
 * picker on the stack, may give it names, and run it through RunPicker.
 */
#include "designer/data/production/FmFieldSelect.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "designer/base/DialogRunner.h"
#include "designer/data/production/SearchTexts.h"

namespace {

std::optional<QString> RunPicker(TFmFieldSelect &picker)
{
    // Cancel gives nullopt. Accepting with no current row gives an empty string, not nullopt.
    if (DialogRunner().Exec(picker) != QDialog::Accepted)
        return std::nullopt;
    return picker.FieldName();
}

} // namespace

TFmFieldSelect::TFmFieldSelect(QWidget *parent) : TQuibForm(parent)
{
    setObjectName(QStringLiteral("FmFieldSelect"));
    QWidget *client = Client();
    auto *column = new QVBoxLayout(client);
    grdData = new QTableWidget(client);
    grdData->setColumnCount(1);
    grdData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdData->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdData->setSelectionMode(QAbstractItemView::SingleSelection);
    grdData->verticalHeader()->hide();
    grdData->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(grdData);
    btnOK = new QPushButton(client);
    btnCancel = new QPushButton(client);
    btnOK->setDefault(true);
    btnCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click accepts just as OK does.
    connect(grdData, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.35);
    UpdateMsg();
}

void TFmFieldSelect::UpdateMsg()
{
    const TFmFieldSelectTexts t = TFmFieldSelectTexts::Current();
    setWindowTitle(t.Caption);
    grdData->setHorizontalHeaderLabels({t.FieldName});
    btnOK->setText(t.ActionOK);
    btnCancel->setText(t.ActionCancel);
    // Rows given from outside are not replaced when the language changes.
    if (FOwnNames)
        return;
    QStringList names;
    for (int n = 1; n <= kFieldCount; ++n)
        names << t.Field + QString::number(n);
    SetNames(names);
    // SetNames has just set the flag. Clearing it keeps these generated rows regenerable, so after
    // a language switch they become the new stem plus 1 to 20.
    FOwnNames = false;
}

void TFmFieldSelect::SetNames(const QStringList &names)
{
    FOwnNames = true;
    // The row count follows the list, so an empty list leaves no rows.
    grdData->setRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < grdData->rowCount(); ++row)
        grdData->setItem(row, 0, new QTableWidgetItem(names[row]));
    // Making the first row current lets OK pick it without a click. With no rows there is no
    // current item, and FieldName returns an empty string.
    if (grdData->rowCount() > 0)
        grdData->setCurrentCell(0, 0);
}

QString TFmFieldSelect::FieldName() const
{
    const QTableWidgetItem *item = grdData->currentItem();
    return item ? item->text() : QString();
}

std::optional<QString> SelectDataFieldName(QWidget *parent)
{
    TFmFieldSelect picker(parent);
    return RunPicker(picker);
}

std::optional<QString> SelectFieldNameOf(const QStringList &names, QWidget *parent)
{
    TFmFieldSelect picker(parent);
    picker.SetNames(names);
    return RunPicker(picker);
}
