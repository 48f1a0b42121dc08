/*
 * A modal editor for one short name and its label file. The constructor builds the grid and wires
 * OK and Cancel to accept and reject and "..." to ChooseFile. SetRow loads a row before the dialog
 * runs, and Name and Path read the result after it closes. ShowPath is the only writer of the
 * read-only path field and sizes it each time. UpdateMsg, run last in the constructor, sets the
 * captions and the label-file caption that ChooseFile's filter needs.
 */
#include "designer/data/server/FmPathItemEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "designer/base/DialogRunner.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/server/PathItemTexts.h"

namespace {

// Where users keep their labels, as long as a typical path gets: the file field shows one
// like it whole.
constexpr char16_t kTypicalPath[] = u"/home/operator/Documents/labels/customers/shipping-label.qzd";

} // namespace

TFmPathItemEdit::TFmPathItemEdit(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    auto *grid = new QGridLayout(Client());
    labName = new QLabel(Client());
    labPath = new QLabel(Client());
    edtName = new QLineEdit(Client());
    edtPath = new QLineEdit(Client());
    edtPath->setReadOnly(true); // the path comes from the file dialog only
    // Sizing runs before any row is set, so even an empty dialog opens wide enough for a typical
    // path.
    ShowPath(QString());
    btnFile = new QPushButton(QStringLiteral("..."), Client());
    btnFile->setFixedWidth(32);
    btnOK = new QPushButton(Client());
    btnCancel = new QPushButton(Client());
    grid->addWidget(labName, 0, 0);
    grid->addWidget(edtName, 0, 1, 1, 2);
    grid->addWidget(labPath, 1, 0);
    grid->addWidget(edtPath, 1, 1);
    grid->addWidget(btnFile, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 2, 0, 1, 3);
    btnOK->setDefault(true);
    ConnectGuarded(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(btnFile, &QPushButton::clicked, this, &TFmPathItemEdit::ChooseFile);
    // This must come after every label and button exists, and before ChooseFile can run, which
    // reads sMsgLabelFile.
    UpdateMsg();
}

void TFmPathItemEdit::SetRow(const QString &name, const QString &path, bool adding)
{
    edtName->setText(name);
    ShowPath(path);
    // When editing, only the path can change; the name shows but cannot be typed.
    edtName->setEnabled(adding);
}

QString TFmPathItemEdit::Name() const
{
    return edtName->text();
}

QString TFmPathItemEdit::Path() const
{
    return edtPath->text();
}

void TFmPathItemEdit::ChooseFile()
{
    // The caption comes from UpdateMsg; the dialog opens at the current path.
    const QString filter = sMsgLabelFile + QStringLiteral("(*.qzd)");
    const QString file = DialogRunner().OpenFileName(this, windowTitle(), edtPath->text(), filter);
    // An empty result means the dialog was cancelled, so the shown path stays.
    if (!file.isEmpty())
        ShowPath(file);
}

void TFmPathItemEdit::ShowPath(const QString &path)
{
    edtPath->setText(path);
    edtPath->setToolTip(path);
    // The path cannot be scrolled by typing: it is shown whole, a typical one at the least, a
    // longer one as far as the work area lets the window grow.
    const QString typical = QString::fromUtf16(kTypicalPath);
    // Widths are compared in pixels of the field's font, not in characters.
    const QString longer =
        edtPath->fontMetrics().horizontalAdvance(path) > edtPath->fontMetrics().horizontalAdvance(typical) ? path
                                                                                                           : typical;
    // The cap is three quarters of the work area, so a 1920-pixel-wide work area caps the field at
    // 1440; with no valid work area there is no cap.
    const int room = WorkArea().isValid() ? WorkArea().width() * 3 / 4 : QWIDGETSIZE_MAX;
    edtPath->setMinimumWidth(std::min(EntryWidthFor(*edtPath, longer), room));
}

void TFmPathItemEdit::UpdateMsg()
{
    const TPathItemEditTexts t = TPathItemEditTexts::Current();
    setWindowTitle(t.Title);
    labName->setText(t.SimpleName);
    labPath->setText(t.FileName);
    btnOK->setText(t.ButtonOK);
    btnCancel->setText(t.ButtonCancel);
    // This is kept for ChooseFile's filter, which is built on each click.
    sMsgLabelFile = t.MsgLabelFile;
}
