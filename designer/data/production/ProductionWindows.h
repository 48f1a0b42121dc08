#pragma once
// The production modes as the main window's commands start them: each work window runs
// modally over the document and is gone when it closes.
class QWidget;
class TLabelPrint;

// Scan-to-print over the document's scan settings. When `parent` is the main window, the
// settings are saved through its save command and the parameter picker is its own.
void RunScanWork(TLabelPrint &document, QWidget *parent);
// Search-and-print over the document's search settings. When `parent` is the main window,
// changed settings are saved through its quiet save and the SQL field picker is its own.
void RunSearchWork(TLabelPrint &document, QWidget *parent);
