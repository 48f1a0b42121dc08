#pragma once
// The search-and-print work window: the input a keyboard-wedge scanner types into (Enter
// ends a code, also while stopped), the list of the serial scanner's codes and the start,
// stop, settings and close commands. The work itself is TSearchWork; the window shows it,
// tells the user when a code finds no record, and cannot close while working.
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
class TSearchWork;
enum class TCodeSource;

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

    // The work, for tests (recording printer, port override); null before SetData.
    TSearchWork *Work() const { return FWork.get(); }

    QToolBar *barActions = nullptr;
    QAction *ActionStart = nullptr;
    QAction *ActionStop = nullptr;
    QAction *ActionSetting = nullptr;
    QAction *ActionExit = nullptr;
    QLabel *labWait = nullptr;
    QLineEdit *txtBar = nullptr;
    QPlainTextEdit *cxMemo1 = nullptr;

    // Esc and the close command come here; refused while working.
    void reject() override;

protected:
    // Refused while working, shown or not.
    void closeEvent(QCloseEvent *event) override;

private:
    bool RefuseWhileWorking();
    void NoMatch(TCodeSource source);

    TLabelSearchSet *FSet = nullptr;
    TLabelPrint *FDocument = nullptr;
    TMainDesignLink *FLink = nullptr;
    std::unique_ptr<TSearchWork> FWork;
    TWorkWindowParts FParts;
};
