// The main window's zoom: applying a factor to the surface and the rulers, the fit, the
// steps and presets, and the zoom calls of the surface and the data windows.
#include <QEvent>
#include <QScopedValueRollback>
#include <functional>
#include <utility>

#include "designer/base/DesignEvents.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/SlotGuard.h"
#include "designer/main/FmMainDesign.h"
#include "designer/main/ZoomSteps.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"

namespace {

// The zoom the file remembers: a view setting, committed like any other value (it does not
// mark the document modified; see SavedForm).
void StoreZoomRate(TLabelPrint *document, TDesignEvents *events, int percent)
{
    if (document)
        CommitChange(*document, events, [percent](TLabelPrint &d) { d.FzoomRate = percent; });
}

// Calls `resized` after each resize of the watched widget.
class TResizeWatch : public QObject {
public:
    TResizeWatch(QWidget *watched, std::function<void()> resized) : QObject(watched), FResized(std::move(resized))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            RunGuarded(FResized);
        return false;
    }

private:
    std::function<void()> FResized;
};

} // namespace

void TFmMainDesign::SetZoom(double z, TViewKeep keep)
{
    if (!FDesigner || !FLabelPrint || !(z > 0))
        return;
    // A zoom chosen by the user (or a document of its own) ends the fitting while the
    // window settles.
    if (!FSettleFitting && FSettlingFit)
        delete FSettlingFit;
    // The surface takes the zoom (and lays itself out for it) before anyone hears of it;
    // the rulers and the status bar follow the notice.
    FDesigner->SetZoom(z, keep);
    emit FEvents->ZoomChanged(z);
}

void TFmMainDesign::CacuZoomByLabel()
{
    if (!FLabelPrint)
        return;
    FFitOnShow = !isVisible();
    const TLabelPrint &d = *FLabelPrint;
    // A design area too small to fit into keeps the zoom it has.
    const auto z = FitZoom(d.FWidth, d.FLeft, d.FHeight, d.FTop, d.FDPI, pnl3->width(), pnl3->height());
    if (!z) {
        // The zoom stays; the view still shows as much of the label as it holds.
        if (FDesigner->Zoom() > 0)
            SetZoom(FDesigner->Zoom(), TViewKeep::Label);
        return;
    }
    SetZoom(*z, TViewKeep::Label);
    StoreZoomRate(FLabelPrint.get(), FEvents, ZoomPercent(FDesigner->Zoom()));
}

void TFmMainDesign::ShowDocumentZoom(bool fitAlways)
{
    const std::optional<int> stored = fitAlways ? std::nullopt : StoredZoomPercent(FLabelPrint->FzoomRate);
    if (!stored) {
        CacuZoomByLabel();
        return;
    }
    // A file may keep a zoom past the steps' limit: it is shown, and kept, at the limit.
    StoreZoomRate(FLabelPrint.get(), FEvents, *stored);
    SetZoom(*stored / 100.0, TViewKeep::Label);
}

void TFmMainDesign::showEvent(QShowEvent *event)
{
    TQuibForm::showEvent(event);
    // The layout of a window being shown settles after its show event (the dock, the
    // toolbars and the window manager's size arrive later): the label is fitted to the
    // design area now and again as it changes size, until the user chooses a zoom.
    if (!std::exchange(FFitOnShow, false))
        return;
    const auto fit = [this] {
        const QScopedValueRollback fitting(FSettleFitting, true);
        CacuZoomByLabel();
    };
    if (!FSettlingFit)
        FSettlingFit = new TResizeWatch(pnl3, fit);
    RunGuarded(fit);
}

void TFmMainDesign::ActionLargerExecute()
{
    const auto percent = ZoomInStep(FDesigner->Zoom());
    if (!percent)
        return;
    StoreZoomRate(FLabelPrint.get(), FEvents, *percent);
    SetZoom(*percent / 100.0);
}

void TFmMainDesign::ActionSmallExecute()
{
    // Zooming out leaves the stored percentage to the next zoom that stores one.
    if (const auto percent = ZoomOutStep(FDesigner->Zoom()))
        SetZoom(*percent / 100.0);
}

void TFmMainDesign::ZoomPreset(const QString &caption)
{
    const int percent = PresetZoomPercent(caption);
    if (percent <= 0)
        return;
    StoreZoomRate(FLabelPrint.get(), FEvents, percent);
    SetZoom(percent / 100.0);
}

void TFmMainDesign::ZoomIn()
{
    ActionLargerExecute();
}

void TFmMainDesign::ZoomOut()
{
    ActionSmallExecute();
}

void TFmMainDesign::ZoomActual()
{
    StoreZoomRate(FLabelPrint.get(), FEvents, 100);
    SetZoom(1);
}

void TFmMainDesign::ZoomFit()
{
    CacuZoomByLabel();
}

void TFmMainDesign::StoreAndApplyZoom()
{
    StoreZoomRate(FLabelPrint.get(), FEvents, ZoomPercent(FDesigner->Zoom()));
    SetZoom(FDesigner->Zoom());
}

void TFmMainDesign::ApplyZoom()
{
    StoreAndApplyZoom();
}
