#include "designer/dialogs/FmParas.h"

#include <QLabel>

#include "engine/foundation/XmlNode.h"

TFmParaEdit::TFmParaEdit(QWidget *parent) : TRecordEditForm(parent)
{
    setObjectName(QStringLiteral("FmParaEdit"));
    const TParaEditTexts texts = TParaEditTexts::Current();
    setWindowTitle(texts.Caption);
    edtName = new QLineEdit(Client());
    edtValue = new QLineEdit(Client());
    // No length limit on the edits: it would cut a longer value the document holds, and a
    // pasted text, without a word. The row's store refuses a value typed too long instead.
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
    // As the label file will give them back.
    return {KeptValue(edtName->text()), KeptValue(edtValue->text())};
}

TFmParas::TFmParas(QWidget *parent) : TRowsListForm(parent)
{
    setObjectName(QStringLiteral("FmParas"));
    ApplyTexts(FTexts.Title, {FTexts.ActionAdd, FTexts.ActionEdit, FTexts.ActionDel, FTexts.ActionExit},
               {FTexts.ParaName, FTexts.ParaValue});
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.4);
}

QStringList TFmParas::RowCells(int row) const
{
    const TParaRow &r = FRows.Rows().at(std::size_t(row));
    return {r.Name, r.Value};
}

bool RunParaList(TLabelPrint &doc, TDesignEvents *events, QWidget *parent)
{
    return RunRowsList<TFmParas>(doc, events, parent);
}
