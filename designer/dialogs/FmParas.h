#pragma once
// The parameter list of the open document and its one-parameter editor.
#include <QLineEdit>

#include "designer/dialogs/ParaRows.h"
#include "designer/dialogs/RecordEditForm.h"
#include "designer/dialogs/RecordListForm.h"

class TFmParaEdit : public TRecordEditForm {
    Q_OBJECT
public:
    explicit TFmParaEdit(QWidget *parent = nullptr);
    // Shows the row; the name can change only when the row is new.
    void SetRow(const TParaRow &row, bool adding);
    TParaRow Row() const;

    QLineEdit *edtName = nullptr;
    QLineEdit *edtValue = nullptr;
};

class TFmParas : public TRowsListForm<TParaRows, TFmParaEdit, TParaListTexts> {
public:
    explicit TFmParas(QWidget *parent = nullptr);
    // Loads a copy of the document's parameters.
    void SetList(const TLabelPrint &doc) { Bind(doc); }

protected:
    QStringList RowCells(int row) const override;
};

class TDesignEvents;
// The parameter list shown modally over the document's parameters; the rows come back
// through the commit path, and only when one changed (the document is then modified).
// Returns whether they changed.
bool RunParaList(TLabelPrint &doc, TDesignEvents *events, QWidget *parent = nullptr);
