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

class TFmParas : public TRecordListForm {
    Q_OBJECT
public:
    explicit TFmParas(QWidget *parent = nullptr);
    // Binds the window to the document and loads its parameters.
    void SetList(TLabelPrint &doc);
    const TParaRows &Rows() const { return FRows; }

protected:
    int RowCount() const override { return int(FRows.Rows().size()); }
    QStringList RowCells(int row) const override;
    void AddRow() override;
    void EditRow(int row) override;
    void DeleteRow(int row) override;
    void WriteBack() override;

private:
    // Runs the editor on a row; the row is stored only when the editor is accepted.
    void RunEditor(int index, const TParaRow &row);

    TLabelPrint *FDoc = nullptr;
    TParaRows FRows;
    TParaListTexts FTexts = TParaListTexts::Current();
};
