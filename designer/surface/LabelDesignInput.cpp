// Mouse input on the surface. Qt's order differs from the one the behaviour assumes: the
// focus moves before the press arrives (so a frame edit commits to the item it was bound
// to first, which is wanted), a double click comes as press, release, double click,
// release, and a modal dialog opened by a double click swallows the release. The handlers
// below keep the behaviour, not Qt's defaults: the gesture lives in FDragging and the
// document's drag in FDrag, and whatever ends the gesture (the release, Esc, the focus
// leaving, a dialog, a move with the button up) ends both.
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include "designer/base/DesignEvents.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/MainDesignLink.h"
#include "designer/base/SlotGuard.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/SurfaceDialogs.h"
#include "designer/surface/SurfaceGeometry.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelPic.h"
#include "engine/items/LabelText.h"
#include "platform/AppError.h"

#include <QScrollBar>

namespace {

const TFixed kCornerReach = TFixed::FromInt(2);

Qt::CursorShape CursorFor(TSizingCursor cursor)
{
    switch (cursor) {
    case TSizingCursor::crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case TSizingCursor::crSizeNESW:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

bool CtrlOrShift(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

bool Near(TFixed value, TFixed corner)
{
    return value >= corner - kCornerReach && value <= corner + kCornerReach;
}

} // namespace

Qt::CursorShape TLabelDesign::IdleCursor() const
{
    return wheelMode == 1 ? Qt::ArrowCursor : Qt::SizeAllCursor;
}

void TLabelDesign::SetPointerCursor(Qt::CursorShape shape)
{
    setCursor(shape);
}

// ---- hover ------------------------------------------------------------------------------

TLabelDesign::TPressHit TLabelDesign::PlainPressAt(QPointF pos) const
{
    const TFixed X = ModelX(pos.x());
    const TFixed Y = ModelY(pos.y());
    if (FLabelPrint->GetSelectCnt() == 1) {
        bool onHandle = false;
        TSizingDirection direction = sdNull;
        TSizingCursor cursor = TSizingCursor::crDefault;
        FLabelPrint->IsInSmallRect(X, Y, onHandle, direction, cursor);
        if (onHandle)
            return {MS_SIZING, CursorFor(cursor)};
    }
    bool inSelected = false;
    bool inOther = false;
    FLabelPrint->IsInSelectedItem(X, Y, inSelected);
    if (inSelected)
        return {MS_MOVING};
    FLabelPrint->IsInNotSelectedItem(X, Y, inOther);
    return {inOther ? MS_SELECT_MOVING : SELECTING};
}

void TLabelDesign::UpdateOperatingType(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    if (CtrlOrShift(modifiers)) {
        OPeratingType = MS_SELECT_CTRL;
        SetPointerCursor(IdleCursor());
        return;
    }
    const TPressHit hit = PlainPressAt(pos);
    OPeratingType = hit.state;
    if (hit.state == MS_SIZING)
        SetPointerCursor(hit.handleCursor);
    else if (FLabelPrint->GetSelectCnt() == 1)
        SetPointerCursor(IdleCursor());
}

// ---- press --------------------------------------------------------------------------------

void TLabelDesign::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    event->accept(); // the surface handles it; the scroll box behind it must not
    RunGuarded([&] { Press(*event); });
}

void TLabelDesign::Press(QMouseEvent &event)
{
    if (IsBusy || !InputReady())
        return;
    if (event.button() == Qt::MiddleButton) {
        wheelMode = wheelMode == 1 ? 0 : 1;
        SetPointerCursor(IdleCursor());
        if (FScrollBox)
            FScrollBox->setCursor(IdleCursor());
        return;
    }
    if (IsSizing)
        return;
    setFocus(Qt::MouseFocusReason);
    if (event.button() != Qt::LeftButton)
        return;
    const QPointF pos = event.position();
    // The press decides from what lies under it now: the document may have changed under a
    // pointer at rest (a key, an undo, a frame's entry) since the last move said what was
    // there, and a press on the empty label must never grab the selection.
    UpdateOperatingType(pos, event.modifiers());
    MovingStartPos = MovingLastPos = pos;
    FDragging = true;
    const TFixed X = ModelX(pos.x());
    const TFixed Y = ModelY(pos.y());
    switch (OPeratingType) {
    case SELECTING:
        Commit([X, Y](TLabelPrint &document) { document.SelectObj(X, Y); });
        repaint();
        FBandShown = true;
        update();
        break;
    case MS_SIZING:
        BeginSize(pos);
        break;
    case MS_SELECT_MOVING:
    case MS_MOVING: {
        // A press on an item that is not selected selects it, and the drag begins; the lock
        // forbids moving, so then no drag starts.
        const bool select = std::exchange(OPeratingType, MS_MOVING) == MS_SELECT_MOVING;
        const auto selectAt = [X, Y](TLabelPrint &document) { document.SelectObj(X, Y); };
        if (FLabelPrint->FIsLock) {
            if (select)
                Commit(selectAt);
            break;
        }
        BeginDrag(false, [select, selectAt, X, Y](TLabelPrint &document) {
            if (select)
                selectAt(document);
            document.StartMoving(X, Y);
        });
        break;
    }
    case MS_SELECT_CTRL:
        FBandShown = true;
        update();
        break;
    default:
        break;
    }
}

void TLabelDesign::BeginSize(QPointF pos)
{
    TLabelItem *item = FLabelPrint->CurPrintItem;
    if (!item || !item->Selected())
        return;
    const TFixed X = ModelX(pos.x());
    const TFixed Y = ModelY(pos.y());
    const struct {
        bool allowed;
        TFixed x, y;
        Qt::CursorShape cursor;
        TLabelMouseState direction;
    } corners[] = {
        {item->CanSizingLeftTop, item->Left(), item->Top(), Qt::SizeFDiagCursor, LEFTTOPSIZING},
        {item->CanSizingRightTop, item->Right(), item->Top(), Qt::SizeBDiagCursor, RIGHTTOPSIZING},
        {item->CanSizingRightBottom, item->Right(), item->Bottom(), Qt::SizeFDiagCursor, RIGHTBOTTOMSIZING},
        {item->CanSizingLeftBottom, item->Left(), item->Bottom(), Qt::SizeBDiagCursor, LEFTBOTTOMSIZING},
    };
    for (const auto &corner : corners) {
        if (corner.allowed && Near(X, corner.x) && Near(Y, corner.y)) {
            // The item is sized from here until the drag ends; the lock forbids sizing.
            if (!FLabelPrint->FIsLock)
                BeginDrag(true, [item, X, Y](TLabelPrint &) { item->StartSizing(X, Y); });
            SetPointerCursor(corner.cursor);
            SizingDerection = corner.direction;
            OPeratingType = MS_SIZING;
            return;
        }
    }
    SetPointerCursor(Qt::ArrowCursor);
    OPeratingType = SELECTING;
}

// ---- move -------------------------------------------------------------------------------

void TLabelDesign::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    event->accept(); // the surface handles it; the scroll box behind it must not
    RunGuarded([&] {
        if (IsBusy || IsSizing || !InputReady())
            return;
        const QPointF pos = event->position();
        if (!(event->buttons() & Qt::LeftButton)) {
            // The button is up: a release that never reached us ended the gesture.
            if (FDragging || FDrag)
                EndGesture();
            UpdateOperatingType(pos, event->modifiers());
            ShowInStatusBar(RefusalAt(pos));
            return;
        }
        if (!FDragging)
            return;
        switch (OPeratingType) {
        case SELECTING:
        case MS_SELECT_CTRL: {
            // Only the area the old and the new band cover is painted again.
            const QRect before = RubberBand();
            MovingLastPos = pos;
            update(before.united(RubberBand()).adjusted(-1, -1, 1, 1));
            break;
        }
        case MS_MOVING:
            DragMove(pos);
            break;
        case MS_SIZING:
            DragSize(pos);
            break;
        default:
            break;
        }
    });
}

void TLabelDesign::DragMove(QPointF pos)
{
    if (!FDrag)
        return;
    const TFixed X = ModelX(pos.x());
    const TFixed Y = ModelY(pos.y());
    FDrag->Step([X, Y](TLabelPrint &document) { document.DoingMoving(X, Y); });
    const QRectF selection = FLabelPrint->SelectedRect();
    if (!selection.isEmpty()) {
        if (FScrollBox) {
            const QPoint scroll(FScrollBox->horizontalScrollBar()->value(), FScrollBox->verticalScrollBar()->value());
            const TScrollLines lines =
                AutoScrollLines(selection, PixelsPerMm(), FScrollBox->viewport()->size(), scroll, pos, MovingLastPos);
            FScrollBox->ScrollLines(lines.dx, lines.dy);
        }
        MovingLastPos = pos;
    }
}

void TLabelDesign::DragSize(QPointF pos)
{
    if (!FDrag)
        return;
    const TFixed X = ModelX(pos.x());
    const TFixed Y = ModelY(pos.y());
    using TSizing = void (TLabelPrint::*)(TFixed, TFixed);
    TSizing sizing = &TLabelPrint::SizingLeftTop;
    switch (SizingDerection) {
    case RIGHTTOPSIZING:
        sizing = &TLabelPrint::SizingRightTop;
        break;
    case RIGHTBOTTOMSIZING:
        sizing = &TLabelPrint::SizingRightBottom;
        break;
    case LEFTBOTTOMSIZING:
        sizing = &TLabelPrint::SizingLeftBottom;
        break;
    default:
        break;
    }
    FDrag->Step([sizing, X, Y](TLabelPrint &document) { (document.*sizing)(X, Y); });
}

// ---- release ----------------------------------------------------------------------------

void TLabelDesign::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    event->accept(); // the surface handles it; the scroll box behind it must not
    if (event->button() != Qt::LeftButton)
        return;
    RunGuarded([&] { Release(); });
}

void TLabelDesign::Release()
{
    // The release ends the document's drag whatever else holds input back.
    EndDrag();
    if (!std::exchange(FDragging, false) || IsBusy || IsSizing || !InputReady()) {
        FBandShown = false;
        return;
    }
    switch (OPeratingType) {
    case SELECTING:
        SelectInBand(false);
        break;
    case MS_SELECT_CTRL:
        SelectInBand(true);
        break;
    default:
        break;
    }
}

void TLabelDesign::BeginDrag(bool sizing, const std::function<void(TLabelPrint &)> &start)
{
    FDrag.reset();
    FDragSizes = sizing;
    FDrag = std::make_unique<TDragCommit>(*FLabelPrint, FEvents, start);
}

void TLabelDesign::EndDrag()
{
    const std::unique_ptr<TDragCommit> drag = std::move(FDrag);
    if (!drag)
        return;
    const bool sizing = FDragSizes;
    // Only a move that really happened ends with StopMoving and has the surface follow
    // the moved items.
    const bool moved = drag->Document().IsMoving;
    const TFixed X = ModelX(MovingLastPos.x());
    const TFixed Y = ModelY(MovingLastPos.y());
    drag->End([sizing, X, Y](TLabelPrint &document) {
        if (sizing)
            document.StopSizing();
        else if (document.IsMoving)
            document.StopMoving(X, Y);
    });
    if (moved)
        PostToMain(&TMainDesignLink::StoreAndApplyZoom);
}

void TLabelDesign::EndGesture()
{
    EndDrag();
    FDragging = false;
    if (std::exchange(FBandShown, false))
        update();
}

void TLabelDesign::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    RunGuarded([this] { EndGesture(); });
}

void TLabelDesign::SelectInBand(bool toggle)
{
    const QRect band = RubberBand();
    FBandShown = false;
    const QRectF area = BandToModel(band, PixelsPerMm(), FLabelPrint->FLeft, FLabelPrint->FTop);
    Commit([area, toggle](TLabelPrint &document) {
        if (toggle)
            document.SelectObj_ctrl(area);
        else
            document.SelectObj(area);
    });
    repaint();
}

// ---- double click -----------------------------------------------------------------------

void TLabelDesign::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers no press for the second click: the double click stands in for it.
    RunGuarded([&] {
        if (IsSizing || IsBusy || !InputReady() || event->button() != Qt::LeftButton)
            return;
        if (CtrlOrShift(event->modifiers()))
            return;
        // The first click's press and release have happened; this click starts no drag,
        // and a modal dialog below would swallow its release anyway.
        EndGesture();
        DblClick();
    });
}

void TLabelDesign::DblClick()
{
    TLabelItem *item = FLabelPrint->CurPrintItem;
    if (!FDialogs)
        return;
    if (!item) {
        // The commit compares the document from before the dialog with what its OK left.
        bool accepted = false;
        Commit([this, &accepted](TLabelPrint &document) { accepted = FDialogs->EditPaper(document); });
        if (accepted)
            PostToMain(&TMainDesignLink::ApplyZoom);
        return;
    }
    const QString kind = item->ClassName();
    if (kind == QLatin1String("TLabelBar1D") || kind == QLatin1String("TLabelBar2D") ||
        kind == QLatin1String("TLabelText")) {
        // The editor's OK is one step: the new text and, for a text, the box it takes.
        FDialogs->EditContent(*item);
    } else if (kind == QLatin1String("TLabelPic")) {
        EditPicture(*item);
    }
}

void TLabelDesign::EditPicture(TLabelItem &item)
{
    EndGesture();
    OPeratingType = SELECTING;
    IsBusy = true;
    // IsBusy is cleared on every path, an exception from the store or the file included.
    struct TBusy {
        bool &flag;
        ~TBusy() { flag = false; }
    } busy{IsBusy};
    auto &picture = static_cast<TLabelPic &>(item);
    auto regenerate = [&picture] { picture.GenScreenBits(); };
    QString svgText;
    switch (FDialogs->ChoosePicture(svgText)) {
    case TSurfaceDialogs::TPictureChoice::StoredSvg:
        Commit([&](TLabelPrint &) {
            picture.SetSvgText(svgText);
            regenerate();
        });
        update();
        break;
    case TSurfaceDialogs::TPictureChoice::File: {
        const QString file = DialogRunner().OpenFileName(
            this, QString(), QString(),
            QtFileFilter(FTexts.sMsgPictureFile + QStringLiteral(" |*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.svg")));
        if (file.isEmpty())
            break;
        QString why;
        Commit([&](TLabelPrint &) {
            picture.LoadImageFromFile(file, &why);
            regenerate();
        });
        update();
        // A file that cannot be read leaves the picture as it was; one refused for its size
        // says so, naming its size, so that nobody looks for a damaged file.
        if (!why.isEmpty())
            throw EAppError(why);
        break;
    }
    default:
        break;
    }
}

// ---- wheel ------------------------------------------------------------------------------

void TLabelDesign::wheelEvent(QWheelEvent *event)
{
    event->accept();
    RunGuarded([&] {
        const QPoint angle = event->angleDelta();
        FWheelRest += angle.y() != 0 ? angle.y() : angle.x();
        const int notches = FWheelRest / 120;
        FWheelRest %= 120;
        // Shift alone scrolls sideways; Ctrl+Shift is no longer Shift alone.
        const bool sideways =
            (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
        for (int i = 0; i < std::abs(notches); ++i) {
            const bool up = notches > 0;
            if (wheelMode == 0) {
                // The point under the pointer stays under it.
                const QScopedValueRollback anchor(FWheelAnchor, std::optional(mapToParent(event->position())));
                SendToMain(up ? &TMainDesignLink::ZoomIn : &TMainDesignLink::ZoomOut);
            } else if (FScrollBox)
                FScrollBox->ScrollLines(sideways ? (up ? -1 : 1) : 0, sideways ? 0 : (up ? -1 : 1));
        }
    });
}
