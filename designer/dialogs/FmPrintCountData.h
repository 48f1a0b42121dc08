#pragma once
// Asks how many records to print and how many copies of each, before a print or a preview.
// "Print all" fills in what the document's data sources still hold; the copies field can be
// hidden for good (a program setting). The caller runs it through the dialog seam and reads
// FRecordCnt and FRepeatCnt afterwards.
//
// A count outside a field's range (0, 150000, a field emptied) stays shown as typed and is
// refused at OK with the range, the field going back to the count it holds: left alone, the
// field would quietly turn back into another count, and the run would print that many labels.
#include "designer/base/QuibForm.h"
#include "designer/dialogs/PrintCountTexts.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TLabelPrint;
class TWholeSpinBox;

class TFmPrintCountData : public TQuibForm {
    Q_OBJECT
public:
    // A user types up to 100000 records; what "print all" finds may be more (a larger table
    // is printed whole that way), and the field holds that count, shown whole and never
    // silently cut, until the user types over it.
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
    TWholeSpinBox *txtRecordCount = nullptr, *txtRepeatCount = nullptr;
    QCheckBox *cbPrintAll = nullptr, *ckHideRepeatCnt = nullptr;
    QPushButton *bt1 = nullptr, *bt2 = nullptr;

    void done(int result) override;

private:
    void CreateControls();
    void ConnectEvents();
    TLabelPrint &FDocument;
};
