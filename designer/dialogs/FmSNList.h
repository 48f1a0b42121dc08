#pragma once
// The serial-number list of the open document and its one-definition editor. The list has
// no OK: closing it writes the rows back and has the document saved, and its result is
// always Cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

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
    // Binds the window to the document's list; `saveMute`, when given, saves the document
    // quietly after the rows are written back.
    void SetList(TLabelPrint &doc, std::function<void()> saveMute = {});

    void done(int result) override;

protected:
    QStringList RowCells(int row) const override;
    void WriteBack() override;

private:
    std::function<void()> FSaveMute;
};

// The captions of the end actions and of the number bases, in their stored order.
QStringList SNEndActionNames(const TSNListTexts &texts);
QStringList SNStyleNames(const TSNListTexts &texts);
