#include "designer/frames/FramePanel.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "designer/base/DesignEvents.h"
#include "designer/frames/PropertyFrame.h"
#include "engine/document/LabelPrint.h"

TFramePanel::TFramePanel(TDesignEvents *events, QWidget *parent)
    : QWidget(parent), FStack(new QStackedWidget(this)), FEmpty(new QWidget(FStack))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FStack);
    FStack->addWidget(FEmpty);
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
        FStack->setCurrentWidget(frame);
    } else {
        FStack->setCurrentWidget(FEmpty);
    }
    if (caption != FCaption) {
        FCaption = caption;
        emit CaptionChanged(caption);
    }
}

void TFramePanel::UpdateMsg()
{
    for (TPropertyFrame *frame : std::as_const(FFrames))
        frame->UpdateMsg();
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
        if (item && frame->Document()->IndexOf(item) < 0)
            frame->Unbind();
    }
}
