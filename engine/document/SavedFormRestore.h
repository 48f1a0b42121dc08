#pragma once
// Puts a document back to a saved form it had (SavedForm, LabelPrint.h), as an undo puts a
// snapshot back: the page values, the serial numbers and the items. Items are found by name
// and keep being the same objects, so nothing that points at one (the current item, a
// frame's binding) is left dangling; an item the form lacks goes to ItemsRemoved, one it has
// comes back from there. The selection stays as it is.
class TLabelPrint;
struct TSavedForm;

void RestoreSavedForm(TLabelPrint &document, const TSavedForm &form);
