#pragma once
// The search-and-print work window: codes typed by a keyboard-wedge scanner (Enter ends
// one, also while stopped) or read from the serial scanner (while working) pick the record
// whose label prints. Every code goes through one queue, so a chunk that arrives while a
// message box or an error report is open waits for the code before it instead of printing
// inside that box's event loop. The window cannot close while working.
#include <memory>

#include "designer/base/QuibForm.h"
#include "designer/data/production/WorkWindowParts.h"

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;
class TLabelPrint;
class TLabelSearchSet;
class TMainDesignLink;
class TScanSerialPort;
template <typename TCode> class TCodeQueue;
class TSearchPrint;
struct TSearchInput;

class TFmSearchWork : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmSearchWork(QWidget *parent = nullptr);
    ~TFmSearchWork() override;

    // With a main window (`link`), changed settings are saved through its quiet save.
    void SetData(TLabelSearchSet &set, TLabelPrint &document, TMainDesignLink *link = nullptr);
    void UpdateMsg();

    void ActionStartExecute();
    void ActionStopExecute();
    void ActionSettingExecute();
    void ActionExitExecute();
    void txtBarKeyPress();
    void CommScanReceiveData(const QByteArray &chunk);

    bool IsWorking = false;
    // The search behind the window (tests point it at a recording printer).
    TSearchPrint &Search() { return *FSearch; }
    TScanSerialPort &CommScan() { return *FCommScan; }

    QToolBar *barActions = nullptr;
    QAction *ActionStart = nullptr;
    QAction *ActionStop = nullptr;
    QAction *ActionSetting = nullptr;
    QAction *ActionExit = nullptr;
    QLabel *labWait = nullptr;
    QLineEdit *txtBar = nullptr;
    QPlainTextEdit *cxMemo1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void HandleInput(const TSearchInput &input);
    void UpdateActions();
    bool RefuseWhileWorking();

    TLabelSearchSet *FSet = nullptr;
    TLabelPrint *FDocument = nullptr;
    std::unique_ptr<TSearchPrint> FSearch;
    std::unique_ptr<TCodeQueue<TSearchInput>> FQueue;
    std::unique_ptr<TScanSerialPort> FCommScan;
    TMainDesignLink *FLink = nullptr;
    TWorkWindowParts FParts;
};
