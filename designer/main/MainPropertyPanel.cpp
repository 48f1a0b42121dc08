/*
 * Builds the main window's property panel inside its dock. It creates the frame registry as the
 * dock's widget, registers the item frames, and hands the picture, PDF and 2D frames their
 * pickers. It then adds the paper frame with a host that resizes the surface and runs the paper
 * dialog.
 */
#include "designer/main/MainPropertyPanel.h"

#include <QDockWidget>
#include <optional>

#include "designer/base/DesignEvents.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/PropertyPanel.h"
#include "designer/dialogs/FmPaperProperty.h"
#include "designer/dialogs/content/ContentPickers.h"
#include "designer/frames/Bar2DFrame.h"
#include "designer/frames/BitmapFrames.h"
#include "designer/frames/FramePanel.h"
#include "designer/frames/ItemFrames.h"
#include "designer/frames/PaperFrame.h"
#include "designer/surface/LabelDesign.h"

namespace {

// Opens the paper setup dialog on the document and reports whether the user accepted it.
bool RunPaperSetup(TLabelPrint &document)
{
    TFmPaperProperty dialog;
    dialog.SetLabel(document);
    return DialogRunner().Exec(dialog) == QDialog::Accepted;
}

} // namespace

TFramePanel *DockPropertyPanel(QDockWidget &dock, TDesignEvents *events, TLabelDesign &surface, TMainDesignLink *link,
                               const TPrintSystem &printers)
{
    auto *panel = new TFramePanel(events, &dock);
    dock.setWidget(panel);
    panel->SetFocusHome(&surface);
    // The dock's title follows the panel's caption from then on.
    QObject::connect(panel, &TFramePanel::CaptionChanged, &dock, &QDockWidget::setWindowTitle);

    const TItemFrames frames = RegisterItemFrames(*panel, events);
    const TParameterPicker parameter = [](TLabelPrint &document) { return PickedText(SelectParaName(document)); };
    frames.Picture->SetParameterPicker(parameter);
    frames.Pdf->SetParameterPicker(parameter);
    frames.Bar2D->SetCodePagePicker([] { return PickedText(SelectCodePage()); });

    auto *paper = new TFrmPaperProp(events);
    // The lambda captures the surface by reference, so the surface must outlive the paper frame.
    paper->SetHost({[&surface] { surface.UpdateSize(); }, RunPaperSetup, link});
    paper->FillPrinters(printers);
    panel->Register(TPropertyPanel::PaperFrameKey(), paper);
    return panel;
}
