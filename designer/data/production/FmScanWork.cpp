/*
 * The scan-to-print work window. It takes its toolbar, input line, code list and wait label from
 * AddWorkWindowParts and adds a batch-count status bar that starts hidden. SetData creates the
 * TScanWork over the bound settings and document and wires it up. Listed and marked codes go to
 * TScanCodeLines, each handled code refreshes the batch count, and a rejected length reselects the
 * input. Before SetData, FWork is null and the commands and the input's Enter do nothing. Every
 * close goes through reject, which refuses while the work runs.
 */
#include "designer/data/production/FmScanWork.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

#include "data/production/ScanTexts.h"
#include "data/production/ScanWork.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/MainDesignLink.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/production/FmScanSet.h"
#include "designer/data/production/ScanCodeLines.h"
#include "designer/data/production/WorkWindowParts.h"
#include "engine/document/LabelPrint.h"

TFmScanWork::TFmScanWork(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsSizeable)
{
    QWidget *client = Client();
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    // The font function enlarges the parts' font by six points; a 9-point font becomes 15.
    FParts = AddWorkWindowParts(client, column, [](QFont font) {
        font.setPointSize(font.pointSize() + 6);
        return font;
    });
    FParts.inputRow->setContentsMargins(8, 4, 8, 4);
    toolBar = FParts.bar;
    ActionStart = FParts.start;
    ActionStop = FParts.stop;
    ActionSetting = FParts.setting;
    ActionExit = FParts.exit;
    labWait = FParts.label;
    txtBar = FParts.input;
    cxMemo1 = FParts.list;
    // The list widget is driven through TScanCodeLines, which adds codes and marks them by id.
    FCodeLines = std::make_unique<TScanCodeLines>(cxMemo1);
    StatusBar_BatchCnt = new QStatusBar(client);
    StatusBar_BatchCnt->setSizeGripEnabled(false);
    labBatchCnt = new QLabel(StatusBar_BatchCnt);
    StatusBar_BatchCnt->addWidget(labBatchCnt);
    // Hidden until ShowBatchCount finds the work running with a batch count above one.
    StatusBar_BatchCnt->hide();
    column->addWidget(StatusBar_BatchCnt);

    connect(ActionStart, &QAction::triggered, this, Guarded(this, &TFmScanWork::ActionStartExecute));
    connect(ActionStop, &QAction::triggered, this, Guarded(this, &TFmScanWork::ActionStopExecute));
    connect(ActionSetting, &QAction::triggered, this, Guarded(this, &TFmScanWork::ActionSettingExecute));
    connect(ActionExit, &QAction::triggered, this, Guarded(this, &TFmScanWork::ActionExitExecute));
    // Enter in the input hands the typed line to the work. Before SetData it is ignored.
    connect(txtBar, &QLineEdit::returnPressed, this, Guarded([this] {
                if (FWork)
                    FWork->KeyboardLine(txtBar->text());
            }));
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.45);
    UpdateMsg();
    // With no work yet, the parts show the idle state.
    ShowWorkState(FParts, nullptr);
}

TFmScanWork::~TFmScanWork() = default;

void TFmScanWork::UpdateMsg()
{
    ApplyWorkWindowTexts(*this, FParts, TScanWorkTexts::Current());
}

void TFmScanWork::SetData(TLabelScanSet &set, TLabelPrint &label, TMainDesignLink *link)
{
    FSet = &set;
    FLabel = &label;
    FLink = link;
    // The work's error messages go to RaiseToErrorSink. A second SetData replaces the work, and Qt
    // drops the old work's connections when it is destroyed.
    FWork = std::make_unique<TScanWork>(set, label, [](const QString &message) { RaiseToErrorSink(message); });
    ConnectWorkParts(FParts, *FWork);
    // A raw pointer is captured. FCodeLines lives as long as the window that owns the connections.
    TScanCodeLines *lines = FCodeLines.get();
    connect(FWork.get(), &TScanWork::CodeListed, this,
            [lines](quint64 id, const QString &line) { lines->Add(id, line); });
    connect(FWork.get(), &TScanWork::CodeMarked, this,
            [lines](quint64 id, const QString &line) { lines->Mark(id, line); });
    connect(FWork.get(), &TScanWork::CodeHandled, this, Guarded(this, &TFmScanWork::ShowBatchCount));
    connect(FWork.get(), &TScanWork::LengthRejected, this, Guarded(this, &TFmScanWork::LengthRejected));
    ShowWorkState(FParts, FWork.get());
}

void TFmScanWork::ShowBatchCount()
{
    // The && order matters: FSet is read only when FWork exists, and both are set together in
    // SetData. A batch count of 1 keeps the bar hidden.
    StatusBar_BatchCnt->setVisible(FWork && FWork->IsWorking() && FSet->BatchCnt > 1);
    labBatchCnt->setText(FWork ? FWork->BatchText() : QString());
}

void TFmScanWork::ActionStartExecute()
{
    // The port's own message tells which port failed.
    if (FWork && StartWork(FParts, *FWork, QString(), TScanWorkTexts::Text(&TScanWorkTexts::msgErr)))
        ShowBatchCount();
}

void TFmScanWork::ActionStopExecute()
{
    if (!FWork)
        return;
    FWork->Stop();
    ShowBatchCount();
    ShowWorkState(FParts, FWork.get());
}

void TFmScanWork::ActionSettingExecute()
{
    // The settings dialog edits the same record the running work uses, so it is refused while
    // working.
    if (!FWork || FWork->IsWorking())
        return;
    TFmScanSet dialog(this);
    dialog.SetData(*FSet, *FLabel, FLink);
    // The document is saved only when the settings were accepted and a main window is linked.
    if (DialogRunner().Exec(dialog) == QDialog::Accepted && FLink)
        FLink->SaveDocument();
}

void TFmScanWork::ActionExitExecute()
{
    // QDialog's close event calls reject, so the check for running work applies here too.
    close();
}

void TFmScanWork::LengthRejected()
{
    txtBar->setFocus();
    txtBar->selectAll();
}

void TFmScanWork::reject()
{
    // Esc, the close button, the close command and closing from the caption bar all end here.
    if (!RefuseWhileWorking(FWork.get(), TScanWorkTexts::Text(&TScanWorkTexts::msgStopWork), QString()))
        TQuibForm::reject();
}
