/*
 * Edits a TLabelScanSet bound by SetData. ReadSetting copies the record into the controls, and
 * SaveSetting copies the controls back. Save runs SaveSetting inside CommitChange when a document
 * is bound, then accepts; Cancel only rejects and writes nothing. The parameter name and the log
 * file are read-only boxes filled through the link's picker and the file dialog. The port, baud
 * and device boxes come from AddSerialChoice and are filled and read by ShowSerialChoice and
 * SaveSerialChoice.
 */
#include "designer/data/production/FmScanSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "designer/base/DialogRunner.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/MainDesignLink.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/production/ScanSetTexts.h"
#include "designer/data/production/WorkWindowParts.h"
#include "engine/binding/LabelBinding.h"
#include "engine/foundation/Utils.h"
#include "engine/foundation/XmlNode.h"

namespace {

// The upper bound shared by every count box built through CountEdit.
constexpr int kLargestCount = 99999999;

// Only the least value differs between the boxes: copies and batch count start at 1, the length at
// 0.
TWholeSpinBox *CountEdit(QWidget *parent, int minimum)
{
    auto *edit = new TWholeSpinBox(parent);
    edit->setRange(minimum, kLargestCount);
    return edit;
}

} // namespace

TFmScanSet::TFmScanSet(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    QWidget *client = Client();
    auto *grid = new QGridLayout(client);
    // Every label is created empty. UpdateMsg gives each its text.
    const auto label = [client] { return new QLabel(client); };
    labParaName = label();
    labCopies = label();
    labPrefix = label();
    labSuffix = label();
    labPort = label();
    labBaud = label();
    labDevice = label();
    labFileName = label();
    labLen = label();
    labBatchCnt = label();
    txtParaName = new QLineEdit(client);
    txtParaName->setReadOnly(true); // chosen through the picker
    btSelectPara = new QPushButton(client);
    txtCnt = CountEdit(client, 1);
    txtPrefix = new QLineEdit(client);
    txtSuffix = new QLineEdit(client);
    ckEnableCom = new QCheckBox(client);
    const TSerialChoice serial = AddSerialChoice(client);
    cmbCom = serial.port;
    cmbBaud = serial.baud;
    cmbDevice = serial.device;
    ckIsSave = new QCheckBox(client);
    txtFileName = new QLineEdit(client);
    txtFileName->setReadOnly(true); // chosen through the file dialog
    btSelectFile = new QPushButton(client);
    btClearFile = new QPushButton(client);
    // The length box is the only count that accepts 0.
    Edit_Len = CountEdit(client, 0);
    Edit_BatchCnt = CountEdit(client, 1);
    memoExplain = new QPlainTextEdit(client);
    // Disabled because it only shows the explanation text set in UpdateMsg.
    memoExplain->setEnabled(false);
    btSave = new QPushButton(client);
    btCancel = new QPushButton(client);

    // Each row's last widget advances the row. Parameter is row 0, copies 1, prefix and suffix 2,
    // length and batch 3, and so on down to the file buttons at 9, the explanation at 10 and Save
    // and Cancel at 11.
    int row = 0;
    grid->addWidget(labParaName, row, 0);
    grid->addWidget(txtParaName, row, 1, 1, 2);
    grid->addWidget(btSelectPara, row++, 3);
    grid->addWidget(labCopies, row, 0);
    grid->addWidget(txtCnt, row++, 1);
    grid->addWidget(labPrefix, row, 0);
    grid->addWidget(txtPrefix, row, 1);
    grid->addWidget(labSuffix, row, 2);
    grid->addWidget(txtSuffix, row++, 3);
    grid->addWidget(labLen, row, 0);
    grid->addWidget(Edit_Len, row, 1);
    grid->addWidget(labBatchCnt, row, 2);
    grid->addWidget(Edit_BatchCnt, row++, 3);
    grid->addWidget(ckEnableCom, row++, 0, 1, 4);
    grid->addWidget(labPort, row, 0);
    grid->addWidget(cmbCom, row, 1);
    grid->addWidget(labBaud, row, 2);
    grid->addWidget(cmbBaud, row++, 3);
    grid->addWidget(labDevice, row, 0);
    grid->addWidget(cmbDevice, row++, 1, 1, 3);
    grid->addWidget(ckIsSave, row++, 0, 1, 4);
    grid->addWidget(labFileName, row, 0);
    grid->addWidget(txtFileName, row++, 1, 1, 3);
    auto *fileButtons = new QHBoxLayout;
    fileButtons->addStretch();
    fileButtons->addWidget(btSelectFile);
    fileButtons->addWidget(btClearFile);
    grid->addLayout(fileButtons, row++, 0, 1, 4);
    grid->addWidget(memoExplain, row++, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btCancel);
    grid->addLayout(buttons, row, 0, 1, 4);
    // None of these buttons is auto-default, so Enter anywhere in the dialog goes to Save.
    for (QPushButton *button : {btSelectPara, btSelectFile, btClearFile, btCancel})
        button->setAutoDefault(false);
    btSave->setDefault(true);

    ConnectGuarded(btSelectPara, &QPushButton::clicked, this, &TFmScanSet::ActionSelectParaExecute);
    ConnectGuarded(btSelectFile, &QPushButton::clicked, this, &TFmScanSet::ActionSelectFileExecute);
    ConnectGuarded(btClearFile, &QPushButton::clicked, this, &TFmScanSet::ActionClearFileExecute);
    ConnectGuarded(btSave, &QPushButton::clicked, this, &TFmScanSet::ActionSaveExecute);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after every label and button exists, since it writes into each of them.
    UpdateMsg();
}

void TFmScanSet::UpdateMsg()
{
    const TScanSetTexts t = TScanSetTexts::Current();
    setWindowTitle(t.Caption);
    labParaName->setText(t.ParaName);
    btSelectPara->setText(t.SelectPara);
    labCopies->setText(t.Copies);
    labPrefix->setText(t.AddPrefix);
    labSuffix->setText(t.AddSuffix);
    labLen->setText(t.Len);
    labBatchCnt->setText(t.Label_BatchCnt);
    ckEnableCom->setText(t.EnableCom);
    labPort->setText(t.SerialPort);
    labBaud->setText(t.Baud);
    labDevice->setText(t.Device);
    ckIsSave->setText(t.SaveToFile);
    labFileName->setText(t.FileName);
    btSelectFile->setText(t.SelectFile);
    btClearFile->setText(t.ClearFile);
    btSave->setText(t.ActionSave);
    btCancel->setText(t.ActionCancel);
    // The explanation lines are joined into one text, one line each.
    memoExplain->setPlainText(TScanSetTexts::Explanation().join(QLatin1Char('\n')));
}

void TFmScanSet::SetData(TLabelScanSet &set, TLabelPrint &label, TMainDesignLink *link)
{
    FSet = &set;
    FLabel = &label;
    FLink = link;
    // Until this runs the controls hold only their defaults, so SetData must come before the
    // dialog is shown.
    ReadSetting();
}

void TFmScanSet::ReadSetting()
{
    // With no record bound there is nothing to show, and the controls keep their defaults.
    if (FSet == nullptr)
        return;
    txtParaName->setText(FSet->ParaName);
    // The boxes' ranges bound what the user types, not what a label file holds: a larger
    // count is shown, and saved back, whole; below the least a box shows the least (no
    // copies count as one).
    txtCnt->ShowHeld(FSet->RepeatCnt);
    txtPrefix->setText(FSet->Prefix);
    txtSuffix->setText(FSet->Suffix);
    // Any nonzero stored value counts as checked.
    ckEnableCom->setChecked(FSet->EnableCom != 0);
    // Shows the stored port and baud together with the device mapped to that port.
    ShowSerialChoice({cmbCom, cmbBaud, cmbDevice}, FSet->ComPort, FSet->ComBaud);
    ckIsSave->setChecked(FSet->IsSave != 0);
    txtFileName->setText(FSet->FileName);
    Edit_Len->ShowHeld(FSet->Len);
    Edit_BatchCnt->ShowHeld(FSet->BatchCnt);
}

void TFmScanSet::SaveSetting()
{
    if (FSet == nullptr)
        return;
    // The counts first: one the box does not take is refused before anything is written.
    const int repeatCnt = txtCnt->Committed(labCopies->text());
    // Each box is named to Committed by its label's current text, in the current language.
    const int len = Edit_Len->Committed(labLen->text());
    const int batchCnt = Edit_BatchCnt->Committed(labBatchCnt->text());
    FSet->ParaName = KeptValue(txtParaName->text());
    FSet->RepeatCnt = repeatCnt;
    // Prefix and suffix are stored trimmed, so spaces typed at either end are not kept.
    FSet->Prefix = Trim(txtPrefix->text()).toString();
    FSet->Suffix = Trim(txtSuffix->text()).toString();
    // Stored as integers, which ReadSetting reads back by comparing with zero.
    FSet->EnableCom = BoolToInt(ckEnableCom->isChecked());
    // Writes the chosen port and baud into the record and keeps the device choice outside it.
    SaveSerialChoice({cmbCom, cmbBaud, cmbDevice}, FSet->ComPort, FSet->ComBaud);
    FSet->IsSave = BoolToInt(ckIsSave->isChecked());
    FSet->FileName = Trim(txtFileName->text()).toString();
    FSet->Len = len;
    FSet->BatchCnt = batchCnt;
}

void TFmScanSet::ActionSaveExecute()
{
    // Through the commit path: the settings are part of what Undo gives back.
    if (FLabel)
        CommitChange(*FLabel, FLink ? FLink->DocumentEvents() : nullptr, [this](TLabelPrint &) { SaveSetting(); });
    else
        SaveSetting();
    // Accepts only after SaveSetting has run, so OK always follows a write.
    accept();
}

void TFmScanSet::ActionSelectParaExecute()
{
    // Without a link or a document the button does nothing.
    if (FLink == nullptr || FLabel == nullptr)
        return;
    // A cancelled picker leaves the name as it was.
    if (const std::optional<QString> name = FLink->PickParaName(*FLabel))
        txtParaName->setText(*name);
}

void TFmScanSet::ActionSelectFileExecute()
{
    const TScanSetTexts t = TScanSetTexts::Current();
    // The scans are appended to the log: choosing one that exists continues it.
    const QString file = DialogRunner().AppendFileName(this, windowTitle(), txtFileName->text(),
                                                       QtFileFilter(t.MsgFileType + QStringLiteral("(*.txt)|*.txt")));
    // Cancelling the dialog keeps the previous file.
    if (!file.isEmpty())
        txtFileName->setText(file);
}

void TFmScanSet::ActionClearFileExecute()
{
    // The box is read-only, so this button is the only way to clear the file back to empty.
    txtFileName->clear();
}
