/*
 * Builds a small dialog with one spacing field, pre-filled with 1, next to its caption, and OK and
 * Cancel buttons below that close it as accepted or rejected. The captions come from UpdateMsg,
 * which the constructor runs once after the widgets exist.
 */
#include "designer/dialogs/FmInputSpace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "designer/base/NumericEdits.h"
#include "designer/dialogs/OutputTexts.h"

TFmInputSpace::TFmInputSpace(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    auto *grid = new QGridLayout(Client());
    labGap = new QLabel(Client());
    txtSpace = new TVecCurrenceEdit(QStringLiteral("1"), Client());
    btOK = new QPushButton(Client());
    btCancel = new QPushButton(Client());
    // OK is the default button, so Enter in the field accepts the dialog; Cancel never takes that
    // role when it has focus.
    btOK->setDefault(true);
    btCancel->setAutoDefault(false);
    grid->addWidget(labGap, 0, 0);
    grid->addWidget(txtSpace, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    grid->addLayout(buttons, 1, 0, 1, 2);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateMsg();
}

void TFmInputSpace::UpdateMsg()
{
    const TInputSpaceTexts t = TInputSpaceTexts::Current();
    setWindowTitle(t.Caption);
    labGap->setText(t.LabelGap);
    btOK->setText(t.btOK);
    btCancel->setText(t.btCancel);
}
