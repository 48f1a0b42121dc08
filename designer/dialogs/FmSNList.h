#pragma once
// The serial-number list of the open document and its one-definition editor. The list has
// no OK: its result is always Cancel, and RunSNList commits its rows however it closed.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "designer/dialogs/RecordEditForm.h"
#include "designer/dialogs/RecordListForm.h"
#include "designer/dialogs/SNRows.h"

class TFmSNEdit : public TRecordEditForm {
    Q_OBJECT
public:
    explicit TFmSNEdit(QWidget *parent = nullptr);
    // Shows the row; the name can change only when the row is new.
    void SetRow(const TSNRow &row, bool adding);
    TSNRow Row() const;

    QLineEdit *edtName = nullptr;
    QLineEdit *edtPrefix = nullptr;
    QLineEdit *edtSuffix = nullptr;
    QLineEdit *edtSNLen = nullptr;
    QLineEdit *edtValueFirst = nullptr;
    QLineEdit *edtValueLast = nullptr;
    QLineEdit *edtValueStep = nullptr;
    QLineEdit *edtValueCur = nullptr;
    QComboBox *cbbActionEnd = nullptr;
    QCheckBox *chkLastJump4 = nullptr;
    QComboBox *cbbStyle = nullptr;
    QLineEdit *edtCharUsed = nullptr;
};

class TFmSNList : public TRowsListForm<TSNRows, TFmSNEdit, TSNListTexts> {
public:
    explicit TFmSNList(QWidget *parent = nullptr);
    // Loads a copy of the document's serial numbers.
    void SetList(const TLabelPrint &doc) { Bind(doc); }

    void done(int result) override;

protected:
    QStringList RowCells(int row) const override;
};

class TDesignEvents;
// The serial-number list shown modally over the document's serial numbers; the rows come
// back through the commit path when one changed (the document is then modified), and the
// label file is never written here. Returns whether they changed.
bool RunSNList(TLabelPrint &doc, TDesignEvents *events, QWidget *parent = nullptr);

// The captions of the end actions and of the number bases, in their stored order.
QStringList SNEndActionNames(const TSNListTexts &texts);
QStringList SNStyleNames(const TSNListTexts &texts);
