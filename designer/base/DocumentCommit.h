#pragma once
// The one way a window changes the open document. The change runs, an undo snapshot is
// taken when the caller says the operation records one, the modified flag is set for
// anything but a pure selection change, and the matching signals go out, also when the
// change failed half-way (what it did is shown) before the exception travels on.
#include <functional>

class TDesignEvents;
class TLabelPrint;

enum TCommitFlag : unsigned {
    cfItems = 1,       // items changed: ItemsChanged, the document is modified
    cfSelection = 2,   // the selection or the current item changed: SelectionChanged
    cfTexts = 4,       // shown texts must be recomputed: TextsChanged
    cfSnapshot = 8,    // record an undo state after the change (the operation's rule)
    cfUnmodified = 16, // an items change that does not count as an edit (undo, redo)
};

// `events` may be null (a document nobody shows).
void CommitChange(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                  const std::function<void(TLabelPrint &)> &change);

// As CommitChange for an edit that may turn out to change nothing (a field re-applied with
// the value it holds): `change` says whether it changed the document. When it did not, no
// undo snapshot is taken and the modified flag stays, but the signals still go out.
void CommitEdit(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                const std::function<bool(TLabelPrint &)> &change);

// Undo and redo move items between Items and ItemsRemoved. Afterwards nothing may stay
// current or selected that is no longer in Items: a later delete would hand the same item
// to ItemsRemoved twice. Returns true when something was dropped.
bool DropItemsNoLongerShown(TLabelPrint &document);
