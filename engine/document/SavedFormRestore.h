#pragma once
// Putting a document back to a saved form it had (UndoStates.h says what one holds; SavedForm
// in LabelPrint.h takes it): the page values, the data settings, the parameters, the serial
// numbers and the items, each only where it differs. Items are found by name and keep being
// the same objects, so nothing that points at one (the current item, a frame's binding) is
// left dangling; an item the form lacks goes to ItemsRemoved, one it has comes back from
// there. The parameters and serial numbers keep their objects too, as far as the form has
// as many. The selection stays as it is. Undo, redo and the commit path's range check all
// restore through here.
class TLabelPrint;
struct TSavedForm;

void RestoreSavedForm(TLabelPrint &document, const TSavedForm &form);
