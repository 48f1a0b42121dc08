#pragma once
// The property panel as the design surface sees it. The surface decides which frame belongs
// in front (by the exact class name of the current item, the paper frame for none) and the
// caption; the panel's registry of frames, keyed by class name, binds and shows it. The
// surface and the frames never include each other: the main window hands the surface the
// panel.
#include <QString>

class TLabelItem;
class TLabelPrint;

class TPropertyPanel {
public:
    virtual ~TPropertyPanel() = default;
    // The key of the paper frame, which binds the document itself.
    static QString PaperFrameKey() { return QStringLiteral("TLabelPrint"); }
    // Binds the frame registered under `frameKey` to `item` (null for the paper frame),
    // loads its controls, brings it to the front and sets the panel's caption.
    virtual void ShowFrame(const QString &frameKey, TLabelPrint &document, TLabelItem *item,
                           const QString &caption) = 0;
};
