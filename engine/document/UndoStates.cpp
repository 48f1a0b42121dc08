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

void TUndoList::replace(qsizetype i, TUndoState state)
{
    FStates[size_t(i)] = {std::move(state), FNext++};
}

QStringList TUndoList::Numbers() const
{
    QStringList numbers;
    numbers.reserve(size());
    for (const TNumbered &state : FStates)
        numbers << QString::number(state.Number);
    return numbers;
}
