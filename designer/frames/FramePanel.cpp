/*
 * Hosts the property frames in a stacked widget inside a resizable scroll area, with an empty page
 * that stands in front when no frame matches a key. Register adds a frame to the stack and the key
 * map and routes its wheel events through eventFilter. ShowFrame binds the chosen frame to the
 * document and item, refreshes it and brings it to the front through ShowInFront, which also moves
 * the focus and swaps size policies. The design events unbind frames when the document is replaced
 * or an item leaves it, and the destructor unbinds them as well.
 */
#include "designer/frames/FramePanel.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "designer/base/DesignEvents.h"
#include "designer/base/QuibForm.h"
#include "designer/frames/PropertyFrame.h"
#include "engine/document/LabelPrint.h"

TFramePanel::TFramePanel(TDesignEvents *events, QWidget *parent)
    : QWidget(parent), FScroll(new QScrollArea(this)), FStack(new QStackedWidget), FEmpty(new QWidget(FStack))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FScroll->setFrameShape(QFrame::NoFrame);
    FScroll->setWidgetResizable(true);
    // setWidget makes the scroll area own the stack, and a resizable widget follows the viewport's
    // width.
    FScroll->setWidget(FStack);
    // eventFilter scrolls by single steps, so one wheel notch moves one text line.
    FScroll->verticalScrollBar()->setSingleStep(fontMetrics().lineSpacing());
    layout->addWidget(FScroll);
    // The empty page is the stack's first widget, so it stays in front until a frame is shown.
    FStack->addWidget(FEmpty);
    // The viewport is filtered too, so the wheel also scrolls over parts of the panel outside any
    // frame.
    TakeWheel(FScroll->viewport());
    if (events) {
        connect(events, &TDesignEvents::DocumentReplacing, this, [this] { UnbindAll(); });
        connect(events, &TDesignEvents::ItemsChanged, this, [this] { UnbindLeftItems(); });
    }
}

TFramePanel::~TFramePanel()
{
    UnbindAll();
}

void TFramePanel::Register(const QString &frameKey, TPropertyFrame *frame)
{
    FStack->addWidget(frame);
    FFrames.insert(frameKey, frame);
    // Only the frame in front counts for the scrolled height.
    frame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The filter goes on the widgets that exist at this moment; children added to the frame later
    // do not get it.
    TakeWheel(frame);
}

void TFramePanel::TakeWheel(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

QSize TFramePanel::minimumSizeHint() const
{
    int widest = 0;
    for (const TPropertyFrame *frame : std::as_const(FFrames))
        widest = std::max(widest, frame->minimumSizeHint().width());
    // A frame taller than the dock brings the scroll bar, which takes its width from the frame.
    int width = widest + FScroll->verticalScrollBar()->sizeHint().width() + 2 * FScroll->frameWidth();
    // The cap applies only when WorkAreaOf gives a valid rectangle; otherwise the full width
    // stands.
    if (const QRect work = WorkAreaOf(*this); work.isValid())
        width = std::min(width, work.width() / 2);
    return {width, QWidget::minimumSizeHint().height()};
}

QSize TFramePanel::sizeHint() const
{
    return {minimumSizeHint().width(), QWidget::sizeHint().height()};
}

bool TFramePanel::eventFilter(QObject *watched, QEvent *event)
{
    // A frame whose content changed (a language applied, a row shown) may need another width.
    if (event->type() == QEvent::LayoutRequest && qobject_cast<TPropertyFrame *>(watched))
        updateGeometry();
    if (event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    const auto *wheel = static_cast<QWheelEvent *>(event);
    const QPoint angle = wheel->angleDelta();
    // Vertical movement wins, and horizontal is used only when there is none. Partial deltas add
    // up: 60 then 60 gives 0 notches, then 1 notch with 0 left; -150 gives -1 notch with -30 left.
    FWheelRest += angle.y() != 0 ? angle.y() : angle.x();
    const int notches = FWheelRest / 120;
    FWheelRest %= 120;
    // A positive count (wheel turned away from the user) steps up, a negative one steps down.
    for (int i = 0; i < std::abs(notches); ++i)
        FScroll->verticalScrollBar()->triggerAction(notches > 0 ? QAbstractSlider::SliderSingleStepSub
                                                                : QAbstractSlider::SliderSingleStepAdd);
    // The event is always eaten, so the field under the pointer never sees it.
    return true;
}

void TFramePanel::ShowInFront(QWidget *page)
{
    QWidget *previous = FStack->currentWidget();
    // The keyboard stays with the user: the stack would hand the focus of a frame leaving
    // the front to the first field of the new one (its font name), where Backspace meant for
    // the surface would rename the font. It goes home instead, before the switch.
    if (QWidget *focus = window()->focusWidget();
        previous && previous != page && focus && previous->isAncestorOf(focus)) {
        if (FFocusHome)
            FFocusHome->setFocus(Qt::OtherFocusReason);
        else
            focus->clearFocus();
    }
    // The frame leaving the front stops taking part in the stack's size, and the new one takes
    // part.
    if (previous && previous != page)
        previous->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    FStack->setCurrentWidget(page);
}

TPropertyFrame *TFramePanel::Current() const
{
    return qobject_cast<TPropertyFrame *>(FStack->currentWidget());
}

TLabelItem *TFramePanel::BoundItem() const
{
    const TPropertyFrame *frame = Current();
    return frame ? frame->BoundItem() : nullptr;
}

TLabelPrint *TFramePanel::BoundDocument() const
{
    const TPropertyFrame *frame = Current();
    return frame ? frame->Document() : nullptr;
}

void TFramePanel::ShowFrame(const QString &frameKey, TLabelPrint &document, TLabelItem *item, const QString &caption)
{
    TPropertyFrame *frame = FFrames.value(frameKey);
    if (frame) {
        frame->Bind(document, item);
        frame->UpdateShow();
        ShowInFront(frame);
    } else {
        ShowInFront(FEmpty);
    }
    // CaptionChanged is emitted only when the caption really differs.
    if (caption != FCaption) {
        FCaption = caption;
        emit CaptionChanged(caption);
    }
}

void TFramePanel::UpdateMsg()
{
    for (TPropertyFrame *frame : std::as_const(FFrames))
        frame->UpdateMsg();
    updateGeometry();
}

void TFramePanel::CommitFocusedEntry()
{
    if (TPropertyFrame *frame = Current())
        frame->CommitFocusedEntry();
}

void TFramePanel::UnbindAll()
{
    for (TPropertyFrame *frame : std::as_const(FFrames))
        frame->Unbind();
}

void TFramePanel::UnbindLeftItems()
{
    for (TPropertyFrame *frame : std::as_const(FFrames)) {
        TLabelItem *item = frame->BoundItem();
        // An item the document no longer lists (IndexOf below 0) is let go. Document() is reached
        // only after a bound item was found.
        if (item && frame->Document()->IndexOf(item) < 0)
            frame->Unbind();
    }
}
