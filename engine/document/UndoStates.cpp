#include "engine/document/UndoStates.h"

#include <algorithm>

namespace {

// Carries one list of parts or item forms: one by one while the lists keep their length,
// else whole.
template <class T> void CarryForms(std::vector<T> &state, const std::vector<T> &was, const std::vector<T> &now)
{
    if (was.size() != now.size() || state.size() != was.size()) {
        if (state == was)
            state = now;
        return;
    }
    for (size_t i = 0; i < was.size(); ++i)
        if (!(was[i] == now[i]) && state[i] == was[i])
            state[i] = now[i];
}

} // namespace

bool TSavedForm::operator==(const TSavedForm &other) const
{
    return Parts == other.Parts && Names == other.Names && Items == other.Items;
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
        } else if (state.Names == was.Names && state.Items == was.Items) {
            state.Names = now.Names;
            state.Items = now.Items;
        }
    }
}

QStringList TUndoList::Texts() const
{
    constexpr qsizetype kShown = 60;
    // Payloads are told apart by their buffers, numbered as they first come: reading the
    // megabytes of every picture on every reading would make a check of the history slow.
    std::vector<const QChar *> buffers;
    const auto bufferNumber = [&buffers](const QString &payload) {
        const auto found = std::find(buffers.begin(), buffers.end(), payload.constData());
        if (found != buffers.end())
            return qsizetype(found - buffers.begin()) + 1;
        buffers.push_back(payload.constData());
        return qsizetype(buffers.size());
    };
    QStringList texts;
    texts.reserve(size());
    for (const TNumbered &numbered : FStates) {
        const TSavedForm &state = numbered.State;
        QString text;
        for (const QString &part : state.Parts)
            text += part;
        for (const TItemForm &form : state.Items) {
            text += form.Frame();
            if (!form.Payload().isEmpty())
                text += QStringLiteral("%1: %2... (%3 characters, buffer %4)\n")
                            .arg(form.PayloadElement(), form.Payload().left(kShown))
                            .arg(form.Payload().size())
                            .arg(bufferNumber(form.Payload()));
        }
        texts << text + QStringLiteral("\nstate %1").arg(numbered.Number);
    }
    return texts;
}
