#pragma once
// The settings of search-and-print over a document's TLabelSearchSet: which data is searched
// (the record table or the SQL query), the key field, the copies and the serial scanner with
// the device its port stands for (the program's mapping, shared with scan-to-print).
// Save writes the controls back and closes with OK; Cancel leaves the settings unchanged.
#include "designer/base/QuibForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TLabelPrint;
class TLabelSearchSet;
class TMainDesignLink;
class TWholeSpinBox;

class TFmSearchSet : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmSearchSet(QWidget *parent = nullptr);

    // With a main window (`link`), its SQL field picker is used; without one, a plain list of
    // the query's fields.
    void SetData(TLabelSearchSet &set, TLabelPrint &document, TMainDesignLink *link = nullptr);
    void ReadSetting();
    void SaveSetting();
    void UpdateMsg();

    void ActionSelectFieldExecute();
    void ActionSaveExecute();

    QComboBox *cbTableIndex = nullptr;
    QLineEdit *txtFieldName = nullptr;
    QPushButton *btnSelectField = nullptr;
    TWholeSpinBox *txtCnt = nullptr;
    QCheckBox *ckEnableCom = nullptr;
    QComboBox *cmbCom = nullptr;
    QComboBox *cmbBaud = nullptr;
    QComboBox *cmbDevice = nullptr;
    QPlainTextEdit *memExplain = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    TLabelSearchSet *FSet = nullptr;
    TLabelPrint *FDocument = nullptr;
    TMainDesignLink *FLink = nullptr;
    QLabel *labTable = nullptr;
    QLabel *labField = nullptr;
    QLabel *labCopies = nullptr;
    QLabel *labPort = nullptr;
    QLabel *labDevice = nullptr;
};
