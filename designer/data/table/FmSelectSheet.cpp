/*
 * Shows a workbook's sheet names in a list and turns the chosen row into a sheet number counted
 * from 1. OK or a double-click on a name accepts, Cancel rejects, and SelectSheet builds, runs and
 * reads the dialog in one call.
 */
#include "designer/data/table/FmSelectSheet.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "designer/base/DialogRunner.h"
#include "designer/data/table/FmDataTexts.h"

TFmSelectSheet::TFmSelectSheet(const QStringList &sheetNames, QWidget *parent)
    : TQuibForm(parent, TBorderStyle::bsDialog)
{
    auto *column = new QVBoxLayout(Client());
    lstSheets = new QListWidget(Client());
    lstSheets->addItems(sheetNames);
    // The first sheet starts chosen so OK alone takes sheet 1; with no names nothing is chosen.
    lstSheets->setCurrentRow(sheetNames.isEmpty() ? -1 : 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Client());
    column->addWidget(lstSheets);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstSheets, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    setWindowTitle(TFmDataTexts::Text(&TFmDataTexts::SelectSheet));
}

int TFmSelectSheet::SheetNumber() const
{
    // currentRow is -1 with no row chosen, giving 0; row 2 gives sheet 3.
    return lstSheets->currentRow() + 1;
}

int TFmSelectSheet::SelectSheet(const QStringList &sheetNames, QWidget *parent)
{
    TFmSelectSheet dialog(sheetNames, parent);
    // A cancel and an empty choice both give 0.
    return DialogRunner().Exec(dialog) == QDialog::Accepted ? dialog.SheetNumber() : 0;
}
