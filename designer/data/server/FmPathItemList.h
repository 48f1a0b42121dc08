#pragma once
// The list of short names the print server accepts instead of label file paths. It edits
// an in-memory table and writes it back into the bound list, and the settings file, when it
// closes. Names and paths are kept whole, in Unicode: a cut path would name another file.
#include <QList>
#include <memory>

#include "designer/base/QuibForm.h"

class QAction;
class QTableWidget;
class QToolButton;
class TFmPathItemEdit;
class TGSET;
class TPathItem;

class TFmPathItemList : public TQuibForm {
    Q_OBJECT
public:
    // `settings`: the settings written on close and re-read by Refresh (null: the program's).
    explicit TFmPathItemList(TGSET *settings = nullptr, QWidget *parent = nullptr);
    ~TFmPathItemList() override;

    // Binds the window to `alist` (not owned) and loads one row per item with a name.
    void SetList(QList<TPathItem> *alist);
    void ActionAddExecute();
    void ActionEditExecute();
    void ActionDelExecute();
    void ActionRefreshExecute();
    void ActionExitExecute();
    void UpdateMsg();
    // The editor the commands open (tests drive it).
    TFmPathItemEdit &Editor();

    QTableWidget *Grid = nullptr;
    QAction *ActionAdd = nullptr;
    QAction *ActionEdit = nullptr;
    QAction *ActionDel = nullptr;
    QAction *ActionRefresh = nullptr;
    QAction *ActionExit = nullptr;

    // Closing by any way (Exit, the close box, Escape) writes the rows back; a settings file
    // that cannot be written is reported and the window still closes.
    void done(int result) override;

private:
    void UpdateActions();
    void SetRow(int row, const QString &name, const QString &path);
    TGSET *Settings() const;

    TGSET *FSettings;
    QList<TPathItem> *FList = nullptr;
    std::unique_ptr<TFmPathItemEdit> FEditor;
};
