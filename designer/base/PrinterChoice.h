#pragma once
// The printer a label prints on, as the paper frame and the label properties choose it: the
// first entry of their lists is the system's default printer, the others are printers by
// name. Both write the choice the same way, so a label file holds no caption of the list
// (which would follow the language) and choosing what is already in force changes nothing.
#include <QString>

class TLabelPrint;

// Entry `row` of a printer list (0: the default printer) into the document; true when the
// document changed.
bool ChoosePrinter(TLabelPrint &document, int row, const QString &name);
