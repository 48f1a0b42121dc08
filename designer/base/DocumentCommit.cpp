#include "designer/base/DocumentCommit.h"

#include <QRectF>
#include <QString>
#include <optional>
#include <utility>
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

// A drag still under way (an adjustment may arrive in the middle of one): the fit waits for
// its end, which takes it into the drag's step.
bool Dragging(const TLabelPrint &document)
{
    if (document.IsMoving)
        return true;
    for (const auto &item : document.FItems)
        if (item->IsSizing)
            return true;
    return false;
}

// Texts show the data as it is now, and auto-sized texts, and an auto-sized label, are
// fitted to what they show.
void FitTexts(TLabelPrint &document)
{
    document.RefreshTextValues();
    document.FitToContent();
}

// What a commit is.
enum class TCommitKind {
    Edit,       // a change of the user's: one undo step when the saved form changed
    Adjustment, // the program's own: no step, not modified
    DragStep,   // a pointer move of a drag: what is shown, nothing recorded
    DragEnd,    // the drag's last change: one step for the whole drag
    Progress,   // a run moving values on: no step, carried into the history, modified
};

class TCommit {
public:
    // `before`, for the end of a drag: the saved form from when the drag began.
    TCommit(TLabelPrint &document, TDesignEvents *events, unsigned flags, TCommitKind kind,
            const TSavedForm *before = nullptr)
        : FDocument(document), FEvents(events), FFlags(flags), FKind(kind)
    {
        FShownAtStart.emplace(document);
        // Texts that data moved since the last commit (a record walk recomputes them only
        // when the event loop is next idle) are fitted before a user's change begins, as the
        // program's own change: the user's step holds what the user did, no fit owed from
        // before.
        if (kind == TCommitKind::Edit && !Dragging(document))
            FitTexts(document);
        if (before)
            FSaved = *before;
        else if (kind != TCommitKind::DragStep)
            FSaved = SavedForm(document);
        FWasModified = document.IsModified;
        FPosBefore = document.listPos;
        FShown.emplace(document);
        // The operations inside the change leave recording to this commit: one step.
        document.BeginStep();
    }

    // Compares, records, marks and announces. A change that failed half-way is shown and
    // marks the document, but leaves no undo step: it is no state the user asked for.
    void Finish(bool failed)
    {
        TLabelPrint &d = FDocument;
        d.EndStep(false);
        // A change may mark the document itself for what the saved form leaves out (rows
        // added to the record table).
        const bool markedByChange = d.IsModified && !FWasModified;
        // Texts show the data as it is now and are fitted to it in the commit that changed
        // it: a fit left for later (the window coming back) would change the label in a step
        // that only looked, with no undo step of its own. An undo or a redo gives back the
        // recorded state fitted to the data as it is now.
        const bool walked = d.listPos != FPosBefore;
        if (FKind != TCommitKind::DragStep && !failed && !Dragging(d))
            FitTexts(d);
        const TShownState shown(d);
        bool savedChanged = shown.LayoutDiffers(*FShown);
        if (FSaved) {
            FAfter = SavedForm(d);
            savedChanged = savedChanged || !(*FAfter == *FSaved);
        }
        // A walk through the history and the program's own changes record nothing.
        if (!failed && FAfter && savedChanged && !walked && FKind != TCommitKind::Adjustment &&
            FKind != TCommitKind::Progress)
            d.SaveCurState(*FAfter);
        // What a run moved on stays moved on whatever is undone later.
        if (FKind == TCommitKind::Progress)
            d.CarryIntoHistory();
        // A pointer move of a drag marks nothing: the drag's end compares the whole drag and
        // marks the document when it changed, and a drag back to where it began changed
        // nothing.
        if (FKind == TCommitKind::Adjustment || FKind == TCommitKind::DragStep)
            d.IsModified = FWasModified;
        else
            d.IsModified = FWasModified || savedChanged || markedByChange;
        if (!FEvents)
            return;
        // The views hear of the fit made before the change too.
        if (savedChanged || shown.LayoutDiffers(*FShownAtStart))
            emit FEvents->ItemsChanged();
        if (shown.SelectionDiffers(*FShownAtStart))
            emit FEvents->SelectionChanged();
        if (shown.TextsDiffer(*FShownAtStart) || (FFlags & cfTexts))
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
    TCommitKind FKind;
    bool FWasModified = false;
    int FPosBefore = -1;
    std::optional<TShownState> FShownAtStart, FShown;
    std::optional<TSavedForm> FSaved, FAfter;
};

void Run(TLabelPrint &document, TDesignEvents *events, unsigned flags, TCommitKind kind,
         const std::function<void(TLabelPrint &)> &change, const TSavedForm *before = nullptr)
{
    TCommit commit(document, events, flags, kind, before);
    try {
        ChangeWithinRanges(document, commit.Before(), change);
    } catch (...) {
        commit.Finish(true);
        throw;
    }
    commit.Finish(false);
}

} // namespace

void CommitChange(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                  const std::function<void(TLabelPrint &)> &change)
{
    Run(document, events, flags, TCommitKind::Edit, change);
}

void CommitChange(TLabelPrint &document, TDesignEvents *events, const std::function<void(TLabelPrint &)> &change)
{
    CommitChange(document, events, 0, change);
}

void CommitAdjustment(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                      const std::function<void(TLabelPrint &)> &change)
{
    Run(document, events, flags, TCommitKind::Adjustment, change);
}

void CommitProgress(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                    const std::function<void(TLabelPrint &)> &change)
{
    Run(document, events, flags, TCommitKind::Progress, change);
}

TDragCommit::TDragCommit(TLabelPrint &document, TDesignEvents *events, const std::function<void(TLabelPrint &)> &start)
    : FDocument(document), FEvents(events)
{
    // The drag is measured from the document as the press found it. Beginning a drag
    // changes nothing a label file keeps (a press may select), so the press is compared as
    // cheaply as a pointer move.
    // A fit owed from before (data that moved) is the program's own change, not the drag's.
    Run(document, events, 0, TCommitKind::Adjustment, [](TLabelPrint &) {});
    FBefore = std::make_unique<TSavedForm>(SavedForm(document));
    Run(document, events, 0, TCommitKind::DragStep, start);
}

// Dropped without End only when the document is being replaced: it is left alone.
TDragCommit::~TDragCommit() = default;

void TDragCommit::Step(const std::function<void(TLabelPrint &)> &change)
{
    if (!FEnded)
        Run(FDocument, FEvents, 0, TCommitKind::DragStep, change);
}

void TDragCommit::End(const std::function<void(TLabelPrint &)> &end)
{
    if (std::exchange(FEnded, true))
        return;
    Run(FDocument, FEvents, 0, TCommitKind::DragEnd, end, FBefore.get());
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
