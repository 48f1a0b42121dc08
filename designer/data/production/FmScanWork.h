#pragma once
// The scan-to-print work window: the input a keyboard scanner types into, the list of what
// was scanned (each code marked once it printed or could not), the batch count in the status
// bar and the start, stop, settings and close commands. The work itself is TScanWork; the
// window shows it and answers the commands.
#include <memory>

#include "designer/base/QuibForm.h"
#include "designer/data/production/WorkWindowParts.h"

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;
class TLabelPrint;
class TLabelScanSet;
class TMainDesignLink;
class TScanCodeLines;
class TScanWork;

class TFmScanWork : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmScanWork(QWidget *parent = nullptr);
    ~TFmScanWork() override;

    // Binds the window to the scan settings and the document; `link` saves the document
    // after the settings changed and reaches the parameter picker (may be null).
    void SetData(TLabelScanSet &set, TLabelPrint &label, TMainDesignLink *link = nullptr);
    void UpdateMsg();

    void ActionStartExecute();
    void ActionStopExecute();
    void ActionSettingExecute();
    void ActionExitExecute();

    // The work, for tests (port override); null before SetData.
    TScanWork *Work() const { return FWork.get(); }

    QLabel *labWait = nullptr;
    QLineEdit *txtBar = nullptr;
    QPlainTextEdit *cxMemo1 = nullptr;
    QStatusBar *StatusBar_BatchCnt = nullptr;
    QLabel *labBatchCnt = nullptr; // the status bar's one panel
    QToolBar *toolBar = nullptr;
    QAction *ActionStart = nullptr;
    QAction *ActionStop = nullptr;
    QAction *ActionSetting = nullptr;
    QAction *ActionExit = nullptr;

    // Every way of closing comes here (QDialog's close event too); refused while working.
    void reject() override;

private:
    void ShowBatchCount();
    void LengthRejected();

    TLabelScanSet *FSet = nullptr;
    TLabelPrint *FLabel = nullptr;
    TMainDesignLink *FLink = nullptr;
    std::unique_ptr<TScanWork> FWork;
    TWorkWindowParts FParts;
    std::unique_ptr<TScanCodeLines> FCodeLines;
};
