/*
 * Edits a TLabelSearchSet. ReadSetting fills the controls and SaveSetting writes them back after
 * the copies count is checked. Save wraps SaveSetting in CommitChange when a document is bound,
 * then accepts. Table index 0 means the record table, whose names come from SelectDataFieldName;
 * any higher index means the SQL query, picked through the link or through PickSqlFieldFromList.
 * UpdateMsg rebuilds the table items in the current language and keeps the selection.
 */
#include "designer/data/production/FmSearchSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "designer/base/DocumentCommit.h"
#include "designer/base/MainDesignLink.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/production/FmFieldSelect.h"
#include "designer/data/production/SearchTexts.h"
#include "designer/data/production/WorkWindowParts.h"
#include "engine/binding/LabelBinding.h"
#include "engine/binding/SqlSource.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/XmlNode.h"

namespace {

// The query's own field names in a plain list, when no main window offers its picker.
std::optional<QString> PickSqlFieldFromList(TLabelPrint &document, QWidget *parent)
{
    // The source is opened before its field names are read.
    document.OpenSqlSource(false);
    return SelectFieldNameOf(document.Sql().FieldNames(), parent);
}

void SelectIndex(QComboBox *box, int index)
{
    // Out-of-range indices become -1, no selection. A stored 5 over two items shows an empty box.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

} // namespace

TFmSearchSet::TFmSearchSet(QWidget *parent) : TQuibForm(parent)
{
    setObjectName(QStringLiteral("FmSearchSet"));
    QWidget *client = Client();
    auto *grid = new QGridLayout(client);
    labTable = new QLabel(client);
    labField = new QLabel(client);
    labCopies = new QLabel(client);
    labPort = new QLabel(client);
    labDevice = new QLabel(client);
    cbTableIndex = new QComboBox(client);
    txtFieldName = new QLineEdit(client);
    txtFieldName->setReadOnly(true); // chosen through the field picker only
    btnSelectField = new QPushButton(client);
    txtCnt = new TWholeSpinBox(client);
    // Copies run from 1 to 9999.
    txtCnt->setRange(1, 9999);
    ckEnableCom = new QCheckBox(client);
    const TSerialChoice serial = AddSerialChoice(client);
    cmbCom = serial.port;
    cmbBaud = serial.baud;
    cmbDevice = serial.device;
    memExplain = new QPlainTextEdit(client);
    memExplain->setReadOnly(true);
    // Read-only and disabled: it only shows the explanation set in UpdateMsg.
    memExplain->setEnabled(false);

    grid->addWidget(labTable, 0, 0);
    grid->addWidget(cbTableIndex, 0, 1, 1, 2);
    grid->addWidget(labField, 1, 0);
    grid->addWidget(txtFieldName, 1, 1);
    grid->addWidget(btnSelectField, 1, 2);
    grid->addWidget(labCopies, 2, 0);
    grid->addWidget(txtCnt, 2, 1, 1, 2);
    grid->addWidget(ckEnableCom, 3, 1, 1, 2);
    grid->addWidget(labPort, 4, 0);
    auto *port = new QHBoxLayout;
    port->addWidget(cmbCom, 1);
    port->addWidget(cmbBaud, 1);
    grid->addLayout(port, 4, 1, 1, 2);
    grid->addWidget(labDevice, 5, 0);
    grid->addWidget(cmbDevice, 5, 1, 1, 2);
    grid->addWidget(memExplain, 6, 0, 1, 3);
    // The explanation row takes any extra height when the window grows.
    grid->setRowStretch(6, 1);
    btnSave = new QPushButton(client);
    btnCancel = new QPushButton(client);
    btnSave->setDefault(true);
    // Only Save is a default button, so Enter saves.
    for (QPushButton *button : {btnSelectField, btnCancel})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 7, 0, 1, 3);

    ConnectGuarded(btnSelectField, &QPushButton::clicked, this, &TFmSearchSet::ActionSelectFieldExecute);
    ConnectGuarded(btnSave, &QPushButton::clicked, this, &TFmSearchSet::ActionSaveExecute);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateMsg();
}

void TFmSearchSet::UpdateMsg()
{
    const TFmSearchSetTexts t = TFmSearchSetTexts::Current();
    setWindowTitle(t.Caption);
    labTable->setText(t.DataTable);
    labField->setText(t.SearchField);
    labCopies->setText(t.Copies);
    labPort->setText(t.SerialPort);
    labDevice->setText(t.Device);
    ckEnableCom->setText(t.EnableCom);
    btnSelectField->setText(t.ActionSelectField);
    btnSave->setText(t.ActionSave);
    btnCancel->setText(t.ActionCancel);
    // Remembered before clear, because clear leaves no current item.
    const int table = cbTableIndex->currentIndex();
    cbTableIndex->clear();
    cbTableIndex->addItems(TFmSearchSetTexts::TableItems());
    // Restores the same index among the re-translated items, or none if it no longer fits.
    SelectIndex(cbTableIndex, table);
    memExplain->setPlainText(TFmSearchSetTexts::ExplanationLines().join(QLatin1Char('\n')));
}

void TFmSearchSet::SetData(TLabelSearchSet &set, TLabelPrint &document, TMainDesignLink *link)
{
    FSet = &set;
    FDocument = &document;
    FLink = link;
    ReadSetting();
}

void TFmSearchSet::ReadSetting()
{
    if (!FSet)
        return;
    // A stored index outside the items shows no table.
    SelectIndex(cbTableIndex, FSet->TableIndex);
    txtFieldName->setText(FSet->FieldName);
    // Shown whole, also past what a user types (ShowHeld).
    txtCnt->ShowHeld(FSet->RepeatCnt);
    ckEnableCom->setChecked(FSet->EnableCom != 0);
    ShowSerialChoice({cmbCom, cmbBaud, cmbDevice}, FSet->ComPort, FSet->ComBaud);
}

void TFmSearchSet::SaveSetting()
{
    if (!FSet)
        return;
    // A count the box does not take is refused before anything is written.
    const int repeatCnt = txtCnt->Committed(labCopies->text());
    // With nothing selected, -1 is stored.
    FSet->TableIndex = cbTableIndex->currentIndex();
    FSet->FieldName = KeptValue(txtFieldName->text());
    FSet->RepeatCnt = repeatCnt;
    FSet->EnableCom = ckEnableCom->isChecked() ? 1 : 0;
    SaveSerialChoice({cmbCom, cmbBaud, cmbDevice}, FSet->ComPort, FSet->ComBaud);
}

void TFmSearchSet::ActionSelectFieldExecute()
{
    std::optional<QString> name;
    // Only an index above 0 means SQL. Both 0 and -1 use the record table's numbered fields.
    if (cbTableIndex->currentIndex() > 0) {
        // SQL field names need the document, so without one nothing is picked.
        if (!FDocument)
            return;
        name = FLink ? FLink->PickSqlFieldName(*FDocument) : PickSqlFieldFromList(*FDocument, this);
    } else {
        name = SelectDataFieldName(this);
    }
    // A cancelled picker keeps the previous field name.
    if (name)
        txtFieldName->setText(*name);
}

void TFmSearchSet::ActionSaveExecute()
{
    // Through the commit path: the settings are part of what Undo gives back.
    if (FDocument)
        CommitChange(*FDocument, FLink ? FLink->DocumentEvents() : nullptr, [this](TLabelPrint &) { SaveSetting(); });
    else
        SaveSetting();
    // Accepts once the settings are written, whether or not a document was bound.
    accept();
}
