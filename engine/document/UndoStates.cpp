#include "engine/document/UndoStates.h"

#include <algorithm>

bool TUndoState::SameAs(const TUndoState &other) const
{
    return Page == other.Page && Names == other.Names && Forms == other.Forms;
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
        const TUndoState &state = numbered.State;
        QString text = state.Page;
        for (const TItemForm &form : state.Forms) {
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
