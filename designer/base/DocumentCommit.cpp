#include "designer/base/DocumentCommit.h"

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "designer/base/DesignEvents.h"
#include "designer/base/ValuesInRange.h"
#include "engine/document/LabelPrint.h"

namespace {

// What the views show of the document, cheap enough to take on every pointer move.
struct TShownState {
    const TLabelItem *Current = nullptr;
    std::vector<const TLabelItem *> Items;
    std::vector<bool> Selected;
    std::vector<QRectF> Rects;
    std::vector<QString> Texts;

    explicit TShownState(const TLabelPrint &document) : Current(document.CurPrintItem)
    {
        const size_t count = document.FItems.size();
        Items.reserve(count);
        Selected.reserve(count);
        Rects.reserve(count);
        Texts.reserve(count);
        for (const auto &item : document.FItems) {
            Items.push_back(item.get());
            Selected.push_back(item->Selected());
            Rects.push_back(item->ItemRect());
            Texts.push_back(item->TextValue());
        }
    }
    bool SelectionDiffers(const TShownState &other) const
    {
        return Current != other.Current || Items != other.Items || Selected != other.Selected;
    }
    bool LayoutDiffers(const TShownState &other) const { return Items != other.Items || Rects != other.Rects; }
    // The same items showing other texts (items that came or went are an items change).
    bool TextsDiffer(const TShownState &other) const { return Items == other.Items && Texts != other.Texts; }
};

bool Dragging(const TLabelPrint &document)
{
    if (document.IsMoving)
        return true;
    for (const auto &item : document.FItems)
        if (item->IsSizing)
            return true;
    return false;
}

class TCommit {
public:
    TCommit(TLabelPrint &document, TDesignEvents *events, unsigned flags)
        : FDocument(document), FEvents(events), FFlags(flags), FWasModified(document.IsModified),
          FWasDragging(Dragging(document)), FShown(document)
    {
        // What the last commit left, unless something changed the document since without
        // a commit: that change is then found and recorded by this one.
        if (!FWasDragging)
            FSaved = document.CommittedForm ? std::move(document.CommittedForm) : SavedForm(document);
        document.CommittedForm.reset();
    }

    // Compares, records, marks and announces. A change that failed half-way is shown and
    // marks the document, but leaves no undo step: it is no state the user asked for.
    void Finish(bool failed)
    {
        TLabelPrint &d = FDocument;
        // A change may mark the document itself for what the saved form leaves out (rows
        // added to the record table).
        const bool markedByChange = d.IsModified && !FWasModified;
        const bool dragging = Dragging(d);
        const TShownState shown(d);
        bool savedChanged = shown.LayoutDiffers(FShown);
        if (!dragging) {
            TSavedForm saved = SavedForm(d);
            if (FSaved)
                savedChanged = savedChanged || saved != *FSaved;
            if (!failed)
                d.CommittedForm = std::move(saved);
            // A drag's last commit records the whole drag as one step; SaveCurState
            // records nothing when the state is the one in force (an undo, a redo, an
            // operation that recorded its own step).
            if (!failed && (savedChanged || FWasDragging))
                d.SaveCurState();
        }
        d.IsModified = FWasModified || savedChanged || markedByChange;
        if (!FEvents)
            return;
        // A page value moves every item on the surface: an items change for the views too.
        if (savedChanged || (FWasDragging && !dragging))
            emit FEvents->ItemsChanged();
        if (shown.SelectionDiffers(FShown))
            emit FEvents->SelectionChanged();
        if (shown.TextsDiffer(FShown) || (FFlags & cfTexts))
            emit FEvents->TextsChanged();
        if (d.IsModified != FWasModified)
            emit FEvents->ModifiedChanged(d.IsModified);
    }

    // The saved form from before the change; none while a drag is under way.
    const std::optional<TSavedForm> &Before() const { return FSaved; }

private:
    TLabelPrint &FDocument;
    TDesignEvents *FEvents;
    unsigned FFlags;
    bool FWasModified;
    bool FWasDragging;
    TShownState FShown;
    std::optional<TSavedForm> FSaved;
};

} // namespace

void CommitChange(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                  const std::function<void(TLabelPrint &)> &change)
{
    TCommit commit(document, events, flags);
    try {
        ChangeWithinRanges(document, commit.Before(), change);
    } catch (...) {
        commit.Finish(true);
        throw;
    }
    commit.Finish(false);
}

void CommitChange(TLabelPrint &document, TDesignEvents *events, const std::function<void(TLabelPrint &)> &change)
{
    CommitChange(document, events, 0, change);
}

void CommitEdit(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                const std::function<bool(TLabelPrint &)> &change)
{
    CommitChange(document, events, flags, [&change](TLabelPrint &d) { change(d); });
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
