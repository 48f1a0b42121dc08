// The main window's zoom: applying a factor to the surface and the rulers, the fit, the
// steps and presets, and the zoom calls of the surface and the data windows.
#include <algorithm>
#include <utility>

#include "designer/base/DesignEvents.h"
#include "designer/base/SlotGuard.h"
#include "designer/main/FmMainDesign.h"
#include "designer/main/ZoomSteps.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/SurfaceGeometry.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"

void TFmMainDesign::SetZoom(double z)
{
    if (!FDesigner || !FLabelPrint || !(z > 0))
        return;
    const TLabelPrint &d = *FLabelPrint;
    FDesigner->SetZoom(z);
    const QSize wanted = SurfaceSizeRequest(d.FLeft, d.FWidth, d.FTop, d.FHeight, d.FDPI, z);
    const QSize visible = pnl3->viewport()->size();
    FDesigner->resize(std::max(wanted.width(), visible.width()), std::max(wanted.height(), visible.height()));
    // The rulers follow the signal with the surface.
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
    if (!z)
        return;
    SetZoom(*z);
    FLabelPrint->FzoomRate = ZoomPercent(FDesigner->Zoom());
}

void TFmMainDesign::showEvent(QShowEvent *event)
{
    TQuibForm::showEvent(event);
    if (std::exchange(FFitOnShow, false))
        RunGuarded([this] { CacuZoomByLabel(); });
}

void TFmMainDesign::ActionLargerExecute()
{
    const auto z = ZoomInStep(FDesigner->Zoom());
    if (!z)
        return;
    if (FLabelPrint)
        FLabelPrint->FzoomRate = ZoomPercent(*z);
    SetZoom(*z);
}

void TFmMainDesign::ActionSmallExecute()
{
    // Zooming out leaves the stored percentage to the next zoom that stores one.
    if (const auto z = ZoomOutStep(FDesigner->Zoom()))
        SetZoom(*z);
}

void TFmMainDesign::ZoomPreset(const QString &caption)
{
    const int percent = PresetZoomPercent(caption);
    if (percent <= 0)
        return;
    if (FLabelPrint)
        FLabelPrint->FzoomRate = percent;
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
    if (FLabelPrint)
        FLabelPrint->FzoomRate = 100;
    SetZoom(1);
}

void TFmMainDesign::ZoomFit()
{
    CacuZoomByLabel();
}

void TFmMainDesign::StoreAndApplyZoom()
{
    if (FLabelPrint)
        FLabelPrint->FzoomRate = ZoomPercent(FDesigner->Zoom());
    SetZoom(FDesigner->Zoom());
}

void TFmMainDesign::ApplyZoom()
{
    StoreAndApplyZoom();
}
