#pragma once
// Asks how many records to print and how many copies of each, before a print or a preview.
// "Print all" fills in what the document's data sources still hold; the copies field can be
// hidden for good (a program setting). The caller runs it through the dialog seam and reads
// FRecordCnt and FRepeatCnt afterwards.
//
// A count below a field's least (0, or a field emptied) is refused at OK with a message, the
// field showing the count it holds: left alone, the field would quietly turn back into its
// previous count as it lost the focus, and the run would print that many labels.
#include <QSet>

#include "designer/base/QuibForm.h"
#include "designer/dialogs/PrintCountTexts.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TLabelPrint;

class TFmPrintCountData : public TQuibForm {
    Q_OBJECT
public:
    // A user types up to 100000 records; what "print all" finds may be more (a larger table
    // is printed whole that way), and the field then reaches as far as that count, shown whole
    // and never silently cut, until the user types in it again.
    static constexpr int kMaxTypedRecords = 100000;
    static constexpr int kMaxCopies = 9999;

    // `document`: the open document, whose sources "print all" asks and whose copy lock
    // disables the copies field.
    explicit TFmPrintCountData(TLabelPrint &document, QWidget *parent = nullptr);

    void UpdateMsg();
    void GetMaxCnt();
    void ckHideRepeatCntClick();

    // What the fields hold as they open; set from them whenever the dialog closes.
    int FRecordCnt = 1;
    int FRepeatCnt = 1;

    QLabel *lab1 = nullptr, *lab2 = nullptr;
    QSpinBox *txtRecordCount = nullptr, *txtRepeatCount = nullptr;
    QCheckBox *cbPrintAll = nullptr, *ckHideRepeatCnt = nullptr;
    QPushButton *bt1 = nullptr, *bt2 = nullptr;

    void done(int result) override;

private:
    void CreateControls();
    void ConnectEvents();
    // True when a field was refused: the message is out and the field has the focus.
    bool RefuseUnusableCount();
    TLabelPrint &FDocument;
    // The fields whose last typing was not a count they take.
    QSet<QSpinBox *> FUnusable;
};
