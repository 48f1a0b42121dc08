#include "engine/document/UndoStates.h"

#include "engine/document/LabelItem.h"

namespace {

bool SameForms(const std::vector<QString> &a, const std::vector<QString> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameForm(a[i], b[i]))
            return false;
    return true;
}

// Carries one list of parts: part by part while the lists keep their length, else whole.
void CarryForms(std::vector<QString> &state, const std::vector<QString> &was, const std::vector<QString> &now)
{
    if (was.size() != now.size() || state.size() != was.size()) {
        if (SameForms(state, was))
            state = now;
        return;
    }
    for (size_t i = 0; i < was.size(); ++i)
        if (!SameForm(was[i], now[i]) && SameForm(state[i], was[i]))
            state[i] = now[i];
}

} // namespace

bool TSavedForm::operator==(const TSavedForm &other) const
{
    return Parts == other.Parts && Names == other.Names && SameForms(Items, other.Items);
}

void TUndoList::append(TSavedForm state)
{
    FStates.push_back({std::move(state), FNext++});
}

void TUndoList::truncate(qsizetype count)
{
    if (count < size())
        FStates.erase(FStates.begin() + count, FStates.end());
}

void TUndoList::removeFirst()
{
    if (!FStates.empty())
        FStates.erase(FStates.begin());
}

void TUndoList::Carry(const TSavedForm &was, const TSavedForm &now)
{
    for (TNumbered &numbered : FStates) {
        TSavedForm &state = numbered.State;
        CarryForms(state.Parts, was.Parts, now.Parts);
        // The items are carried one by one only where they are the same items in the same
        // order throughout; otherwise a state with the items `was` has takes those of `now`.
        if (state.Names == was.Names && was.Names == now.Names) {
            CarryForms(state.Items, was.Items, now.Items);
        } else if (state.Names == was.Names && SameForms(state.Items, was.Items)) {
            state.Names = now.Names;
            state.Items = now.Items;
        }
    }
}

QStringList TUndoList::Texts() const
{
    constexpr qsizetype kShown = 4000;
    QStringList texts;
    texts.reserve(size());
    for (const TNumbered &numbered : FStates) {
        const TSavedForm &state = numbered.State;
        QString text;
        for (const QString &part : state.Parts)
            text += part;
        for (const QString &form : state.Items)
            text += form.size() <= kShown ? form
                                          : form.left(kShown) + QStringLiteral("... (%1 characters)").arg(form.size());
        texts << text + QStringLiteral("\nstate %1").arg(numbered.Number);
    }
    return texts;
}
