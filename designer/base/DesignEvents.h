#pragma once
// The one notifier beside the document. TLabelPrint stays a plain class (the print server's
// threads own private copies of documents); the main window owns one TDesignEvents, and
// whoever changes the open document emits here. The surface, the property frames and the
// data windows subscribe. DocumentReplacing is the moment to let go of every pointer into
// the old document. Signals that may start on worker threads are connected queued.
#include <QObject>

class TLabelPrint;

class TDesignEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void DocumentReplacing(TLabelPrint *oldDocument);
    void DocumentReplaced(TLabelPrint *newDocument);
    // Items were added, removed, moved, sized or edited.
    void ItemsChanged();
    // The selection or the current item changed.
    void SelectionChanged();
    // Texts shown by items must be recomputed (a record, parameter or serial number moved).
    void TextsChanged();
    void ZoomChanged(double zoom);
    void ModifiedChanged(bool modified);
    // The data module's record table moved to another current record (-1: none), relayed
    // by the main window; the record grid follows it.
    void CurrentRecordChanged(qsizetype row);
};
