#include "designer/dialogs/FmParas.h"

#include <QLabel>

#include "designer/base/DialogRunner.h"

TFmParaEdit::TFmParaEdit(QWidget *parent) : TRecordEditForm(parent)
{
    setObjectName(QStringLiteral("FmParaEdit"));
    const TParaEditTexts texts = TParaEditTexts::Current();
    setWindowTitle(texts.Caption);
    edtName = new QLineEdit(Client());
    edtValue = new QLineEdit(Client());
    edtName->setMaxLength(TParaRows::kNameLength);
    edtValue->setMaxLength(TParaRows::kValueLength);
    edtValue->setMinimumWidth(260);
    AddField(QStringLiteral("edtName"), edtName)->setText(texts.LabelName);
    AddField(QStringLiteral("edtValue"), edtValue)->setText(texts.LabelValue);
    SetButtonTexts(texts.ButtonOK, texts.ButtonCancel);
}

void TFmParaEdit::SetRow(const TParaRow &row, bool adding)
{
    edtName->setText(row.Name);
    edtValue->setText(row.Value);
    edtName->setEnabled(adding);
}

TParaRow TFmParaEdit::Row() const
{
    return {edtName->text(), edtValue->text()};
}

TFmParas::TFmParas(QWidget *parent) : TRecordListForm(parent)
{
    setObjectName(QStringLiteral("FmParas"));
    ApplyTexts(FTexts.Title, {FTexts.ActionAdd, FTexts.ActionEdit, FTexts.ActionDel, FTexts.ActionExit},
               {FTexts.ParaName, FTexts.ParaValue});
    resize(520, 360);
}

void TFmParas::SetList(TLabelPrint &doc)
{
    FDoc = &doc;
    FRows.Load(doc);
    Refill();
}

QStringList TFmParas::RowCells(int row) const
{
    const TParaRow &r = FRows.Rows().at(std::size_t(row));
    return {r.Name, r.Value};
}

void TFmParas::RunEditor(int index, const TParaRow &row)
{
    TFmParaEdit editor(this);
    editor.SetRow(row, index < 0);
    editor.OnStore = [this, &editor, index] { FRows.Store(index, editor.Row(), FTexts); };
    DialogRunner().Exec(editor);
}

void TFmParas::AddRow()
{
    RunEditor(-1, FRows.Proposed(FTexts));
}

void TFmParas::EditRow(int row)
{
    RunEditor(row, FRows.Rows().at(std::size_t(row)));
}

void TFmParas::DeleteRow(int row)
{
    if (FDoc)
        FRows.Delete(row, *FDoc, FTexts);
}

void TFmParas::WriteBack()
{
    if (FDoc)
        FRows.WriteBack(*FDoc);
}
