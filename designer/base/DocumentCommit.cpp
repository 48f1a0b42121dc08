#include "designer/base/DocumentCommit.h"

#include "designer/base/DesignEvents.h"
#include "engine/document/LabelPrint.h"

namespace {

void Announce(TLabelPrint &document, TDesignEvents *events, unsigned flags, bool wasModified)
{
    if (flags & cfItems && !(flags & cfUnmodified))
        document.IsModified = true;
    if (!events)
        return;
    if (flags & cfItems)
        emit events->ItemsChanged();
    if (flags & cfSelection)
        emit events->SelectionChanged();
    if (flags & cfTexts)
        emit events->TextsChanged();
    if (document.IsModified != wasModified)
        emit events->ModifiedChanged(document.IsModified);
}

} // namespace

void CommitChange(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                  const std::function<void(TLabelPrint &)> &change)
{
    CommitEdit(document, events, flags, [&change](TLabelPrint &d) {
        change(d);
        return true;
    });
}

void CommitEdit(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                const std::function<bool(TLabelPrint &)> &change)
{
    const bool wasModified = document.IsModified;
    bool changed = false;
    try {
        changed = change(document);
    } catch (...) {
        Announce(document, events, flags, wasModified);
        throw;
    }
    if (!changed)
        flags = (flags & ~cfSnapshot) | cfUnmodified;
    if (flags & cfSnapshot)
        document.SaveCurState();
    Announce(document, events, flags, wasModified);
}

bool DropItemsNoLongerShown(TLabelPrint &document)
{
    bool dropped = false;
    if (document.CurPrintItem && document.IndexOf(document.CurPrintItem) < 0) {
        document.CurPrintItem = nullptr;
        dropped = true;
    }
    for (const auto &item : document.ItemsRemoved) {
        if (item->Selected()) {
            item->SetSelected(false);
            dropped = true;
        }
    }
    return dropped;
}
