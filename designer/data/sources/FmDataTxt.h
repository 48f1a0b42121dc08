#pragma once
// The text-file data source dialog over a document's TLabelTxtData: the file, the separator,
// where printing starts, the movement per record and the current line (shown from 1), with
// a preview of the file's lines in a table of its own. Get data writes the controls into
// the record first, so what it wrote stays even when the dialog is cancelled afterwards.
#include <QPointer>
#include <array>
#include <memory>

#include "designer/base/QuibForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDesignEvents;
class TLabelTxtData;
class TRecordTable;

class TFmDataTxt : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmDataTxt(QWidget *parent = nullptr);
    ~TFmDataTxt() override;

    // Binds the record, fills the controls and gets the data at once. A click in the preview
    // asks for the label's texts again through `events` (may be null).
    void SetData(TLabelTxtData &record, TDesignEvents *events);
    void ReadSetting();
    void SaveSetting();
    void UpdateMsg();

    void ActionGetDataExecute();
    void ActionSaveExecute();
    void ActionOpenExecute();

    QLineEdit *edFileName = nullptr;
    QPushButton *btOpen = nullptr;
    QComboBox *cbSeparator = nullptr;
    QComboBox *cbBeginPos = nullptr;
    QComboBox *cbRecStep = nullptr;
    QLineEdit *edCurPos = nullptr;
    QPushButton *btGetData = nullptr;
    QPushButton *btSave = nullptr;
    QPushButton *btCancel = nullptr;
    QTableWidget *gridPreview = nullptr;

private:
    void ShowPreview();

    TLabelTxtData *FRecord = nullptr;
    QPointer<TDesignEvents> FEvents;
    std::unique_ptr<TRecordTable> FPreview;
    std::array<QLabel *, 5> FLabels{};
};
