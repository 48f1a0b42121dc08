#include "designer/dialogs/ParaRows.h"

#include <QStringList>

#include "designer/dialogs/ProposedName.h"
#include "engine/document/LabelPrint.h"
#include "platform/AppError.h"

void TParaRows::Load(const TLabelPrint &doc)
{
    FRows.clear();
    for (const auto &para : doc.FParas) {
        if (!para->Name.isEmpty())
            FRows.push_back({para->Name, para->Value});
    }
}

bool TParaRows::WriteBack(TLabelPrint &doc) const
{
    TParaRows stored;
    stored.Load(doc);
    if (stored.FRows == FRows)
        return false;
    doc.FParas.clear();
    for (const TParaRow &row : FRows) {
        if (!row.Name.isEmpty())
            doc.AddPara(std::make_unique<TLabelPara>(row.Name, row.Value));
    }
    return true;
}

TParaRow TParaRows::Proposed(const TParaListTexts &texts) const
{
    QStringList names;
    for (const TParaRow &row : FRows)
        names << row.Name;
    return {ProposedName(texts.sMsgPara, names), QStringLiteral("1234567890")};
}

void TParaRows::Check(const TParaRow &row, const TParaListTexts &texts)
{
    if (row.Name.isEmpty())
        throw EAppError(texts.ParaName + texts.sMsgCannotEmpty);
}

void TParaRows::Store(int index, const TParaRow &row, const TParaListTexts &texts)
{
    Check(row, texts);
    const TParaRow cut{row.Name.left(kNameLength), row.Value.left(kValueLength)};
    if (index < 0 || index >= int(FRows.size()))
        FRows.push_back(cut);
    else
        FRows[std::size_t(index)] = cut;
}

void TParaRows::Delete(int index, const TLabelPrint &doc, const TParaListTexts &texts)
{
    if (index < 0 || index >= int(FRows.size()))
        return;
    if (doc.IsParaReferenced(FRows[std::size_t(index)].Name))
        throw EAppError(texts.sMsgParaIsUsed);
    FRows.erase(FRows.begin() + index);
}
