#pragma once
// The text-file data source dialog over a copy of a document's TLabelTxtData: the file, the
// separator, where printing starts, the movement per record and the current line (shown
// from 1), with a preview of the file's lines in a table of its own: every line a run reads,
// blank ones included, numbered as the current position counts them. Get data writes the
// controls into the copy first; the caller commits the copy, also after a Cancel, so what
// Get data wrote stays.
//
// A file that cannot be read does not keep the dialog shut: the reason shows in the dialog,
// the preview stays empty, and the user chooses another file or clears the name.
#include <QPointer>
#include <array>
#include <memory>

#include "designer/base/QuibForm.h"
#include "designer/data/sources/SourceDialogParts.h"
#include "engine/binding/LabelBinding.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDesignEvents;
class TRecordTable;

// Whether two records hold the same stored values (the position snapshot is not stored).
bool SameTxtSource(const TLabelTxtData &a, const TLabelTxtData &b);

class TFmDataTxt : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmDataTxt(QWidget *parent = nullptr);
    ~TFmDataTxt() override;

    // Takes a copy of the record, fills the controls and gets the data at once. A click in
    // the preview asks for the label's texts again through `events` (may be null).
    void SetData(const TLabelTxtData &record, TDesignEvents *events);
    // The record as Get data or Save last wrote it.
    const TLabelTxtData &Record() const { return FRecord; }
    void ReadSetting();
    void SaveSetting();
    void UpdateMsg();

    void ActionGetDataExecute();
    void ActionSaveExecute();
    void ActionOpenExecute();
    // Empties the file name: the source reads no file.
    void ActionClearExecute();

    QLineEdit *edFileName = nullptr;
    QPushButton *btOpen = nullptr;
    QToolButton *btClear = nullptr;
    QComboBox *cbSeparator = nullptr;
    QComboBox *cbBeginPos = nullptr;
    QComboBox *cbRecStep = nullptr;
    QLineEdit *edCurPos = nullptr;
    QPushButton *btGetData = nullptr;
    QPushButton *btSave = nullptr;
    QPushButton *btCancel = nullptr;
    QTableWidget *gridPreview = nullptr;
    QLabel *labError = nullptr; // why the file could not be read; hidden otherwise

private:
    void ShowPreview();

    TLabelTxtData FRecord;
    TFieldRows<TLabelTxtData> FFields;
    QPointer<TDesignEvents> FEvents;
    std::unique_ptr<TRecordTable> FPreview;
    std::array<QLabel *, 5> FLabels{};
};
