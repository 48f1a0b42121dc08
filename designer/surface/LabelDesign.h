#pragma once
// The design surface: the open document painted at its zoom inside the scroll box, with the
// rulers marking the current item, and mouse and keyboard turned into the document's own
// operations (select, band select, toggle, move, size by the corners, nudge, undo, redo).
// The document does the geometry; the surface converts pixels to millimetres, keeps the
// state of a drag; it, the rulers and the property panel follow the notifier's signals.
//
// Painting lives in LabelDesignPaint.cpp, input in LabelDesignInput.cpp. Every change goes
// through the one commit path, so the frames and data windows hear of it.
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "designer/surface/PauseTimer.h"
#include "designer/surface/SurfaceGeometry.h"
#include "designer/surface/SurfaceTexts.h"
#include "engine/document/ItemRefusal.h"
#include "engine/foundation/Fixed.h"

class TDesignEvents;
class TDragCommit;
class TLabelItem;
class TLabelPrint;
class TMainDesignLink;
class TPropertyPanel;
class TSurfaceDialogs;
class TVecRuler;
class TVecScrollBox;

// What a left press will do (0-4), and which corner a sizing drag moves (5-8).
enum TLabelMouseState {
    SELECTING,
    MS_MOVING,
    MS_SIZING,
    MS_SELECT_MOVING,
    MS_SELECT_CTRL,
    LEFTTOPSIZING,
    RIGHTTOPSIZING,
    RIGHTBOTTOMSIZING,
    LEFTBOTTOMSIZING
};

// A reason the surface shows for an item that cannot draw, in surface pixels: the item's
// rectangle, the reason, and where and how it is written.
struct TShownRefusal {
    QRectF Item;
    QString Reason;
    TRefusalPlace Place;
};

class TLabelDesign : public QWidget {
    Q_OBJECT
public:
    // The surface puts itself into `scrollBox`. `events` carries the document's changes
    // both ways; the rulers, the panel, the main window's link and the dialogs may be null
    // (a surface in a test harness) and can be set later.
    TLabelDesign(TVecScrollBox *scrollBox, TDesignEvents *events, QWidget *parent = nullptr);
    ~TLabelDesign() override;

    void SetLabelPrint(TLabelPrint *document);
    TLabelPrint *LabelPrint() const { return FLabelPrint; }
    void SetRulers(TVecRuler *horizontal, TVecRuler *vertical);
    void SetPropertyPanel(TPropertyPanel *panel) { FPanel = panel; }
    void SetMainLink(TMainDesignLink *link) { FMain = link; }
    void SetDialogs(TSurfaceDialogs *dialogs) { FDialogs = dialogs; }
    // Replaces the one-second pause (tests end it themselves).
    void SetPauseTimer(std::unique_ptr<TPauseTimer> timer);

    double Zoom() const { return FZoom; }
    // 0 until the main window sets the first zoom; input is ignored until then. The surface
    // takes the extent of the label at that zoom, and scrolls the view as `keep` says: the one
    // place where the scroll position follows a zoom, a fit or another document.
    void SetZoom(double value, TViewKeep keep = TViewKeep::Anchor);

    // The pause after the window's size changed (mouse input is held back for a moment).
    void UpdateSize();
    // Fits the auto-sized texts again, as the program's own adjustment: no edit.
    void UpdateTextSize();
    // Ends the gesture under way as its release would: a drag ends and records its one
    // step, a rubber band goes without selecting. Whatever ends a gesture besides the
    // release calls it (Esc, the focus leaving, a dialog, a command of the main window).
    void EndGesture();
    void UpdateMsg();

    // The document point under a surface pixel.
    TFixed ModelX(double x) const;
    TFixed ModelY(double y) const;

    // What a plain left press on the surface pixel `pos` does (SELECTING: a band; a handle:
    // MS_SIZING with the handle's cursor) by the document as it is now. The one hit test
    // for the hover, the press and whoever asks what a press there would grab.
    struct TPressHit {
        TLabelMouseState state = SELECTING;
        Qt::CursorShape handleCursor = Qt::ArrowCursor;
    };
    TPressHit PlainPressAt(QPointF pos) const;

    TLabelMouseState OPeratingType = SELECTING;
    TLabelMouseState SizingDerection = LEFTTOPSIZING;
    // A dialog opened on behalf of the surface is up: mouse input is ignored.
    bool IsBusy = false;
    // The pause after a size change: mouse input but the middle button is ignored.
    bool IsSizing = false;
    // 1: the wheel scrolls; 0: it zooms.
    int wheelMode = 1;
    QPointF MovingStartPos, MovingLastPos;

    // The label's extent at the zoom, as the scroll box lays the surface out.
    QSize sizeHint() const override;

    // The rubber band being drawn, in surface pixels; empty when none.
    QRect RubberBand() const;
    // The reasons on the surface as painted last, each where it stands, the topmost last.
    // With the pointer over an item that cannot draw (or over its note) the tooltip and the
    // status bar give the whole reason too.
    const QList<TShownRefusal> &ShownRefusals() const { return FShownRefusals; }
    // The reason shown at a surface pixel; empty when none.
    QString RefusalAt(QPointF pos) const;
    const TSurfaceTexts &Texts() const { return FTexts; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend struct TSurfaceKeys;
    double PixelsPerMm() const;
    bool InputReady() const;
    // Every change of the document goes through here (see DocumentCommit.h).
    void Commit(const std::function<void(TLabelPrint &)> &change);
    // The views this surface keeps in step (itself, the rulers' placement and marks, the
    // property panel's frame) follow the notifier's signals through FollowDocument and are
    // refreshed nowhere else: scripts/check-views rejects calls from other files.
    void FollowDocument();
    // An item that has just become the current one (added, pasted, brought back by an undo)
    // and lies wholly outside the view is scrolled into it: what the user just made is what
    // the user sees. An item picked on the surface is in view already, so a press never
    // moves the view under the pointer.
    void ShowNewCurrentItem();
    // The surface's extent: the label with its offsets and the margin at the document's DPI
    // and the zoom (the scroll box makes it at least as large as the visible area). Laid out
    // whenever the document, the zoom or a drawing's automatic label size may have changed it.
    void LayOut();
    // Scrolls the view for a zoom that went from `before` to the present one, the view having
    // been at `scroll` with the zoom's anchor at `anchor` (view pixels) and the whole label in
    // it or not.
    void KeepInView(TViewKeep keep, double before, QPoint scroll, QPointF anchor, bool labelWasWhole);
    // The surface's pixels that cover the label at the present zoom.
    QRect LabelInSurface() const;
    // Where a zoom step is anchored in the view: the wheel's pointer during a wheel zoom, else
    // the view's centre, or the label's point nearest to it (ViewZoomAnchor).
    QPointF ZoomAnchor() const;
    QPoint ScrollPosition() const;
    void UpdateRuler();
    void UpdateEditor();
    void SetPointerCursor(Qt::CursorShape shape);
    Qt::CursorShape IdleCursor() const;

    void UpdateOperatingType(QPointF pos, Qt::KeyboardModifiers modifiers);
    void Press(QMouseEvent &event);
    void BeginSize(QPointF pos);
    void DragMove(QPointF pos);
    void DragSize(QPointF pos);
    void Release();
    // Begins a drag of the document (a move or a corner), ends it: one undo step.
    void BeginDrag(bool sizing, const std::function<void(TLabelPrint &)> &start);
    void EndDrag();
    void SelectInBand(bool toggle);
    void DblClick();
    void EditPicture(TLabelItem &item);
    void PostToMain(void (TMainDesignLink::*call)());
    void SendToMain(void (TMainDesignLink::*call)());
    void RecomputeTextsWhenIdle();
    // A reason placed for an item at `item` (surface pixels) on this surface.
    TShownRefusal ShownRefusal(const QRectF &item, const QString &reason) const;
    // The reasons a paint of `exposed` showed take the place of those shown there before.
    void KeepShownRefusals(const QRect &exposed, const QList<TShownRefusal> &painted);
    // The status bar gives the reason under the pointer, and nothing once it leaves it.
    void ShowInStatusBar(const QString &reason);

    TVecScrollBox *FScrollBox;
    TDesignEvents *FEvents;
    TLabelPrint *FLabelPrint = nullptr;
    QPointer<TVecRuler> ruX, ruY;
    TPropertyPanel *FPanel = nullptr;
    TMainDesignLink *FMain = nullptr;
    TSurfaceDialogs *FDialogs = nullptr;
    std::unique_ptr<TPauseTimer> timer1;
    double FZoom = 0;
    QSize FExtent{-1, -1}; // what the scroll box was last given; invalid: nothing yet
    // The current item when the view last followed the document (compared only, never used).
    const void *FShownCurrent = nullptr;
    TSurfaceTexts FTexts;
    // A left press started a gesture that its release has not ended yet.
    bool FDragging = false;
    // The document's drag under way (a move or a corner), null when none; its end records
    // the one step. The only drag state the commit path knows of.
    std::unique_ptr<TDragCommit> FDrag;
    bool FDragSizes = false;
    bool FBandShown = false;
    bool FTextsPending = false;
    // Wheel travel short of a whole notch (120 eighths of a degree), kept for the next event.
    int FWheelRest = 0;
    // The pointer in the view while a wheel notch zooms.
    std::optional<QPointF> FWheelAnchor;
    QList<TShownRefusal> FShownRefusals;
    // The reason the status bar gives for the pointer's place; empty when none.
    QString FStatusRefusal;
};
