/*
 * Keeps the parameter list's rows as name-value pairs apart from the document. Load copies the
 * named parameters in, and Store and Delete change only the rows, after their checks. WriteBack
 * replaces the document's list only when the rows differ from a fresh Load. Proposed and Check
 * give the editor a starting row and the rule a stored row must meet.
 */
#include "designer/dialogs/ParaRows.h"

#include <QStringList>

#include "designer/dialogs/ProposedName.h"
#include "designer/dialogs/TypedLength.h"
#include "engine/document/LabelPrint.h"
#include "platform/AppError.h"

void TParaRows::Load(const TLabelPrint &doc)
{
    // Cleared first, so a second Load replaces the rows rather than appending to them.
    FRows.clear();
    for (const auto &para : doc.FParas) {
        // Nameless parameters get no row, so they neither show nor count as a difference in
        // WriteBack.
        if (!para->Name.isEmpty())
            FRows.push_back({para->Name, para->Value});
    }
}

bool TParaRows::WriteBack(TLabelPrint &doc) const
{
    // Comparing with a fresh Load rather than with the document itself ignores its nameless
    // parameters and leaves an untouched list unwritten.
    TParaRows stored;
    stored.Load(doc);
    if (stored.FRows == FRows)
        return false;
    // From here the document's list is rebuilt from scratch, and any nameless parameters it held
    // are gone.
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
    // With rows named 参数1 and 参数2 the names list has two entries, so the proposal is 参数3.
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
    // Any index outside the rows appends, not only -1.
    const bool adding = index < 0 || index >= int(FRows.size());
    // An added row is measured against an empty held row, so the limits apply to its full length.
    const TParaRow held = adding ? TParaRow() : FRows[std::size_t(index)];
    CheckTypedLength(row.Name, held.Name, kNameLength, texts.ParaName, texts.sMsgTooLong);
    CheckTypedLength(row.Value, held.Value, kValueLength, texts.ParaValue, texts.sMsgTooLong);
    if (adding)
        FRows.push_back(row);
    else
        FRows[std::size_t(index)] = row;
}

void TParaRows::Delete(int index, const TLabelPrint &doc, const TParaListTexts &texts)
{
    if (index < 0 || index >= int(FRows.size()))
        return;
    // Looked up in the document, not in the rows, by the row's current name.
    if (doc.IsParaReferenced(FRows[std::size_t(index)].Name))
        throw EAppError(texts.sMsgParaIsUsed);
    FRows.erase(FRows.begin() + index);
}
