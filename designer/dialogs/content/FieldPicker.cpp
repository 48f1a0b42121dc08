/*
 * Builds a form dialog with a field combo and, when asked, the partial-read controls. Its labels
 * are created empty and get their texts later from SetTexts and SetPartTexts, which find the form
 * as the first item of the client layout.
 */
#include "designer/dialogs/content/FieldPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/base/NumericEdits.h"
#include "designer/dialogs/DialogParts.h"

TFieldPicker::TFieldPicker(bool partRead, QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    auto *layout = new QVBoxLayout(Client());
    auto *form = new QFormLayout;
    cbbField = new QComboBox(Client());
    // The empty label is what labelForField finds when SetTexts sets its text.
    form->addRow(new QLabel(Client()), cbbField);
    // Without partRead the four part-read members are not created here, and SetPartTexts then
    // returns early.
    if (partRead) {
        ckPartRead = new QCheckBox(Client());
        edtPosition = new TVecIntegerEdit(Client());
        edtLength = new TVecIntegerEdit(Client());
        ckFromBack = new QCheckBox(Client());
        form->addRow(ckPartRead);
        form->addRow(new QLabel(Client()), edtPosition);
        form->addRow(new QLabel(Client()), edtLength);
        form->addRow(ckFromBack);
    }
    // The form must stay the first item of the layout: both setters look it up with itemAt(0).
    layout->addLayout(form);
    const TOkCancel buttons = AddOkCancel(layout, this);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TFieldPicker::SetTexts(const QString &caption, const QString &fieldLabel, const QString &stem, const QString &ok,
                            const QString &cancel)
{
    setWindowTitle(caption);
    auto *form = qobject_cast<QFormLayout *>(Client()->layout()->itemAt(0)->layout());
    qobject_cast<QLabel *>(form->labelForField(cbbField))->setText(fieldLabel);
    cbbField->clear();
    // With the stem "Field" the entries read Field1 to Field<kFieldCount>; index 0 is selected, so
    // a plain OK picks the first.
    for (int i = 1; i <= kFieldCount; ++i)
        cbbField->addItem(stem + QString::number(i));
    cbbField->setCurrentIndex(0);
    btnOK->setText(ok);
    btnCancel->setText(cancel);
}

void TFieldPicker::SetPartTexts(const QString &partRead, const QString &position, const QString &length,
                                const QString &fromBack)
{
    if (!ckPartRead)
        return;
    auto *form = qobject_cast<QFormLayout *>(Client()->layout()->itemAt(0)->layout());
    ckPartRead->setText(partRead);
    qobject_cast<QLabel *>(form->labelForField(edtPosition))->setText(position);
    qobject_cast<QLabel *>(form->labelForField(edtLength))->setText(length);
    ckFromBack->setText(fromBack);
}
