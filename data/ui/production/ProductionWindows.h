#pragma once
// The production modes as the main window starts them: each runs its work window modally on
// the document and the document's settings of that mode.
#include <functional>

class QWidget;
class TLabelPrint;

// Search-and-print. `saveMute` saves the document without a message after its settings
// changed (the main window's quiet save); without it nothing is saved.
void RunSearchWork(TLabelPrint &document, QWidget *parent, std::function<void()> saveMute = {});
