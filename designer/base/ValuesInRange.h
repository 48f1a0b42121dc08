#pragma once
// What the designer accepts, the file holds. A change that leaves a value outside the ranges
// a label file may hold (engine/document/PageValues.h: an item 20000 mm to the right, a text
// whose font makes it 11 m wide, a label count of 5000), or a text value holding U+0000 (a
// parameter's value pasted from a tool that ends strings with it), is taken back whole and
// refused with the message the loader gives for that value. The commit path runs every
// change through this, so no entry, dialog or command, present or future, can store what
// the loader refuses.
#include <functional>
#include <optional>

class TLabelPrint;
struct TSavedForm;

// Runs `change`. Items it drags past a range stop at the range's end. When it raises
// EValueOutOfRange, or leaves a value outside its range in a document that had none, the
// document goes back to `before` (its saved form from before the change) and the
// EValueOutOfRange travels on. Without `before` (a drag under way) nothing is refused.
void ChangeWithinRanges(TLabelPrint &document, const std::optional<TSavedForm> &before,
                        const std::function<void(TLabelPrint &)> &change);
