#pragma once
// The batch generation dialog over a document's TLabelBatchGenNoRepeat: the controls edit
// the record (written back on every close, OK, Cancel or the close box), OK checks and
// appends the rows to the record table, and the date buttons fill prefix 2 and suffix 2.
// The generation itself is data/serial's; the document is marked modified after a batch,
// so that the moved-on start value reaches the file with the next save and a later batch
// does not repeat the codes.
#include <QPointer>
#include <array>

#include "data/serial/BatchGeneration.h"
#include "designer/base/QuibForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDesignEvents;
class TLabelBatchGenNoRepeat;
class TLabelPrint;
class TRecordTable;

class TFmBatchGenNoRepeat : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmBatchGenNoRepeat(QWidget *parent = nullptr);

    // Binds the dialog and fills the controls from the record. `events` may be null.
    void SetData(TLabelBatchGenNoRepeat &setting, TLabelPrint &document, TRecordTable &table, TDesignEvents *events);
    void ReadSetting();
    void SaveSetting();
    // The controls into the document's settings, as one step of the user's.
    void CommitSetting();
    void UpdateMsg();

    // Commands.
    void ActionOKExecute();
    void ActionCancelExecute();
    void btDate1Click();
    void btDate2Click();

    QComboBox *cbField = nullptr;
    std::array<QLineEdit *, 3> edPrefix{};
    std::array<QLineEdit *, 3> edSuffix{};
    QCheckBox *ckIsDate1 = nullptr;
    QCheckBox *ckIsDate2 = nullptr;
    QComboBox *cbDateFmt1 = nullptr;
    QComboBox *cbDateFmt2 = nullptr;
    QPushButton *btDate1 = nullptr;
    QPushButton *btDate2 = nullptr;
    QLineEdit *edLen = nullptr;
    QLineEdit *edInitValue = nullptr;
    QLineEdit *edStep = nullptr;
    QLineEdit *edNum = nullptr;
    QComboBox *cbRadix = nullptr;
    QLineEdit *edChars = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

    void done(int result) override;

private:
    void CreateControls();
    void ConnectEvents();
    void FillRadixCaptions();
    // A date button: the controls into the record, the date in, and back into the record.
    void FillDate(TBatchDatePart part);
    // The record as the controls show it now.
    void WriteControls(TLabelBatchGenNoRepeat &setting) const;

    TLabelBatchGenNoRepeat *FSetting = nullptr;
    TLabelPrint *FDocument = nullptr;
    TRecordTable *FTable = nullptr;
    QPointer<TDesignEvents> FEvents;

    std::array<QLabel *, 3> labPrefix{};
    std::array<QLabel *, 3> labSuffix{};
    QLabel *labField = nullptr;
    QLabel *labLen = nullptr;
    QLabel *labInitValue = nullptr;
    QLabel *labStep = nullptr;
    QLabel *labNum = nullptr;
    QLabel *labRadix = nullptr;
    QLabel *labChars = nullptr;
};
