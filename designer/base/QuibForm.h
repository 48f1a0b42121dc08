#pragma once
// The base of the main window and of nearly every dialog: the window draws its own caption
// bar in the theme colour (icon, caption text, close, maximise/restore and minimise buttons)
// and its own border, and answers clicks on them itself; moving and resizing are handed to
// the window system. Where the window system does not allow frameless windows (or the
// variable BRINDOMEX_NATIVE_FRAME is set) the platform's own frame is used instead.
//
// Content goes into Client(), the area below the caption bar. The client is laid out inside
// the window (the frame and the caption bar are the layout's margins), so the window's size
// hint and minimum follow the client's layout: a window opens at its content's size hint, or
// at a share of the screen's work area for a window that shows a view of open-ended content,
// and never larger than the work area. No window needs a size of its own in pixels.
#include <QColor>
#include <QDialog>
#include <QRect>
#include <QTimer>
#include <optional>

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// The program's theme colour: red 0, green 106, blue 182.
inline QColor ThemeColor()
{
    return QColor(0, 106, 182);
}

// The work area of the screen a window is on, or opens on (its parent's).
QRect WorkAreaOf(const QWidget &window);
// The size a window opens at: its content's size hint, or `share` (0..1] of the work area in
// each direction when that is larger, never larger than the work area.
QSize OpeningSizeOf(const QWidget &window, double share);

// Where a window opens within `work` so that it covers as little as it can of `keep` (what
// the user watches while working in it, such as the label on the design surface): in the
// room right of `keep`, below it, left of it or above it, `wanted` in size or as much of it
// as the room has, never less than `minimum` (reaching over into `keep` where the room is
// smaller); the room where the least of `keep` is covered, and of those the largest window.
// The window sits at the work area's edge, in the corner nearest the property panel
// (bottom right) where the room allows; with nothing to keep in sight, in that corner of
// the work area.
QRect PlaceClearOf(const QRect &keep, QSize wanted, QSize minimum, const QRect &work);

// `frame` moved into `work` as little as it takes, and made smaller only along a side where it
// is larger than `work`: where a window that grew goes.
QRect KeptWithin(const QRect &frame, const QRect &work);

class TQuibForm : public QDialog {
    Q_OBJECT
public:
    // Hit codes of the caption bar, as the window system numbers them.
    static constexpr int htClient = 1;
    static constexpr int htCaption = 2;
    static constexpr int htMinButton = 8;
    static constexpr int htMaxButton = 9;
    static constexpr int htClose = 20;

    explicit TQuibForm(QWidget *parent = nullptr, TBorderStyle style = TBorderStyle::bsDialog);

    QWidget *Client() const { return FClient; }
    void SetCapAlign(int align);
    void SetHasMenu(bool hasMenu);
    void SetBorderStyle(TBorderStyle style);
    TBorderStyle BorderStyle() const { return FStyle; }
    bool NativeFrame() const { return FNativeFrame; }

    // The frame and caption metrics and the button places, for the window's present width.
    int xFrame = 0, yFrame = 0, xSize = 0, ySize = 0, xFixFrame = 3, yFixFrame = 3;
    QRect rectCloseInBitmap, rectMinInBitmap, rectMaxInBitmap, rectRestoreInBitmap;
    bool IsMax = false;
    int hitValue = 0;
    int CaptionAlign = 0;
    bool HasMenu = false;

    // The hit code of a point in window coordinates (htClose, htMaxButton, htMinButton,
    // htCaption or htClient).
    int HitTest(const QPoint &pos) const;
    // The caption bar as it is painted now (tests look at it).
    QImage CaptionImage() const;
    // Maximise to, or restore from, the available area of the window's screen.
    void ToggleMaximized();
    // A window whose content is a view with no natural size (a design area, a record grid, a
    // preview) opens at `share` (0..1] of the work area in each direction, and at least at
    // its content's size hint. 0, the default, opens at the size hint.
    void SetWorkAreaShare(double share) { FWorkAreaShare = share; }
    // The size the window opens at: the content's size hint (or the work-area share), within
    // the work area of the screen it opens on.
    QSize OpeningSize() const;
    // The work area of the screen the window is on, or opens on.
    QRect WorkArea() const;
    // Before the first showing: the window will open at its opening size (or what the room
    // has of it) where it does not cover `keep`, a rectangle on the screen (PlaceClearOf).
    void OpenClearOf(const QRect &keep);
    // Shows the window in front with the focus, back from minimised where it was sent: what
    // every command that shows a window beside the main window does (raising and activating
    // alone leave a minimised window where it is, out of reach without a task bar).
    void ShowInFront();

    // Showing: a window that does not block the others is shown as a window of its own
    // (WindowRole.h); a dialog run modally opens with the focus in its first field, and shows
    // the focus wherever it is (FirstField.h).
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Hands moving (no edges) or resizing along `edges` to the window system, which follows
    // the pointer until the button comes up.
    virtual void StartSystemGesture(Qt::Edges edges);

private:
    void GetFrameMetrics();
    void CalcButtonRects();
    void LayoutClient();
    // Takes the layout requests the controls posted as they showed, so the window has its
    // content's size when it first shows.
    void SettleLayouts();
    bool HasSizeButtons() const;
    bool HasMinButton() const;
    QPoint BitmapOrigin() const { return QPoint(xFrame, yFrame); }
    Qt::Edges ResizeEdges(const QPoint &pos) const;
    void DrawButton(QPainter &painter, const QRect &rect, int code, const QList<QRect> &glyph) const;
    void TimerUpdateTimer();
    // Gives Qt the place the X server has the window at, when the two differ: a window
    // manager may have moved the frameless window's frame without telling it.
    void KeepPositionTrue();
    // A window that grew (a language switched, content filled in) is moved back into the work
    // area, and made smaller only where the work area cannot hold it.
    void KeepWithinWorkArea();

    TBorderStyle FStyle;
    bool FNativeFrame = false;
    QWidget *FClient = nullptr;
    QTimer TimerUpdate;
    int FPressedCode = 0;
    // A press on the caption or the border waits here until the pointer moves on with the
    // button held: only a drag is handed to the window system. Handed over at the press, a
    // click whose release comes before the window manager takes the pointer (a touchpad tap
    // sends both at once) leaves the manager moving the window with the pointer until the
    // next click, which it then keeps from the program.
    std::optional<Qt::Edges> FPendingGesture;
    QPoint FPressedAt;
    QRect FNormalGeometry;
    double FWorkAreaShare = 0;
};
