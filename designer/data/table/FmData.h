#pragma once
// The record table window: the shared record table in a grid (the id column shows the row's
// position, the row count below it), the document's record-table print settings, and the
// commands that import, export, clear, locate and generate rows. Non-modal; the main window
// points it at each new document. Every 3000 ms it re-imports the document's watched file
// when its time has changed, while the automatic-import box is ticked (the box writes the
// settings into the document as it changes) and no modal dialog of the window is open.
//
// Imports use the settings as the window shows them: the window writes them into the
// document first, so a "skip first line" ticked a moment ago is honoured. A file imported
// by hand becomes the watched file, so automatic import never brings back the one before.
//
// The grid's current row is the table's current record, whatever moved it: the grid follows
// the notifier's CurrentRecordChanged and nothing else tells it where to stand.
#include <QPointer>
#include <QTimer>
#include <functional>

#include "data/table/RecordTableCommands.h"
#include "designer/base/QuibForm.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TDesignEvents;
class TLabelPrint;
class TRecordTable;
class TRecordTableModel;

class TFmData : public TQuibForm {
    Q_OBJECT
public:
    TFmData(TRecordTable &table, QWidget *parent = nullptr);
    ~TFmData() override;

    // The document whose settings the window shows (may be null); `events` may be null.
    void SetDocument(TLabelPrint *document, TDesignEvents *events);
    void ReadSetting();
    void WriteSetting();
    void UpdateMsg();

    // Commands.
    void ActionImportTxtExecute();
    void ActionImportCSVExecute();
    void ActionImportExcelExecute();
    void ActionExportTxtExecute();
    void ActionExportExcelExecute();
    void ActionClearNoPrintExecute();
    void ActionClearPrintExecute();
    void ActionClearAllExecute();
    void ActionFirstNoPrintExecute();
    void ActionBatchGenExecute();
    // One metafile of the label's first two-dimensional barcode per row, from the current
    // row on, named after the row's first field; the button shows after Ctrl+F12.
    void ActionGenBmpExecute();
    void Timer1Timer();
    // The user picked a row (a click, also on the row already current, or a key): its record
    // becomes current. Every pick in the grid ends here.
    void PickRecord(int row);

    QTableView *view1 = nullptr;
    QLabel *labFooter = nullptr;
    QRadioButton *rbPrintPosFirst = nullptr;
    QRadioButton *rbPrintPosCur = nullptr;
    QRadioButton *rbMoveStep0 = nullptr;
    QRadioButton *rbMoveStep1 = nullptr;
    QCheckBox *cbPrintOnce1 = nullptr;
    QCheckBox *Check_AutoImport1 = nullptr;
    QCheckBox *Check_IgnoreFirstLine1 = nullptr;
    QLineEdit *Edit_ImportFileName1 = nullptr;
    QToolButton *ButtonImport = nullptr;
    QToolButton *ButtonExport = nullptr;
    QToolButton *ButtonClear = nullptr;
    QPushButton *ButtonGenData = nullptr;
    QPushButton *ButtonLocate = nullptr;
    QPushButton *ButtonGenBmp = nullptr;
    QAction *ActionImportTxt = nullptr;
    QAction *ActionImportExcel = nullptr;
    QAction *ActionImportCSV = nullptr;
    QAction *ActionExportTxt = nullptr;
    QAction *ActionExportExcel = nullptr;
    QAction *ActionClearNoPrint = nullptr;
    QAction *ActionClearPrint = nullptr;
    QAction *ActionClearAll = nullptr;
    QTimer Timer1;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    void ConnectEvents();
    void UpdateFooter();
    // Puts the grid's current row on the table's record `row` (-1: none) without echoing
    // it back as a pick.
    void ShowRecord(qsizetype row);
    // Every change of the rows goes through here: the label file holds them, so the change is
    // committed, and `change` returning true (the rows differ from before) marks the document
    // modified, as the commit's comparison of the rest does not look at records. Rows are data,
    // not a step of the label's: what comes with them (the file they came from, texts fitted
    // to their values) goes into every undo state, and no Undo takes it back.
    void CommitRows(const std::function<bool()> &change);
    // After the rows of `file` came in, inside their commit: the document watches that file
    // from now on, with its time.
    void WatchImported(const QString &file);
    QString ImportFile(const QString &filter);
    void ImportDelimited(const QString &file, TImportKind kind);
    bool SureToClear();
    void Clear(TClearKind kind);
    void ShowExportComplete(qsizetype valuesWithBreaks, qsizetype valuesNotInCodePage);

    TRecordTable &FTable;
    TRecordTableModel *FModel = nullptr;
    TLabelPrint *FDocument = nullptr;
    QPointer<TDesignEvents> FEvents;
    TAutoImport FAutoImport;
    QLabel *labPrintPos = nullptr;
    QLabel *labPrintStep = nullptr;
    bool FFollowing = false; // the grid follows the table: no pick
};
