// The surface's wiring, its refresh parts and the commit path; painting and input have
// files of their own.
#include "designer/surface/LabelDesign.h"

#include <QScrollBar>
#include <QTimer>
#include <utility>

#include "designer/base/DesignEvents.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/MainDesignLink.h"
#include "designer/base/PropertyPanel.h"
#include "designer/base/SlotGuard.h"
#include "designer/surface/SurfaceGeometry.h"
#include "designer/surface/VecRuler.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelText.h"

TLabelDesign::TLabelDesign(TVecScrollBox *scrollBox, TDesignEvents *events, QWidget *parent)
    : QWidget(parent), FScrollBox(scrollBox), FEvents(events)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (FScrollBox) {
        FScrollBox->setWidget(this);
        // A press on a scroll bar would give the focus to the scroll box (the nearest widget
        // that takes it), and the design keys (Ctrl+9, the arrows) would go nowhere after the
        // user dragged the view: the surface takes it instead.
        FScrollBox->setFocusProxy(this);
    }
    SetPauseTimer(std::make_unique<TQtPauseTimer>());
    if (FEvents) {
        // The surface, the rulers and the property panel follow the document through these
        // connections and nothing else.
        connect(FEvents, &TDesignEvents::DocumentReplacing, this, [this](TLabelPrint *old) {
            if (old == FLabelPrint)
                SetLabelPrint(nullptr);
        });
        connect(FEvents, &TDesignEvents::DocumentReplaced, this, Guarded([this](TLabelPrint *document) {
                    SetLabelPrint(document);
                    FollowDocument();
                }));
        for (auto signal : {&TDesignEvents::ItemsChanged, &TDesignEvents::SelectionChanged})
            connect(FEvents, signal, this, Guarded(this, &TLabelDesign::FollowDocument));
        connect(FEvents, &TDesignEvents::TextsChanged, this, &TLabelDesign::RecomputeTextsWhenIdle);
        connect(FEvents, &TDesignEvents::ZoomChanged, this, Guarded([this](double zoom) {
                    SetZoom(zoom);
                    UpdateRuler();
                }));
    }
    if (FScrollBox) {
        connect(FScrollBox, &TVecScrollBox::HScrolled, this, Guarded(this, &TLabelDesign::UpdateRuler));
        connect(FScrollBox, &TVecScrollBox::VScrolled, this, Guarded(this, &TLabelDesign::UpdateRuler));
    }
    UpdateMsg();
}

TLabelDesign::~TLabelDesign() = default;

void TLabelDesign::SetLabelPrint(TLabelPrint *document)
{
    // A drag of the document being replaced goes with it, unrecorded.
    FDrag.reset();
    FLabelPrint = document;
    // The item current when a document is handed over is not one the user just made.
    FShownCurrent = document ? document->CurPrintItem : nullptr;
    FDragging = false;
    FBandShown = false;
    OPeratingType = SELECTING;
    update();
}

void TLabelDesign::SetRulers(TVecRuler *horizontal, TVecRuler *vertical)
{
    ruX = horizontal;
    ruY = vertical;
}

void TLabelDesign::SetPauseTimer(std::unique_ptr<TPauseTimer> timer)
{
    timer1 = std::move(timer);
    timer1->Fired = [this] { IsSizing = false; };
}

void TLabelDesign::SetZoom(double value, TViewKeep keep)
{
    const double before = FZoom;
    // Taken before the new extent clamps the scroll bars to it.
    const QPoint scroll = ScrollPosition();
    const QPointF anchor = ZoomAnchor();
    const bool labelWhole = FScrollBox && QRect(scroll, FScrollBox->viewport()->size()).contains(LabelInSurface());
    FZoom = value;
    LayOut();
    KeepInView(keep, before, scroll, anchor, labelWhole);
    update();
}

QPointF TLabelDesign::ZoomAnchor() const
{
    if (FWheelAnchor)
        return *FWheelAnchor;
    if (!FScrollBox)
        return {};
    const QRect view = FScrollBox->viewport()->rect();
    if (!FLabelPrint || !(FZoom > 0))
        return QRectF(view).center();
    return ViewZoomAnchor(view, LabelInSurface().translated(-ScrollPosition()));
}

QPoint TLabelDesign::ScrollPosition() const
{
    return FScrollBox ? QPoint(FScrollBox->horizontalScrollBar()->value(), FScrollBox->verticalScrollBar()->value())
                      : QPoint();
}

void TLabelDesign::KeepInView(TViewKeep keep, double before, QPoint scroll, QPointF anchor, bool labelWasWhole)
{
    if (!FScrollBox || !FLabelPrint)
        return;
    QScrollBar *bars[] = {FScrollBox->horizontalScrollBar(), FScrollBox->verticalScrollBar()};
    const QRect label = LabelInSurface();
    const QSize view = FScrollBox->viewport()->size();
    if (keep == TViewKeep::Anchor) {
        int x = AnchoredScroll(scroll.x(), anchor.x(), before, FZoom);
        int y = AnchoredScroll(scroll.y(), anchor.y(), before, FZoom);
        if (labelWasWhole) {
            x = ScrollShowingWhole(x, label.left(), label.right() + 1, view.width());
            y = ScrollShowingWhole(y, label.top(), label.bottom() + 1, view.height());
        }
        bars[0]->setValue(x);
        bars[1]->setValue(y);
        return;
    }
    // The view placed on the label's corner on purpose: the item current now is not one to
    // scroll to later.
    FShownCurrent = FLabelPrint->CurPrintItem;
    bars[0]->setValue(LabelScroll(label.left(), label.right() + 1, view.width()));
    bars[1]->setValue(LabelScroll(label.top(), label.bottom() + 1, view.height()));
}

void TLabelDesign::LayOut()
{
    if (!FScrollBox)
        return;
    QSize extent(0, 0);
    if (FLabelPrint && FZoom > 0 && FLabelPrint->FDPI > 0) {
        const TLabelPrint &d = *FLabelPrint;
        extent = SurfaceSizeRequest(d.FLeft, d.FWidth, d.FTop, d.FHeight, d.FDPI, FZoom);
    }
    // Every item change comes by here: only a new extent costs a layout pass.
    if (extent == FExtent)
        return;
    FExtent = extent;
    FScrollBox->SetExtent(extent);
}

QRect TLabelDesign::LabelInSurface() const
{
    if (!FLabelPrint)
        return {};
    const TLabelPrint &d = *FLabelPrint;
    return LabelPixels(d.FLeft, d.FTop, d.FWidth, d.FHeight, PixelsPerMm());
}

double TLabelDesign::PixelsPerMm() const
{
    return FLabelPrint ? ::PixelsPerMm(FLabelPrint->FDPI, FZoom) : 0.0;
}

bool TLabelDesign::InputReady() const
{
    return FLabelPrint && FZoom > 0 && FLabelPrint->FDPI > 0;
}

TFixed TLabelDesign::ModelX(double x) const
{
    return PixelToModel(x, PixelsPerMm(), FLabelPrint ? FLabelPrint->FLeft : TFixed());
}

TFixed TLabelDesign::ModelY(double y) const
{
    return PixelToModel(y, PixelsPerMm(), FLabelPrint ? FLabelPrint->FTop : TFixed());
}

void TLabelDesign::Commit(const std::function<void(TLabelPrint &)> &change)
{
    if (FLabelPrint)
        CommitChange(*FLabelPrint, FEvents, change);
}

QSize TLabelDesign::sizeHint() const
{
    return FExtent.isValid() ? FExtent : QWidget::sizeHint();
}

void TLabelDesign::FollowDocument()
{
    LayOut();
    ShowNewCurrentItem();
    update();
    UpdateRuler();
    UpdateEditor();
}

void TLabelDesign::ShowNewCurrentItem()
{
    const TLabelItem *item = FLabelPrint ? FLabelPrint->CurPrintItem : nullptr;
    // A surface not on the screen has no view to keep anything in: its viewport's size is
    // not yet the one the user will see.
    if (std::exchange(FShownCurrent, item) == item || !item || !FScrollBox || !isVisible() || !(PixelsPerMm() > 0))
        return;
    const TLabelPrint &d = *FLabelPrint;
    QRect pixels =
        LabelPixels(d.FLeft + item->Left(), d.FTop + item->Top(), item->Width(), item->Height(), PixelsPerMm())
            .normalized();
    // A line has no breadth: at least one pixel, so it can lie in the view.
    pixels.setSize(pixels.size().expandedTo(QSize(1, 1)));
    const QSize view = FScrollBox->viewport()->size();
    if (QRect(ScrollPosition(), view).intersects(pixels))
        return;
    FScrollBox->horizontalScrollBar()->setValue(LabelScroll(pixels.left(), pixels.right() + 1, view.width()));
    FScrollBox->verticalScrollBar()->setValue(LabelScroll(pixels.top(), pixels.bottom() + 1, view.height()));
}

void TLabelDesign::UpdateSize()
{
    // The layout gives the scroll box its size; the surface lays itself out (LayOut). What is
    // left here is the pause, so a resize's stray clicks do not edit the label.
    IsSizing = true;
    timer1->Start();
}

void TLabelDesign::UpdateRuler()
{
    if (!ruX || !ruY)
        return;
    if (!FLabelPrint) {
        ruX->SetBlackArea(false, 0, 0);
        ruY->SetBlackArea(false, 0, 0);
        return;
    }
    // Where the label starts and the millimetre at the scrolled-to edge, at this zoom.
    const TLabelPrint &d = *FLabelPrint;
    const double perMm = PixelsPerMm();
    const struct {
        TVecRuler *ruler;
        TFixed labelOffset;
        int scroll;
    } rulers[] = {
        {ruX, d.FLeft, FScrollBox ? FScrollBox->horizontalScrollBar()->value() : 0},
        {ruY, d.FTop, FScrollBox ? FScrollBox->verticalScrollBar()->value() : 0},
    };
    for (const auto &r : rulers) {
        if (!(perMm > 0))
            break;
        r.ruler->SetDPI(d.FDPI);
        r.ruler->SetScale(FZoom);
        r.ruler->SetOffset(RulerOffset(FZoom, r.labelOffset, d.FDPI));
        r.ruler->SetStart(r.scroll / perMm);
    }
    const TLabelItem *item = d.CurPrintItem;
    if (!item) {
        ruX->SetBlackArea(false, 0, 0);
        ruY->SetBlackArea(false, 0, 0);
        return;
    }
    TFixed width = item->Width();
    TFixed height = item->Height();
    if (item->ClassName() == QLatin1String("TLabelText")) {
        const auto &text = static_cast<const TLabelText &>(*item);
        const TTextExtent extent = TextRulerExtent(width, height, text.Escapement(), text.RightAlign());
        width = extent.horizontal;
        height = extent.vertical;
    }
    ruX->SetBlackArea(true, item->Left().ToDouble(), width.ToDouble());
    ruY->SetBlackArea(true, item->Top().ToDouble(), height.ToDouble());
}

void TLabelDesign::UpdateEditor()
{
    if (!FPanel || !FLabelPrint)
        return;
    TLabelItem *item = FLabelPrint->CurPrintItem;
    const TSurfaceTexts::TFrameChoice choice = FTexts.FrameFor(item ? item->ClassName() : QString());
    const bool paper = choice.frameKey == TPropertyPanel::PaperFrameKey();
    FPanel->ShowFrame(choice.frameKey, *FLabelPrint, paper ? nullptr : item, choice.caption);
}

void TLabelDesign::UpdateTextSize()
{
    // Not under a drag: the fit waits for the drag's end, which takes it into its step.
    if (FLabelPrint && !FDrag)
        CommitAdjustment(*FLabelPrint, FEvents, 0, [](TLabelPrint &) {}); // the commit fits
}

void TLabelDesign::UpdateMsg()
{
    FTexts = TSurfaceTexts::FromCurrentLang();
    // The panel's caption comes from these texts.
    UpdateEditor();
}

// A record walk may announce thousands of changes; the texts are recomputed once, when the
// event loop is next idle.
void TLabelDesign::RecomputeTextsWhenIdle()
{
    if (FTextsPending)
        return;
    FTextsPending = true;
    QTimer::singleShot(0, this, Guarded([this] {
                           FTextsPending = false;
                           if (!FLabelPrint)
                               return;
                           // The program's own change: the commit recomputes the texts and
                           // fits them to what they now show.
                           CommitAdjustment(*FLabelPrint, FEvents, 0, [](TLabelPrint &) {});
                           update();
                       }));
}

void TLabelDesign::PostToMain(void (TMainDesignLink::*call)())
{
    // After the release or the dialog has been handled completely.
    QTimer::singleShot(0, this, Guarded([this, call] {
                           if (FMain)
                               (FMain->*call)();
                       }));
}

void TLabelDesign::SendToMain(void (TMainDesignLink::*call)())
{
    if (FMain)
        (FMain->*call)();
}
