#pragma once
// The SQL data source dialog over a document's TLabelSql and the document's own connection:
// the database, the account, the read and write-back queries, where a run starts and how the
// rows move. Test connection, Get data and the write-back test use the values as shown,
// saved or not; the grid shows the rows of the read query, and picking a row makes it the
// one a run from the current record starts at (and the one the label shows meanwhile).
//
// Cancel leaves the document as it was: its settings, and its connection, which is closed
// or opened again with the saved settings at the row it stood on when the dialog used it
// with other values. Save keeps an open query only when it is the saved settings' own.
#include <QPointer>
#include <array>

#include "designer/base/QuibForm.h"
#include "designer/data/sources/SourceDialogParts.h"
#include "engine/binding/LabelBinding.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDesignEvents;
class TLabelPrint;
class TSqlRowsModel;
class TSqlSource;

class TFmDataSql : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmDataSql(QWidget *parent = nullptr);
    ~TFmDataSql() override;

    // Binds the dialog to the document's SQL settings and connection and fills the controls;
    // a read query already open shows in the grid. A picked row asks for the label's texts
    // again through `events` (may be null).
    void SetData(TLabelPrint &document, TDesignEvents *events);
    void ReadSetting();
    void SaveSetting();
    void UpdateMsg();

    void ActionTestExecute();
    void ActionGetDataExecute();
    void ActionTestWriteExecute();
    void ActionSaveToTable1Execute();
    void ActionSaveExecute();
    // Cancel, Esc and the close button.
    void reject() override;

    QComboBox *cbDriver = nullptr;
    QLineEdit *edServer = nullptr;
    QLineEdit *edDatabase = nullptr;
    QLineEdit *edUser = nullptr;
    QLineEdit *edPassword = nullptr;
    QComboBox *cbBeginPos = nullptr;
    QComboBox *cbRecStep = nullptr;
    QCheckBox *chkEnableWrite = nullptr;
    QPlainTextEdit *memoSqlRead = nullptr;
    QPlainTextEdit *memoSqlWrite = nullptr;
    QTableView *gridData = nullptr;
    QPushButton *btTest = nullptr;
    QPushButton *btGetData = nullptr;
    QPushButton *btTestWrite = nullptr;
    QToolButton *btSaveTo = nullptr;
    QAction *ActionSaveToTable1 = nullptr;
    QPushButton *btSave = nullptr;
    QPushButton *btCancel = nullptr;

private:
    void CreateControls();
    void ConnectEvents();
    // The settings as the controls show them, over the bound record.
    TLabelSql Shown() const;
    void WriteControls(TLabelSql &sql) const;
    TSqlSource &Source() const;
    // Connects with the shown values, and opens their read query too with `openRead`; the
    // grid then shows what the connection holds.
    void ConnectShown(bool openRead);
    void ShowRows();
    void RowPicked(const QModelIndex &index);
    void RestoreSource();

    TLabelPrint *FDocument = nullptr;
    QPointer<TDesignEvents> FEvents;
    TSqlRowsModel *FModel = nullptr;
    std::array<QLabel *, 9> FLabels{};
    TFieldRows<TLabelSql> FFields;
    bool FPositioning = false; // the grid follows the source, no pick
    // The connection as the dialog found it, for Cancel.
    bool FTouched = false;
    bool FWasOpen = false;
    qsizetype FRowBefore = 0;
};
