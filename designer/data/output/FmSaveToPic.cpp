/*
 * Lets the user pick a border width and colour, then on OK asks for a file name and writes the
 * label bound by SetLabel as a JPEG picture drawn by LabelPicture. The colour is kept in
 * FBorderColor and shown as the swatch label's background. Both the constructor and the colour
 * picker set it through SetBorderColor. If no label is bound, OK closes the dialog without writing
 * anything.
 */
#include "designer/data/output/FmSaveToPic.h"

#include <QColorDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>

#include "data/output/LabelPicture.h"
#include "data/output/PictureTexts.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/MsgBox.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "engine/foundation/GLang.h"

TFmSaveToPic::TFmSaveToPic(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    QWidget *client = Client();
    auto *grid = new QGridLayout(client);
    labWidth = new QLabel(client);
    txtWidth = new TWholeSpinBox(client);
    // This range is what Committed holds the typed width to when OK reads it.
    txtWidth->setRange(0, kMaxPictureBorder);
    labColor = new QLabel(client);
    labBorderColor = new QLabel(client);
    // A QLabel paints no background of its own, so without this the Window colour set in
    // SetBorderColor would never show.
    labBorderColor->setAutoFillBackground(true);
    labBorderColor->setFrameShape(QFrame::Box);
    labBorderColor->setMinimumSize(60, 22);
    btSelectColor = new QPushButton(QStringLiteral("..."), client);
    // Not auto-default, so giving it focus does not take Enter away from OK.
    btSelectColor->setAutoDefault(false);
    btSelectColor->setFixedWidth(32);
    btOK = new QPushButton(client);
    btCancel = new QPushButton(client);
    btOK->setDefault(true);
    btCancel->setAutoDefault(false);
    grid->addWidget(labWidth, 0, 0);
    grid->addWidget(txtWidth, 0, 1, 1, 2);
    grid->addWidget(labColor, 1, 0);
    grid->addWidget(labBorderColor, 1, 1);
    grid->addWidget(btSelectColor, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    grid->addLayout(buttons, 2, 0, 1, 3);
    // The swatch exists by now, so the first colour can be painted into it. It starts as the
    // palette's button colour.
    SetBorderColor(palette().color(QPalette::Button));
    ConnectGuarded(btOK, &QPushButton::clicked, this, &TFmSaveToPic::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(btSelectColor, &QPushButton::clicked, this, &TFmSaveToPic::ActionSelectColorBorderExecute);
    // Runs last, because it writes into every label and button created above.
    UpdateMsg();
}

void TFmSaveToPic::SetLabel(TLabelPrint &label, double zoom)
{
    // Only a pointer is kept, so the label must still exist when OK is pressed.
    FLabel = &label;
    FZoom = zoom;
}

void TFmSaveToPic::SetBorderColor(const QColor &color)
{
    FBorderColor = color;
    // The swatch's own palette is copied so that only its Window role changes.
    QPalette swatch = labBorderColor->palette();
    swatch.setColor(QPalette::Window, color);
    labBorderColor->setPalette(swatch);
}

void TFmSaveToPic::UpdateMsg()
{
    const TPictureTexts t = TPictureTexts::Current();
    setWindowTitle(t.Caption);
    labWidth->setText(t.BorderWidth);
    labColor->setText(t.BorderColor);
    btOK->setText(t.btOK);
    btCancel->setText(t.btCancel);
}

void TFmSaveToPic::btOKClick()
{
    const TPictureTexts t = TPictureTexts::Current();
    // A width the box does not take is refused before a file is asked for.
    const int border = txtWidth->Committed(t.BorderWidth);
    // An empty name comes back when the file dialog is cancelled.
    const QString file = DialogRunner().SaveFileName(
        this, windowTitle(), QString(), QtFileFilter(t.dlgSavePicFilter + QStringLiteral(" (*.jpg)|*.jpg")));
    if (!file.isEmpty() && FLabel != nullptr) {
        // The default ending, as the file dialog's filter promises; "1.5" is no ending.
        const QString suffix = QFileInfo(file).suffix().toLower();
        const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
        // "sheet.JPEG" is kept as it is, "sheet" becomes "sheet.jpg", and "sheet.1.5" becomes
        // "sheet.1.5.jpg".
        const QString target = jpeg ? file : file + QStringLiteral(".jpg");
        SaveJpeg(LabelPicture(*FLabel, FZoom, border, FBorderColor), target);
        // Reached only after SaveJpeg has returned.
        ShowMsgLang(t.sMsgSaveComplete, t.sMsgSaveAsImage, UiLanguageID());
    }
    // Accepts on every path, including a cancelled file dialog, so the dialog closes either way.
    accept();
}

void TFmSaveToPic::ActionSelectColorBorderExecute()
{
    QColorDialog dialog(FBorderColor, this);
    // Only an accepted colour dialog changes the colour. Cancelling keeps the previous colour and
    // swatch.
    if (DialogRunner().Exec(dialog) == QDialog::Accepted)
        SetBorderColor(dialog.currentColor());
}
