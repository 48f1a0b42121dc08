#pragma once
// The one way a window changes the open document. The change runs; the commit path then
// compares the document with what it was before (the current item, the selection, the
// items' rectangles and shown texts, the saved form) and from that alone decides: the undo
// step is recorded when the saved form changed, the modified flag is set exactly then (and
// never cleared; a change may also set it for what the saved form leaves out, such as rows
// of the record table), and the signals go out for what changed, also when the change failed
// half-way (what it did is shown) before the exception travels on.
//
// While a drag is under way (the document moving items, an item being sized) only the cheap
// part is compared, for every pointer move; the drag's last commit compares all and records
// one step for the whole drag.
#include <functional>

class TDesignEvents;
class TLabelPrint;

// Hints a caller may still pass. Only cfTexts acts: TextsChanged goes out even when no shown
// text differs yet (a record, a parameter or a serial number moved, and the texts are
// recomputed by whoever follows the signal). The others are what callers used to choose;
// the comparison decides them now.
enum TCommitFlag : unsigned {
    cfItems = 1,
    cfSelection = 2,
    cfTexts = 4,
    cfSnapshot = 8,
    cfUnmodified = 16,
};

// `events` may be null (a document nobody shows).
void CommitChange(TLabelPrint &document, TDesignEvents *events, const std::function<void(TLabelPrint &)> &change);
void CommitChange(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                  const std::function<void(TLabelPrint &)> &change);

// As CommitChange; what `change` returns is no longer needed (the comparison tells whether
// anything changed) and is ignored.
void CommitEdit(TLabelPrint &document, TDesignEvents *events, unsigned flags,
                const std::function<bool(TLabelPrint &)> &change);

// Undo and redo move items between Items and ItemsRemoved. Afterwards nothing may stay
// current or selected that is no longer in Items: a later delete would hand the same item
// to ItemsRemoved twice. Returns true when something was dropped.
bool DropItemsNoLongerShown(TLabelPrint &document);
