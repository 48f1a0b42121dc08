#pragma once
// The docked property panel's contents: the frames stacked in one place, chosen by the key
// the surface names (an item's class name, or the paper frame's key), exactly one in front.
// The panel lets every frame go of a document being replaced and of an item that left it.
// A frame taller than the dock scrolls; the wheel anywhere over the panel scrolls it by one
// line a notch (it never turns a value in a field under the pointer). The panel is as wide as
// the widest of its frames needs to show everything whole in the language in force (with room
// for the scroll bar), within half the work area, so no frame is cut at the dock's edge
// whichever comes to the front.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "designer/base/PropertyPanel.h"

class QScrollArea;
class QStackedWidget;
class TDesignEvents;
class TPropertyFrame;

class TFramePanel : public QWidget, public TPropertyPanel {
    Q_OBJECT
public:
    TFramePanel(TDesignEvents *events, QWidget *parent = nullptr);
    // Unbinds the frames first: an entry that loses the focus as the panel's window hides
    // must not commit, nor tell a panel half gone.
    ~TFramePanel() override;

    // The panel takes the frame (as a child) and shows it for `frameKey`.
    void Register(const QString &frameKey, TPropertyFrame *frame);
    TPropertyFrame *Frame(const QString &frameKey) const { return FFrames.value(frameKey); }
    // The frame in front, null while none is (a kind without a frame of its own yet).
    TPropertyFrame *Current() const;
    // What the frame in front is bound to: the item (null for the paper frame or none) and
    // the document (null while nothing is bound). Tests ask these to check the panel
    // follows the current item.
    TLabelItem *BoundItem() const;
    TLabelPrint *BoundDocument() const;
    QString Caption() const { return FCaption; }
    // The scrolling area around the frames (tests look at it).
    QScrollArea *ScrollArea() const { return FScroll; }

    void ShowFrame(const QString &frameKey, TLabelPrint &document, TLabelItem *item, const QString &caption) override;
    void UpdateMsg();
    // Every frame lets go of its document and item (the document is about to be freed).
    void UnbindAll();
    // The frame in front commits the entry being typed (see TPropertyFrame).
    void CommitFocusedEntry();
    // Where the keyboard goes when the frame it was in leaves the front (the design
    // surface); without one the focus is only taken out of the frame.
    void SetFocusHome(QWidget *home) { FFocusHome = home; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    void CaptionChanged(const QString &caption);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Frames bound to an item that is no longer among the document's items let go of it.
    void UnbindLeftItems();

    void ShowInFront(QWidget *page);
    // The panel's wheel over `widget` and everything in it.
    void TakeWheel(QWidget *widget);

    QScrollArea *FScroll;
    QStackedWidget *FStack;
    int FWheelRest = 0;
    QWidget *FEmpty;
    QHash<QString, TPropertyFrame *> FFrames;
    QString FCaption;
    QPointer<QWidget> FFocusHome;
};
