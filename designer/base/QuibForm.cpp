#include "designer/base/QuibForm.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>

#include "designer/base/FirstField.h"
#include "designer/base/MsgBox.h"
#include "designer/base/Resources.h"
#include "designer/base/ServerWindowOrigin.h"
#include "designer/base/WindowInFront.h"
#include "designer/base/WindowRole.h"

namespace {

constexpr int kSizingFrame = 4;
constexpr int kFixedFrame = 3;
constexpr int kCaptionHeight = 22;
constexpr int kCloseWidth = 40;
constexpr int kButtonWidth = 30;

bool NativeFrameWanted()
{
    if (!qEnvironmentVariableIsEmpty("BRINDOMEX_NATIVE_FRAME"))
        return true;
    // Without a window system that moves and resizes frameless windows for us, a frameless
    // window could not be moved at all.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("eglfs") || platform == QLatin1String("linuxfb");
}

int Round(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// The glyphs as lists of small rectangles relative to the glyph's origin.
QList<QRect> CloseGlyph(int x0, int y0)
{
    QList<QRect> rects;
    for (int i = 0; i <= 8; ++i) {
        rects << QRect(x0 + i, y0 + i, 3, 1) << QRect(x0 + 8 - i, y0 + i, 3, 1);
    }
    return rects;
}

QList<QRect> MaxGlyph(int x0, int y0)
{
    return {QRect(x0, y0, 11, 2), QRect(x0, y0 + 7, 11, 1), QRect(x0, y0, 1, 8), QRect(x0 + 10, y0, 1, 8)};
}

QList<QRect> RestoreGlyph(int x0, int y0)
{
    return {QRect(x0 + 2, y0, 10, 1), QRect(x0 + 2, y0, 1, 2), QRect(x0 + 11, y0, 1, 6),    QRect(x0 + 9, y0 + 6, 3, 1),
            QRect(x0, y0 + 2, 10, 2), QRect(x0, y0 + 2, 1, 6), QRect(x0 + 9, y0 + 2, 1, 6), QRect(x0, y0 + 7, 10, 1)};
}

QList<QRect> MinGlyph(int x0, int y0)
{
    return {QRect(x0, y0 + 5, 11, 2)};
}

} // namespace

TQuibForm::TQuibForm(QWidget *parent, TBorderStyle style) : QDialog(parent), FStyle(style)
{
    InitBaseResources();
    FNativeFrame = NativeFrameWanted();
    if (!FNativeFrame)
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMouseTracking(true);
    // Run modally, the window shows where its focus is from the start.
    ShowFocusFromTheStart(*this);
    FClient = new QWidget(this);
    FClient->setMouseTracking(false);
    auto *frame = new QVBoxLayout(this);
    frame->setSpacing(0);
    frame->addWidget(FClient);
    TimerUpdate.setSingleShot(true);
    TimerUpdate.setInterval(100);
    connect(&TimerUpdate, &QTimer::timeout, this, [this] { TimerUpdateTimer(); });
    setWindowIcon(QIcon(QStringLiteral(":/icons/png_icon")));
    GetFrameMetrics();
    CalcButtonRects();
    LayoutClient();
}

void TQuibForm::SetCapAlign(int align)
{
    CaptionAlign = align;
    update();
}

void TQuibForm::SetHasMenu(bool hasMenu)
{
    HasMenu = hasMenu;
    GetFrameMetrics();
    CalcButtonRects();
    LayoutClient();
    update();
}

void TQuibForm::SetBorderStyle(TBorderStyle style)
{
    FStyle = style;
    GetFrameMetrics();
    CalcButtonRects();
    LayoutClient();
    update();
}

bool TQuibForm::HasSizeButtons() const
{
    return FStyle == TBorderStyle::bsSingle || FStyle == TBorderStyle::bsSizeable;
}

bool TQuibForm::HasMinButton() const
{
    // A window that blocks the others (scan-to-print, search-and-print, every window run
    // modally) cannot be minimised: the blocked main window could not bring it back, and on a
    // desktop without a task bar the program would stand there unusable.
    return HasSizeButtons() && windowModality() == Qt::NonModal;
}

void TQuibForm::GetFrameMetrics()
{
    xFixFrame = yFixFrame = kFixedFrame;
    xFrame = yFrame = kSizingFrame;
    xSize = ySize = kCaptionHeight;
    if (FStyle == TBorderStyle::bsSingle || FStyle == TBorderStyle::bsDialog || FStyle == TBorderStyle::bsToolWindow) {
        xFrame = xFixFrame;
        yFrame = yFixFrame;
    }
    if (FStyle == TBorderStyle::bsNone || FNativeFrame)
        xFrame = yFrame = ySize = 0;
    if (HasMenu && ySize > 0)
        ySize += 1;
}

void TQuibForm::CalcButtonRects()
{
    const int W = width();
    rectCloseInBitmap = QRect(W - 2 * yFrame - kCloseWidth, 0, kCloseWidth, ySize);
    rectMaxInBitmap = QRect(rectCloseInBitmap.left() - kButtonWidth, 0, kButtonWidth, ySize);
    rectRestoreInBitmap = rectMaxInBitmap;
    rectMinInBitmap = QRect(rectMaxInBitmap.left() - kButtonWidth, 0, kButtonWidth, ySize);
}

void TQuibForm::LayoutClient()
{
    const int captionBottom = ySize > 0 ? yFrame + ySize + 1 : yFrame;
    layout()->setContentsMargins(xFrame, captionBottom, xFrame, yFrame);
}

QRect WorkAreaOf(const QWidget &window)
{
    QScreen *target = window.screen();
    if (!window.isVisible() && window.parentWidget() && window.parentWidget()->screen())
        target = window.parentWidget()->screen();
    if (!target)
        target = QGuiApplication::primaryScreen();
    return target ? target->availableGeometry() : QRect();
}

QSize OpeningSizeOf(const QWidget &window, double share)
{
    QSize size = window.sizeHint().expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize());
    const QRect work = WorkAreaOf(window);
    if (share > 0 && work.isValid())
        size = size.expandedTo(QSize(static_cast<int>(work.width() * share), static_cast<int>(work.height() * share)));
    return work.isValid() ? size.boundedTo(work.size()) : size;
}

QRect TQuibForm::WorkArea() const
{
    return WorkAreaOf(*this);
}

QRect PlaceClearOf(const QRect &keep, QSize wanted, QSize minimum, const QRect &work)
{
    minimum = minimum.boundedTo(work.size());
    wanted = wanted.expandedTo(minimum).boundedTo(work.size());
    const auto placed = [&work](const QRect &area, QSize size, Qt::Alignment corner) {
        const int x = corner & Qt::AlignRight ? area.right() + 1 - size.width() : area.left();
        const int y = corner & Qt::AlignBottom ? area.bottom() + 1 - size.height() : area.top();
        QRect rect(QPoint(x, y), size);
        // A window larger than its room reaches over into what is kept, never off the work area.
        rect.moveLeft(std::clamp(rect.left(), work.left(), work.right() + 1 - size.width()));
        rect.moveTop(std::clamp(rect.top(), work.top(), work.bottom() + 1 - size.height()));
        return rect;
    };
    const QRect clear = keep.intersected(work);
    if (clear.isEmpty())
        return placed(work, wanted, Qt::AlignRight | Qt::AlignBottom);
    struct TRoom {
        QRect area;
        Qt::Alignment corner;
    };
    // The rooms around what is kept clear, each reaching to the work area's edges.
    const TRoom rooms[] = {
        {QRect(QPoint(clear.right() + 1, work.top()), work.bottomRight()), Qt::AlignRight | Qt::AlignBottom},
        {QRect(QPoint(work.left(), clear.bottom() + 1), work.bottomRight()), Qt::AlignRight | Qt::AlignBottom},
        {QRect(work.topLeft(), QPoint(clear.left() - 1, work.bottom())), Qt::AlignLeft | Qt::AlignBottom},
        {QRect(work.topLeft(), QPoint(work.right(), clear.top() - 1)), Qt::AlignRight | Qt::AlignTop},
    };
    const auto area = [](const QRect &r) { return r.isEmpty() ? qint64(0) : qint64(r.width()) * r.height(); };
    // The least of what is kept covered, then the largest window.
    QRect best;
    qint64 bestCovered = std::numeric_limits<qint64>::max();
    for (const TRoom &room : rooms) {
        const QSize size = wanted.boundedTo(room.area.size().expandedTo(QSize(0, 0))).expandedTo(minimum);
        const QRect rect = placed(room.area, size, room.corner);
        const qint64 covered = area(rect.intersected(clear));
        if (covered < bestCovered || (covered == bestCovered && area(rect) > area(best))) {
            best = rect;
            bestCovered = covered;
        }
    }
    return best;
}

void TQuibForm::OpenClearOf(const QRect &keep)
{
    ensurePolished();
    layout()->activate();
    // Never under the content's size hint: the window would grow to it once it shows.
    const QSize minimum = sizeHint().expandedTo(minimumSizeHint()).expandedTo(minimumSize());
    setGeometry(PlaceClearOf(keep, OpeningSize(), minimum, WorkArea()));
}

QRect KeptWithin(const QRect &frame, const QRect &work)
{
    if (!work.isValid())
        return frame;
    QRect kept(frame.topLeft(), frame.size().boundedTo(work.size()));
    kept.moveLeft(std::clamp(kept.left(), work.left(), work.right() + 1 - kept.width()));
    kept.moveTop(std::clamp(kept.top(), work.top(), work.bottom() + 1 - kept.height()));
    return kept;
}

void TQuibForm::KeepWithinWorkArea()
{
    // From where Qt has the window: the server may not have taken a geometry just set yet.
    const QRect frame = frameGeometry();
    const QRect kept = KeptWithin(frame, WorkArea());
    if (kept == frame)
        return;
    if (kept.size() != frame.size())
        resize(size() - (frame.size() - kept.size()));
    move(kept.topLeft());
}

void TQuibForm::ShowInFront()
{
    ShowWindowInFront(*this);
}

QSize TQuibForm::OpeningSize() const
{
    return OpeningSizeOf(*this, FWorkAreaShare);
}

bool TQuibForm::event(QEvent *event)
{
    // Message boxes go over the window the user worked in last when none is active.
    if (event->type() == QEvent::WindowActivate)
        NoteActiveWindow(*this);
    const bool handled = QDialog::event(event);
    // Content that grew while the window shows (a language switched, a text filled in) gets
    // its room, within the work area; a window the user maximised stays as it is.
    if (event->type() == QEvent::LayoutRequest && isVisible() && !IsMax && !isMaximized()) {
        const QSize wanted = size().expandedTo(sizeHint()).boundedTo(WorkArea().size());
        if (wanted != size())
            resize(wanted);
    }
    return handled;
}

void TQuibForm::setVisible(bool visible)
{
    const bool opening = visible && !isVisible();
    if (opening)
        SetRoleForShowing(*this);
    // Qt would open a window at no more than two thirds of the screen; size it here, on the
    // first showing (a window shown again keeps the size the user left it at), unless the
    // caller sized it on purpose.
    if (opening && !testAttribute(Qt::WA_Resized) && !IsMax) {
        ensurePolished();
        layout()->activate();
        resize(OpeningSize());
    }
    // A dialog run modally is one the user fills in: it opens with the caret in its first field.
    if (opening && isModal())
        FocusFirstField(*this);
    QDialog::setVisible(visible);
    if (opening)
        SettleLayouts();
    if (visible && !FNativeFrame && windowHandle())
        windowHandle()->installEventFilter(this);
}

void TQuibForm::SettleLayouts()
{
    // Controls settle their size hints as they first show (a combo box measures its entries
    // then), and each layout that grows asks its parent's by a posted request, one level of
    // nesting per turn of the event loop. Taken now, deepest first, the window grows to its
    // content (event() below) before anything is painted, instead of showing cut for those
    // turns.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (auto control = controls.crbegin(); control != controls.crend(); ++control)
        QCoreApplication::sendPostedEvents(*control, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
}

bool TQuibForm::eventFilter(QObject *watched, QEvent *event)
{
    // When the window is exposed, made active or clicked (before the click reaches a menu
    // bar that places its menu from the window's position), Qt's idea of where the window
    // is is checked against the server's.
    if (watched == windowHandle()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose || type == QEvent::FocusIn || type == QEvent::MouseButtonPress)
            KeepPositionTrue();
    }
    return QDialog::eventFilter(watched, event);
}

void TQuibForm::KeepPositionTrue()
{
    QWindow *window = windowHandle();
    if (!window || !window->isVisible() || window->parent())
        return;
    if (const std::optional<QPoint> origin = ServerWindowOrigin(*window); origin && *origin != window->position())
        window->setPosition(*origin);
}

int TQuibForm::HitTest(const QPoint &pos) const
{
    if (FNativeFrame || FStyle == TBorderStyle::bsNone)
        return htClient;
    const QPoint inBitmap = pos - BitmapOrigin();
    if (rectCloseInBitmap.contains(inBitmap))
        return htClose;
    if (HasSizeButtons()) {
        if (rectMaxInBitmap.contains(inBitmap))
            return htMaxButton;
        if (HasMinButton() && rectMinInBitmap.contains(inBitmap))
            return htMinButton;
    }
    if (inBitmap.y() >= 0 && inBitmap.y() < ySize && inBitmap.x() >= 0 && inBitmap.x() < width() - 2 * yFrame)
        return htCaption;
    return htClient;
}

void TQuibForm::DrawButton(QPainter &painter, const QRect &rect, int code, const QList<QRect> &glyph) const
{
    if (hitValue == code) {
        const QColor top = code == htClose ? QColor(128, 0, 0, 180) : QColor(0, 0, 0, 90);
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, QColor(top.red(), top.green(), top.blue(), 0));
        painter.fillRect(rect, gradient);
        painter.fillRect(rect.translated(-1, 0), gradient);
    }
    QPainterPath path;
    for (const QRect &r : glyph)
        path.addRect(r);
    QPainterPath halo = path;
    const QPen haloPen(QColor(255, 0, 0, 50), 1);
    for (int i = 0; i < 2; ++i) {
        QPainterPathStroker stroker;
        stroker.setWidth(1);
        halo = stroker.createStroke(halo).united(halo);
        painter.setPen(haloPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(halo);
    }
    painter.fillPath(path, Qt::white);
}

QImage TQuibForm::CaptionImage() const
{
    const int bitmapWidth = width() - 2 * yFrame;
    if (FStyle == TBorderStyle::bsNone || FNativeFrame || bitmapWidth <= 0 || ySize <= 0)
        return {};
    QImage bitmap(bitmapWidth, ySize, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(ThemeColor());
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRect textRect = bitmap.rect();
    if (FStyle == TBorderStyle::bsToolWindow || FStyle == TBorderStyle::bsSizeToolWin)
        textRect.setHeight(textRect.height() - 2);
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    if (CaptionAlign == 1)
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, windowTitle());
    else
        painter.drawText(QRect(26, (bitmap.height() - 12) / 2 - 2, textRect.width() - 26, 16),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, windowTitle());

    auto origin = [](const QRect &button, int glyphW, int glyphH) {
        return QPoint(Round((button.width() - glyphW) / 2.0 + button.left()),
                      Round((button.height() - glyphH) / 2.0 + button.top()));
    };
    if (HasSizeButtons()) {
        if (HasMinButton()) {
            const QPoint minOrigin = origin(rectMinInBitmap, 11, 9);
            DrawButton(painter, rectMinInBitmap, htMinButton, MinGlyph(minOrigin.x(), minOrigin.y()));
        }
        if (IsMax) {
            // The restore glyph's origin is not rounded; our pixels are whole, so truncate.
            const int x0 = static_cast<int>((rectRestoreInBitmap.width() - 12) / 2.0 + rectRestoreInBitmap.left());
            const int y0 = static_cast<int>((rectRestoreInBitmap.height() - 8) / 2.0 + rectRestoreInBitmap.top());
            DrawButton(painter, rectRestoreInBitmap, htMaxButton, RestoreGlyph(x0, y0));
        } else {
            const QPoint maxOrigin = origin(rectMaxInBitmap, 11, 8);
            DrawButton(painter, rectMaxInBitmap, htMaxButton, MaxGlyph(maxOrigin.x(), maxOrigin.y()));
        }
    }
    const QPoint closeOrigin = origin(rectCloseInBitmap, 11, 9);
    DrawButton(painter, rectCloseInBitmap, htClose, CloseGlyph(closeOrigin.x(), closeOrigin.y() - 1));
    painter.drawImage(QPoint(4, 3), QImage(QStringLiteral(":/icons/png_icon")));
    return bitmap;
}

void TQuibForm::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (FNativeFrame || FStyle == TBorderStyle::bsNone)
        return;
    QPainter painter(this);
    painter.drawImage(BitmapOrigin(), CaptionImage());
    // The border: a band along each outer edge and a line below the caption bar.
    const QColor theme = ThemeColor();
    painter.fillRect(0, 0, width(), yFrame, theme);
    painter.fillRect(0, height() - yFrame, width(), yFrame, theme);
    painter.fillRect(0, 0, xFrame, height(), theme);
    painter.fillRect(width() - xFrame, 0, xFrame, height(), theme);
    painter.fillRect(0, yFrame + ySize, width(), 1, theme);
}

void TQuibForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    CalcButtonRects();
    update();
    const QSize before = event->oldSize();
    const bool grew = before.isValid() && (width() > before.width() || height() > before.height());
    if (grew && isVisible() && !IsMax && !isMaximized() && !isMinimized())
        KeepWithinWorkArea();
}

Qt::Edges TQuibForm::ResizeEdges(const QPoint &pos) const
{
    if (FStyle != TBorderStyle::bsSizeable && FStyle != TBorderStyle::bsSizeToolWin)
        return {};
    Qt::Edges edges;
    if (pos.x() < xFrame)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - xFrame)
        edges |= Qt::RightEdge;
    if (pos.y() < yFrame)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - yFrame)
        edges |= Qt::BottomEdge;
    return edges;
}

void TQuibForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || FNativeFrame) {
        QDialog::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    FPressedAt = pos;
    const Qt::Edges edges = ResizeEdges(pos);
    if (edges && !IsMax) {
        FPendingGesture = edges;
        return;
    }
    FPressedCode = HitTest(pos);
    if (FPressedCode == htCaption && !IsMax)
        FPendingGesture = Qt::Edges();
}

void TQuibForm::StartSystemGesture(Qt::Edges edges)
{
    if (!windowHandle())
        return;
    if (edges)
        windowHandle()->startSystemResize(edges);
    else
        windowHandle()->startSystemMove();
}

void TQuibForm::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = FPressedCode;
    FPressedCode = 0;
    FPendingGesture.reset();
    if (event->button() != Qt::LeftButton || FNativeFrame || pressed != HitTest(event->position().toPoint())) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    switch (pressed) {
    case htClose:
        close();
        break;
    case htMinButton:
        showMinimized();
        break;
    case htMaxButton:
        ToggleMaximized();
        break;
    default:
        QDialog::mouseReleaseEvent(event);
    }
}

void TQuibForm::mouseMoveEvent(QMouseEvent *event)
{
    if (FPendingGesture && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - FPressedAt).manhattanLength() >=
            QGuiApplication::styleHints()->startDragDistance()) {
        const Qt::Edges edges = *FPendingGesture;
        FPendingGesture.reset();
        FPressedCode = 0;
        StartSystemGesture(edges);
        return;
    }
    const int code = HitTest(event->position().toPoint());
    if (code != hitValue) {
        hitValue = code;
        update(QRect(BitmapOrigin(), QSize(width(), ySize)));
    }
    QDialog::mouseMoveEvent(event);
}

void TQuibForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) == htCaption && HasSizeButtons()) {
        ToggleMaximized();
        return;
    }
    QDialog::mouseDoubleClickEvent(event);
}

void TQuibForm::leaveEvent(QEvent *event)
{
    hitValue = 0;
    update();
    QDialog::leaveEvent(event);
}

void TQuibForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ActivationChange)
        update();
}

void TQuibForm::ToggleMaximized()
{
    if (IsMax) {
        IsMax = false;
        hitValue = 0;
        if (FNormalGeometry.isValid())
            setGeometry(FNormalGeometry);
        else
            showNormal();
        TimerUpdate.start();
        return;
    }
    FNormalGeometry = geometry();
    // Maximised before it grows: the growth is no content to keep within the work area.
    IsMax = true;
    // The available area of the screen the window is on, not always the first screen's.
    QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (target)
        setGeometry(target->availableGeometry());
    hitValue = 0;
    TimerUpdate.start();
}

void TQuibForm::TimerUpdateTimer()
{
    TimerUpdate.stop();
    update();
}
