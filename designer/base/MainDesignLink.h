#pragma once
// What the design surface and the data windows ask of the main window, as named calls in
// place of numbered window messages. Calls the surface makes "later" (after a release or a
// dialog has been handled completely) it queues itself; the main window only implements.
#include <QString>
#include <optional>

class TDesignEvents;
class TLabelPrint;

class TMainDesignLink {
public:
    virtual ~TMainDesignLink() = default;
    // The Save command, with its completion message.
    virtual void SaveDocument() = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    // 100 %.
    virtual void ZoomActual() = 0;
    virtual void ZoomFit() = 0;
    // Store the zoom and apply it again, so the surface's size follows moved items.
    virtual void StoreAndApplyZoom() = 0;
    // Apply the zoom again for a new label size (after the paper setup).
    virtual void ApplyZoom() = 0;
    // The parameter picker over the document: the chosen name, none when cancelled. The
    // pickers live above the data windows, so these reach them through the main window.
    virtual std::optional<QString> PickParaName(const TLabelPrint &) { return std::nullopt; }
    // The SQL field picker over the document's query: the chosen name, none when cancelled.
    virtual std::optional<QString> PickSqlFieldName(TLabelPrint &) { return std::nullopt; }
    // Saves the document without the completion message.
    virtual void SaveDocumentMute() {}
    // The notifier the windows' commits announce their changes through; null when the
    // document is shown nowhere.
    virtual TDesignEvents *DocumentEvents() { return nullptr; }
};
