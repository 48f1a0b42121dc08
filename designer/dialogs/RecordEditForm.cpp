/*
 * Builds the one-row editor's frame: a form layout that subclasses fill through AddField, above
 * the shared OK and Cancel buttons. OK runs OnStore and closes the editor only when that call
 * returns.
 */
#include "designer/dialogs/RecordEditForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/base/SlotGuard.h"
#include "designer/dialogs/DialogParts.h"

TRecordEditForm::TRecordEditForm(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    auto *layout = new QVBoxLayout(Client());
    FFields = new QFormLayout;
    layout->addLayout(FFields);
    const TOkCancel buttons = AddOkCancel(layout, this);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
    // Only OK is connected here, and its slot runs through ConnectGuarded.
    ConnectGuarded(btnOK, &QPushButton::clicked, this, &TRecordEditForm::Ok);
}

QLabel *TRecordEditForm::AddField(const QString &name, QWidget *field)
{
    field->setObjectName(name);
    auto *caption = new QLabel(Client());
    // A field named Name gets the caption lblName.
    caption->setObjectName(QStringLiteral("lbl") + name);
    FFields->addRow(caption, field);
    return caption;
}

void TRecordEditForm::SetButtonTexts(const QString &ok, const QString &cancel)
{
    btnOK->setText(ok);
    btnCancel->setText(cancel);
}

void TRecordEditForm::Ok()
{
    // With no OnStore set, OK just accepts.
    if (OnStore)
        OnStore();
    accept();
}
