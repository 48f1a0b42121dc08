/*
 * Runs the scanning window, a toolbar, a barcode line, a read-only log and a batch count, around a
 * TScanWork that does the work. SetData must come first: until it has been called, FWork is empty,
 * every action except Exit is disabled, and the handlers return without doing anything. The work's
 * signals feed the log and refocus the barcode line. The action states follow whether the work is
 * running, so settings and closing are refused while it runs.
 */
#include "data/ui/production/FmScanWork.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/production/ScanTexts.h"
#include "data/production/ScanWork.h"
#include "data/ui/production/FmScanSet.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/MainDesignLink.h"
#include "designer/base/MsgBox.h"
#include "designer/base/SlotGuard.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"

TFmScanWork::TFmScanWork(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsSizeable)
{
    QWidget *client = Client();
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    toolBar = new QToolBar(client);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The action texts stay empty until UpdateMsg fills them at the end of the constructor.
    ActionStart = toolBar->addAction(QString());
    ActionStop = toolBar->addAction(QString());
    ActionSetting = toolBar->addAction(QString());
    ActionExit = toolBar->addAction(QString());
    column->addWidget(toolBar);
    auto *inputRow = new QHBoxLayout;
    inputRow->setContentsMargins(8, 4, 8, 4);
    labWait = new QLabel(client);
    txtBar = new QLineEdit(client);
    QFont large = txtBar->font();
    large.setPointSize(large.pointSize() + 6);
    txtBar->setFont(large);
    labWait->setFont(large);
    inputRow->addWidget(labWait);
    inputRow->addWidget(txtBar, 1);
    column->addLayout(inputRow);
    cxMemo1 = new QPlainTextEdit(client);
    cxMemo1->setReadOnly(true);
    column->addWidget(cxMemo1, 1);
    StatusBar_BatchCnt = new QStatusBar(client);
    StatusBar_BatchCnt->setSizeGripEnabled(false);
    labBatchCnt = new QLabel(StatusBar_BatchCnt);
    StatusBar_BatchCnt->addWidget(labBatchCnt);
    StatusBar_BatchCnt->hide();
    column->addWidget(StatusBar_BatchCnt);

    connect(ActionStart, &QAction::triggered, this, Guarded(this, &TFmScanWork::ActionStartExecute));
    connect(ActionStop, &QAction::triggered, this, Guarded(this, &TFmScanWork::ActionStopExecute));
    connect(ActionSetting, &QAction::triggered, this, Guarded(this, &TFmScanWork::ActionSettingExecute));
    connect(ActionExit, &QAction::triggered, this, Guarded(this, &TFmScanWork::ActionExitExecute));
    // Enter in the barcode line hands the whole line to the work; before SetData it is ignored.
    connect(txtBar, &QLineEdit::returnPressed, this, Guarded([this] {
                if (FWork)
                    FWork->KeyboardLine(txtBar->text());
            }));
    resize(640, 480);
    UpdateMsg();
    UpdateState();
}

TFmScanWork::~TFmScanWork() = default;

void TFmScanWork::UpdateMsg()
{
    const TScanWorkTexts t = TScanWorkTexts::Current();
    setWindowTitle(t.Caption);
    ActionStart->setText(t.ActionStart);
    ActionStop->setText(t.ActionStop);
    ActionSetting->setText(t.ActionSetting);
    ActionExit->setText(t.ActionExit);
    labWait->setText(t.Barcode);
}

void TFmScanWork::SetData(TLabelScanSet &set, TLabelPrint &label, TMainDesignLink *link)
{
    FSet = &set;
    FLabel = &label;
    FLink = link;
    // The work reports its errors through this callback, which passes each message to
    // RaiseToErrorSink.
    FWork = std::make_unique<TScanWork>(set, label, [](const QString &message) { RaiseToErrorSink(message); });
    // Every line the work adds goes straight to the end of the log.
    connect(FWork.get(), &TScanWork::LineAdded, cxMemo1, &QPlainTextEdit::appendPlainText);
    connect(FWork.get(), &TScanWork::CodeHandled, this, Guarded(this, &TFmScanWork::CodeHandled));
    connect(FWork.get(), &TScanWork::LengthRejected, this, Guarded(this, &TFmScanWork::LengthRejected));
    UpdateState();
}

void TFmScanWork::UpdateState()
{
    const bool working = FWork && FWork->IsWorking();
    // Start and Setting need a work that is idle, Stop needs one that is running, and Exit is
    // available whenever the work is not running.
    ActionStart->setEnabled(FWork && !working);
    ActionStop->setEnabled(working);
    ActionSetting->setEnabled(FWork && !working);
    ActionExit->setEnabled(!working);
}

void TFmScanWork::ShowBatchCount()
{
    // The count bar appears only while working with a batch count above 1; the label text is
    // refreshed in every case.
    StatusBar_BatchCnt->setVisible(FWork && FWork->IsWorking() && FSet->BatchCnt > 1);
    labBatchCnt->setText(FWork ? FWork->BatchText() : QString());
}

void TFmScanWork::ActionStartExecute()
{
    if (!FWork)
        return;
    try {
        FWork->Start();
    } catch (const EAppError &error) {
        const TScanWorkTexts t = TScanWorkTexts::Current();
        // A start that fails shows its message and leaves the actions and focus as they were.
        ShowMsgLang(error.Message(), t.msgErr, UiLanguageID());
        return;
    }
    ShowBatchCount();
    UpdateState();
    txtBar->setFocus();
}

void TFmScanWork::ActionStopExecute()
{
    if (!FWork)
        return;
    FWork->Stop();
    ShowBatchCount();
    UpdateState();
}

void TFmScanWork::ActionSettingExecute()
{
    if (!FWork || FWork->IsWorking())
        return;
    TFmScanSet dialog(this);
    dialog.SetData(*FSet, *FLabel, FLink);
    // The document is saved only when the dialog is accepted and a design link was given.
    if (DialogRunner().Exec(dialog) == QDialog::Accepted && FLink)
        FLink->SaveDocument();
}

void TFmScanWork::ActionExitExecute()
{
    close();
}

void TFmScanWork::CodeHandled()
{
    ShowBatchCount();
    // After each handled code the line is emptied and keeps the focus, ready for the next scan.
    txtBar->clear();
    txtBar->setFocus();
}

void TFmScanWork::LengthRejected()
{
    txtBar->setFocus();
    // A rejected code stays in the line, selected, so the next scan replaces it.
    txtBar->selectAll();
}

bool TFmScanWork::RefuseWhileWorking()
{
    // Returns true only while working, after telling the user to stop first; the caller then keeps
    // the window open.
    if (!FWork || !FWork->IsWorking())
        return false;
    // Codes the scanner sends while the box is open wait for it to close.
    const TScanWork::THold hold(*FWork);
    ShowMsgLang(TScanWorkTexts::Text(&TScanWorkTexts::msgStopWork), QString(), UiLanguageID());
    return true;
}

void TFmScanWork::reject()
{
    // Esc, the close button, the close command and closing from the caption bar all end here.
    bool refuse = false;
    RunGuarded([&] { refuse = RefuseWhileWorking(); });
    // Closing goes ahead only when the check has not refused it.
    if (!refuse)
        TQuibForm::reject();
}
