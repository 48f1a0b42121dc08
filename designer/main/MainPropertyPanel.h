#pragma once
// The docked property panel: the frames stacked in one place, one registered per item class
// and one for the paper. The surface says which frame belongs in front; the panel binds it,
// brings it to the front and shows the caption. Frames register with a binder, so the panel
// needs to know nothing of them.
#include <QHash>
#include <QString>
#include <functional>

#include "designer/base/PropertyPanel.h"

class QDockWidget;
class QStackedWidget;
class QWidget;

class TMainPropertyPanel : public TPropertyPanel {
public:
    using TBinder = std::function<void(TLabelPrint &document, TLabelItem *item)>;
    explicit TMainPropertyPanel(QDockWidget &dock);

    // The panel takes `frame` into its stack; `bind` loads it for a document and item.
    void RegisterFrame(const QString &frameKey, QWidget *frame, TBinder bind);
    void ShowFrame(const QString &frameKey, TLabelPrint &document, TLabelItem *item, const QString &caption) override;
    // The frame in front, null before the first one was shown or when none is registered.
    QWidget *CurrentFrame() const;
    QString CurrentKey() const { return FCurrentKey; }

private:
    struct TEntry {
        QWidget *frame = nullptr;
        TBinder bind;
    };
    QDockWidget &FDock;
    QStackedWidget *FStack;
    QHash<QString, TEntry> FFrames;
    QString FCurrentKey;
};
