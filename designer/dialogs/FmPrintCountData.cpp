/*
 * Runs the dialog that asks for a record count and a copy count before printing. The constructor
 * builds the widgets, connects them, applies the saved hide-copies setting, sets the texts and
 * disables the copies field when the document locks it. Ticking "print all" loads the document's
 * data and shows the count of records still left in the record field. The hide box shows or hides
 * the copies row and saves the setting at once. done() reads both counts into FRecordCnt and
 * FRepeatCnt, and at OK a refused count keeps the dialog open.
 */
#include "designer/dialogs/FmPrintCountData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GSet.h"
#include "platform/AppError.h"

TFmPrintCountData::TFmPrintCountData(TLabelPrint &document, QWidget *parent)
    : TQuibForm(parent, TBorderStyle::bsDialog), FDocument(document)
{
    // The widgets must exist before they are connected or touched: every pointer below stays null
    // until CreateControls runs.
    CreateControls();
    ConnectEvents();
    // With no settings object the copies row stays visible and the box unticked.
    const bool hide = gSet && gSet->HideRepeatCnt;
    ckHideRepeatCnt->setChecked(hide);
    lab2->setVisible(!hide);
    txtRepeatCount->setVisible(!hide);
    UpdateMsg();
    // The lock only disables the field; whether the field is visible still follows the hide
    // setting applied above.
    txtRepeatCount->setEnabled(!FDocument.FIsLockRepeatCnt);
}

void TFmPrintCountData::CreateControls()
{
    auto *grid = new QGridLayout(Client());
    lab1 = new QLabel(Client());
    lab2 = new QLabel(Client());
    txtRecordCount = new TWholeSpinBox(Client());
    txtRecordCount->setObjectName(QStringLiteral("txtRecordCount"));
    // The range covers only counts the user types; a larger "print all" count is shown through
    // ShowHeld rather than through setValue.
    txtRecordCount->setRange(1, kMaxTypedRecords);
    txtRecordCount->setValue(1);
    txtRepeatCount = new TWholeSpinBox(Client());
    txtRepeatCount->setObjectName(QStringLiteral("txtRepeatCount"));
    txtRepeatCount->setRange(1, kMaxCopies);
    txtRepeatCount->setValue(1);
    cbPrintAll = new QCheckBox(Client());
    ckHideRepeatCnt = new QCheckBox(Client());
    bt1 = new QPushButton(Client());
    bt2 = new QPushButton(Client());
    bt1->setDefault(true);
    grid->addWidget(lab1, 0, 0);
    grid->addWidget(txtRecordCount, 0, 1);
    grid->addWidget(cbPrintAll, 0, 2);
    grid->addWidget(lab2, 1, 0);
    grid->addWidget(txtRepeatCount, 1, 1);
    grid->addWidget(ckHideRepeatCnt, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt1);
    buttons->addWidget(bt2);
    grid->addLayout(buttons, 3, 0, 1, 3);
}

void TFmPrintCountData::ConnectEvents()
{
    connect(bt1, &QPushButton::clicked, this, &QDialog::accept);
    connect(bt2, &QPushButton::clicked, this, &QDialog::reject);
    // Only the clicked signal triggers this, so setting the box's state from code never starts a
    // data load.
    connect(cbPrintAll, &QCheckBox::clicked, this, Guarded([this] { GetMaxCnt(); }));
    connect(ckHideRepeatCnt, &QCheckBox::clicked, this, Guarded([this] { ckHideRepeatCntClick(); }));
}

void TFmPrintCountData::UpdateMsg()
{
    const TPrintCountTexts texts = TPrintCountTexts::Current();
    setWindowTitle(texts.Caption);
    lab1->setText(texts.PrintCount);
    lab2->setText(texts.RepeatCount);
    cbPrintAll->setText(texts.PrintAll);
    bt1->setText(texts.OK);
    bt2->setText(texts.Cancel);
    ckHideRepeatCnt->setText(texts.ckHideRepeatCnt);
}

void TFmPrintCountData::GetMaxCnt()
{
    // Unticking leaves the count that was found on screen.
    if (!cbPrintAll->isChecked())
        return;
    bool isData = false, isSqlData = false, isTxtData = false;
    // The three flags this sets are passed unchanged to GetMaxRecordCnt.
    FDocument.LoadAllData(isData, isSqlData, isTxtData);
    const std::optional<quint64> left = FDocument.GetMaxRecordCnt(isData, isSqlData, isTxtData);
    // An empty result leaves the field as it was.
    if (left) {
        // The count is clamped before the cast so a huge source cannot wrap to a negative int:
        // 5000000000 records become 2147483647.
        const int count = static_cast<int>(std::min<quint64>(*left, std::numeric_limits<int>::max()));
        txtRecordCount->ShowHeld(count);
    }
}

void TFmPrintCountData::ckHideRepeatCntClick()
{
    const bool hide = ckHideRepeatCnt->isChecked();
    lab2->setVisible(!hide);
    txtRepeatCount->setVisible(!hide);
    if (gSet) {
        // The setting is written on each click, so it is kept even when the dialog is then
        // cancelled.
        gSet->HideRepeatCnt = hide;
        gSet->WriteSetting();
    }
}

void TFmPrintCountData::done(int result)
{
    if (result == QDialog::Accepted) {
        // However the dialog is closed with OK (Enter in a field, the button), each count is
        // taken as shown or refused beside its field, the dialog staying open.
        try {
            // The records field is checked first, so when both counts are out of range only its
            // refusal is shown.
            FRecordCnt = txtRecordCount->Committed(lab1->text());
            FRepeatCnt = txtRepeatCount->Committed(lab2->text());
        } catch (const EAppError &refused) {
            RaiseToErrorSink(refused.Message());
            // Returning before the base done() keeps the dialog open, with the message raised.
            return;
        }
    } else {
        // Cancel or closing the window takes the values without any range check.
        FRecordCnt = txtRecordCount->value();
        FRepeatCnt = txtRepeatCount->value();
    }
    TQuibForm::done(result);
}
