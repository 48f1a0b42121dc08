#pragma once
// The one way a window changes the open document. The change runs; the commit path then
// compares the document with what it was before (the current item, the selection, the
// items' rectangles and shown texts, the saved form) and from that alone decides: one undo
// step is recorded when the saved form changed, however many items the change touched; the
// modified flag is set exactly then (and never cleared; a change may also set it for what
// the saved form leaves out, such as rows of the record table); and the signals go out for
// what changed, also when the change failed half-way (what it did is shown) before the
// exception travels on. An undo or a redo moves through the recorded steps and records none.
//
// Every commit but a drag's pointer moves ends by fitting auto-sized texts, and an
// auto-sized label, to what they show, so the fit goes into the step that caused it. The
// program's own adjustments are no edit: CommitAdjustment commits one (texts following a
// record that moved, fitted again when the window comes back) with no step and no modified
// flag.
#include <functional>
#include <memory>

class TDesignEvents;
class TLabelPrint;
struct TSavedForm;

enum TCommitFlag : unsigned {
    // TextsChanged goes out even when no shown text differs yet (a record, a parameter or a
    // serial number moved, and the texts are recomputed by whoever follows the signal).
    cfTexts = 1,
};

// `events` may be null (a document nobody shows).
void CommitChange(TLabelPrint &document, TDesignEvents *events, const std::function<void(TLabelPrint &)> &change);
void CommitChange(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                  const std::function<void(TLabelPrint &)> &change);

// A change the program makes of its own accord (fitting texts again when the window comes
// back, texts following a record): the views follow it, the modified flag stays as it was,
// and no undo step is recorded.
void CommitAdjustment(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                      const std::function<void(TLabelPrint &)> &change);

// A run that moves the document on at the user's request without being an edit of it (a
// batch of codes generated from the first value on): what it moved marks the document, so
// that it is saved, and goes into every undo state (TLabelPrint::CarryIntoHistory), also
// when the run failed half-way, so no Undo brings a value back that was already used. No
// undo step is recorded.
void CommitProgress(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                    const std::function<void(TLabelPrint &)> &change);

// A drag on the design surface as one user step. The drag state is this object: it begins
// with the press and lasts until End, and the surface ends it on whatever ends the gesture
// (the release, Esc, the focus leaving, a dialog, another document), so no commit ever
// takes the document for being dragged because a flag was left set. Each pointer move is a
// Step: only what the views show is compared, cheaply, and nothing is recorded. End makes
// the last change and records one step when the document differs from what it was when the
// drag began.
class TDragCommit {
public:
    // `start` begins the drag in the document (StartMoving, an item's StartSizing).
    TDragCommit(TLabelPrint &document, TDesignEvents *events, const std::function<void(TLabelPrint &)> &start);
    ~TDragCommit();
    TDragCommit(const TDragCommit &) = delete;
    TDragCommit &operator=(const TDragCommit &) = delete;

    TLabelPrint &Document() const { return FDocument; }
    void Step(const std::function<void(TLabelPrint &)> &change);
    // `end` ends the drag in the document (StopMoving, StopSizing). Once only.
    void End(const std::function<void(TLabelPrint &)> &end);

private:
    TLabelPrint &FDocument;
    TDesignEvents *FEvents;
    std::unique_ptr<TSavedForm> FBefore;
    bool FEnded = false;
};

// Undo and redo move items between Items and ItemsRemoved. Afterwards nothing may stay
// current or selected that is no longer in Items: a later delete would hand the same item
// to ItemsRemoved twice. Returns true when something was dropped.
bool DropItemsNoLongerShown(TLabelPrint &document);
