#include "designer/frames/ItemFrames.h"

#include <QString>

#include "designer/frames/Bar1DFrame.h"
#include "designer/frames/Bar2DFrame.h"
#include "designer/frames/BitmapFrames.h"
#include "designer/frames/FramePanel.h"
#include "designer/frames/GridFrame.h"
#include "designer/frames/ShapeFrames.h"
#include "designer/frames/TextFrame.h"

namespace {

template <class TFrame> TFrame *Register(TFramePanel &panel, TDesignEvents *events, const char *className)
{
    // The panel's stack takes the frame as its child.
    auto *frame = new TFrame(events);
    panel.Register(QLatin1String(className), frame);
    return frame;
}

} // namespace

TItemFrames RegisterItemFrames(TFramePanel &panel, TDesignEvents *events)
{
    Register<TFrmLineProp>(panel, events, "TLabelLine");
    Register<TFrmRectProp>(panel, events, "TLabelRect");
    Register<TFrmTextProp>(panel, events, "TLabelText");
    Register<TFrmBar1DProp>(panel, events, "TLabelBar1D");
    Register<TFrmConvertProp>(panel, events, "TLabelConvert");
    Register<TFrmGridProp>(panel, events, "TLabelGrid");
    TItemFrames frames;
    frames.Picture = Register<TFrmPicProp>(panel, events, "TLabelPic");
    frames.Pdf = Register<TFrmPdfProp>(panel, events, "TLabelPdf");
    frames.Bar2D = Register<TFrmBar2DProp>(panel, events, "TLabelBar2D");
    return frames;
}
