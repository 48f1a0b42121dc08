#pragma once
// The scan-to-print settings dialog over a document's TLabelScanSet. Save writes the
// controls into the record and closes with OK; Cancel leaves the record as it was. Beside
// the port it shows the device the port stands for, which the user may change (the
// program's settings keep it, for every label).
#include "designer/base/QuibForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TLabelPrint;
class TLabelScanSet;
class TMainDesignLink;
class TWholeSpinBox;

class TFmScanSet : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmScanSet(QWidget *parent = nullptr);

    // Binds and fills the controls. The parameter picker is reached through `link` (may be
    // null: then the picker offers nothing).
    void SetData(TLabelScanSet &set, TLabelPrint &label, TMainDesignLink *link = nullptr);
    void ReadSetting();
    void SaveSetting();
    void UpdateMsg();

    void ActionSaveExecute();
    void ActionSelectParaExecute();
    void ActionSelectFileExecute();
    void ActionClearFileExecute();

    QLineEdit *txtParaName = nullptr;
    TWholeSpinBox *txtCnt = nullptr;
    QLineEdit *txtPrefix = nullptr;
    QLineEdit *txtSuffix = nullptr;
    QCheckBox *ckEnableCom = nullptr;
    QComboBox *cmbCom = nullptr;
    QComboBox *cmbBaud = nullptr;
    QComboBox *cmbDevice = nullptr;
    QCheckBox *ckIsSave = nullptr;
    QLineEdit *txtFileName = nullptr;
    TWholeSpinBox *Edit_Len = nullptr;
    TWholeSpinBox *Edit_BatchCnt = nullptr;
    QPlainTextEdit *memoExplain = nullptr;
    QPushButton *btSelectPara = nullptr;
    QPushButton *btSelectFile = nullptr;
    QPushButton *btClearFile = nullptr;
    QPushButton *btSave = nullptr;
    QPushButton *btCancel = nullptr;

private:
    TLabelScanSet *FSet = nullptr;
    TLabelPrint *FLabel = nullptr;
    TMainDesignLink *FLink = nullptr;
    QLabel *labParaName, *labCopies, *labPrefix, *labSuffix, *labPort, *labBaud, *labDevice, *labFileName, *labLen,
        *labBatchCnt;
};
