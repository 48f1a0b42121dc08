#include "designer/dialogs/FmSNList.h"

#include <QLabel>

#include "designer/base/NumericEdits.h"
#include "engine/foundation/XmlNode.h"

QStringList SNEndActionNames(const TSNListTexts &texts)
{
    return {texts.StopPrint, texts.Reset};
}

QStringList SNStyleNames(const TSNListTexts &texts)
{
    return {texts.Style10, texts.Style16, texts.Style36, texts.Style34, texts.StyleUser};
}

TFmSNEdit::TFmSNEdit(QWidget *parent) : TRecordEditForm(parent)
{
    setObjectName(QStringLiteral("FmSNEdit"));
    const TSNEditTexts t = TSNEditTexts::Current();
    const TSNListTexts lists = TSNListTexts::Current();
    setWindowTitle(t.Title);
    // The texts take any length here: a limit on the edit would cut a longer value the
    // document holds, and a pasted text, without a word; storing the row refuses a value
    // typed too long instead (TSNRows::Store). The numbers are number entries (a step may
    // count down) that take every digit typed: storing the row refuses a length or step
    // outside its range, with the range, where a validator would drop the digit unseen.
    const auto field = [this](const QString &name, const QString &caption, QLineEdit *edit) {
        AddField(name, edit)->setText(caption);
        return edit;
    };
    const auto line = [this, field](const QString &name, const QString &caption) {
        return field(name, caption, new QLineEdit(Client()));
    };
    edtName = line(QStringLiteral("edtName"), t.Name);
    edtPrefix = line(QStringLiteral("edtPrefix"), t.Prefix);
    edtSuffix = line(QStringLiteral("edtSuffix"), t.Suffix);
    edtSNLen = field(QStringLiteral("edtSNLen"), t.SNLen, new TVecIntegerEdit(Client()));
    edtValueFirst = line(QStringLiteral("edtValueFirst"), t.ValueFirst);
    edtValueLast = line(QStringLiteral("edtValueLast"), t.ValueLast);
    auto *step = new TVecIntegerEdit(Client());
    step->SetSigned(true);
    edtValueStep = field(QStringLiteral("edtValueStep"), t.ValueStep, step);
    edtValueCur = line(QStringLiteral("edtValueCur"), t.ValueCur);
    cbbActionEnd = new QComboBox(Client());
    cbbActionEnd->addItems(SNEndActionNames(lists));
    AddField(QStringLiteral("cbbActionEnd"), cbbActionEnd)->setText(t.ActionEnd);
    chkLastJump4 = new QCheckBox(Client());
    AddField(QStringLiteral("chkLastJump4"), chkLastJump4)->setText(t.LastJump4);
    cbbStyle = new QComboBox(Client());
    cbbStyle->addItems(SNStyleNames(lists));
    AddField(QStringLiteral("cbbStyle"), cbbStyle)->setText(t.Style);
    edtCharUsed = line(QStringLiteral("edtCharUsed"), t.CharUsed);
    edtName->setMinimumWidth(240);
    SetButtonTexts(t.ButtonOK, t.ButtonCancel);
}

void TFmSNEdit::SetRow(const TSNRow &row, bool adding)
{
    edtName->setText(row.Name);
    edtName->setEnabled(adding);
    edtPrefix->setText(row.Prefix);
    edtSuffix->setText(row.Suffix);
    edtSNLen->setText(row.SNLen);
    edtValueFirst->setText(row.ValueFirst);
    edtValueLast->setText(row.ValueLast);
    edtValueStep->setText(row.ValueStep);
    edtValueCur->setText(row.ValueCur);
    cbbActionEnd->setCurrentIndex(row.ActionEnd == 0 ? 0 : 1);
    chkLastJump4->setChecked(row.LastJump4);
    cbbStyle->setCurrentIndex(row.Style >= 0 && row.Style < cbbStyle->count() ? row.Style : -1);
    edtCharUsed->setText(row.CharUsed);
}

TSNRow TFmSNEdit::Row() const
{
    // As the label file will give them back.
    const auto kept = [](const QLineEdit *edit) { return KeptValue(edit->text()); };
    return {kept(edtName),
            kept(edtPrefix),
            kept(edtSuffix),
            kept(edtSNLen),
            kept(edtValueFirst),
            kept(edtValueStep),
            kept(edtValueLast),
            kept(edtValueCur),
            cbbActionEnd->currentIndex(),
            chkLastJump4->isChecked(),
            cbbStyle->currentIndex(),
            kept(edtCharUsed)};
}

TFmSNList::TFmSNList(QWidget *parent) : TRowsListForm(parent)
{
    setObjectName(QStringLiteral("FmSNList"));
    const TSNListTexts &t = FTexts;
    ApplyTexts(t.Title, {t.ActionAdd, t.ActionEdit, t.ActionDel, t.ActionExit},
               {t.Name, t.Prefix, t.Suffix, t.SNLen, t.ValueFirst, t.ValueStep, t.ValueLast, t.ValueCur, t.ActionEnd,
                t.LastJump4, t.Style, t.CharUsed});
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.6);
}

QStringList TFmSNList::RowCells(int row) const
{
    const TSNRow &r = FRows.Rows().at(std::size_t(row));
    const QStringList actions = SNEndActionNames(FTexts);
    const QStringList styles = SNStyleNames(FTexts);
    return {r.Name,
            r.Prefix,
            r.Suffix,
            r.SNLen,
            r.ValueFirst,
            r.ValueStep,
            r.ValueLast,
            r.ValueCur,
            actions.value(r.ActionEnd == 0 ? 0 : 1),
            r.LastJump4 ? QStringLiteral("√") : QString(),
            styles.value(r.Style),
            r.CharUsed};
}

void TFmSNList::done(int)
{
    TRecordListForm::done(QDialog::Rejected);
}

bool RunSNList(TLabelPrint &doc, TDesignEvents *events, QWidget *parent)
{
    return RunRowsList<TFmSNList>(doc, events, parent);
}
