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
    // A document that already holds such a value (none the loader opened can) is not held
    // hostage by it: the user must be able to mend it.
    const bool inRange = DocumentValuesInRange(document);
    // An operation may record its own undo step (adding or copying an item): taken back too.
    const QStringList undoStates = document.listContent;
    const int undoPos = document.listPos;
    const bool modified = document.IsModified;
    try {
        change(document);
        StopDraggedItemsAtRanges(document);
        if (inRange)
            CheckDocumentValues(document);
    } catch (const EValueOutOfRange &) {
        RestoreSavedForm(document, *before);
        document.listContent = undoStates;
        document.listPos = undoPos;
        document.IsModified = modified;
        throw;
    }
}
