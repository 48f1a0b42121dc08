#include "engine/document/UndoStates.h"

#include "engine/document/LabelItem.h"

bool TUndoState::SameAs(const TUndoState &other) const
{
    if (Page != other.Page || Names != other.Names || Forms.size() != other.Forms.size())
        return false;
    for (size_t i = 0; i < Forms.size(); ++i)
        if (!SameForm(Forms[i], other.Forms[i]))
            return false;
    return true;
}

void TUndoList::append(TUndoState state)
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

QStringList TUndoList::Texts() const
{
    constexpr qsizetype kShown = 4000;
    QStringList texts;
    texts.reserve(size());
    for (const TNumbered &numbered : FStates) {
        const TUndoState &state = numbered.State;
        QString text = state.Page;
        for (const QString &form : state.Forms)
            text += form.size() <= kShown ? form
                                          : form.left(kShown) + QStringLiteral("... (%1 characters)").arg(form.size());
        texts << text + QStringLiteral("\nstate %1").arg(numbered.Number);
    }
    return texts;
}
