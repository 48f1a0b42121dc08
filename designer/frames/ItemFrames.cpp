/*
 * Creates one property frame per item kind and registers each one in the frame panel under its
 * item class name, giving every frame the same design events. Nine frames are registered, but only
 * the picture, PDF and two-dimensional barcode frames are returned. The caller uses those to
 * finish setting them up.
 */
#include "designer/frames/ItemFrames.h"

#include <QString>

#include "designer/frames/Bar1DFrame.h"
#include "designer/frames/Bar2DFrame.h"
#include "designer/frames/BitmapFrames.h"
#include "designer/frames/FramePanel.h"
#include "designer/frames/GridFrame.h"
#include "designer/frames/ShapeFrames.h"
#include "designer/frames/TextFrame.h"
#include "engine/items/LabelItemFactory.h"

namespace {

// Creates a TFrame with no parent, registers it under the class name of itemClass, and returns it
// so the caller can keep a pointer.
template <class TFrame> TFrame *Register(TFramePanel &panel, TDesignEvents *events, TItemClass itemClass)
{
    // The panel's stack takes the frame as its child.
    auto *frame = new TFrame(events);
    panel.Register(ItemClassName(itemClass), frame);
    return frame;
}

} // namespace

TItemFrames RegisterItemFrames(TFramePanel &panel, TDesignEvents *events)
{
    Register<TFrmLineProp>(panel, events, TItemClass::Line);
    Register<TFrmRectProp>(panel, events, TItemClass::Rect);
    Register<TFrmTextProp>(panel, events, TItemClass::Text);
    Register<TFrmBar1DProp>(panel, events, TItemClass::Bar1D);
    Register<TFrmConvertProp>(panel, events, TItemClass::Convert);
    Register<TFrmGridProp>(panel, events, TItemClass::Grid);
    // The other six frames are not kept; the panel alone holds them.
    TItemFrames frames;
    frames.Picture = Register<TFrmPicProp>(panel, events, TItemClass::Pic);
    frames.Pdf = Register<TFrmPdfProp>(panel, events, TItemClass::Pdf);
    frames.Bar2D = Register<TFrmBar2DProp>(panel, events, TItemClass::Bar2D);
    return frames;
}
