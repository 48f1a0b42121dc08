#include "designer/base/ValuesInRange.h"

#include "engine/document/LabelPrint.h"
#include "engine/document/PageValues.h"
#include "engine/document/SavedFormRestore.h"

void ChangeWithinRanges(TLabelPrint &document, const std::optional<TSavedForm> &before,
                        const std::function<void(TLabelPrint &)> &change)
{
    if (!before) {
        change(document);
        StopDraggedItemsAtRanges(document);
        return;
    }
    // A document that already holds a value out of its range (none the loader opened can) is
    // not held hostage by it: the user must be able to mend it. A U+0000 is refused whatever
    // the document holds: the commit could record no step of it, nor any file keep it.
    const bool inRange = DocumentValuesInRange(document);
    // The operations inside the change record no undo step of their own (the commit records
    // it, once), so only the modified flag has to be put back.
    const bool modified = document.IsModified;
    try {
        change(document);
        StopDraggedItemsAtRanges(document);
        if (inRange)
            CheckDocumentValues(document);
        else
            CheckDocumentTexts(document);
    } catch (const EValueOutOfRange &) {
        RestoreSavedForm(document, *before);
        document.IsModified = modified;
        throw;
    }
}
