#pragma once
// Every item kind's frame registered in the panel under the item's class name. The paper
// frame is registered by whoever builds it, under TPropertyPanel::PaperFrameKey().
class TDesignEvents;
class TFrmBar2DProp;
class TFrmBitmapProp;
class TFramePanel;

struct TItemFrames {
    // The picture and PDF frames, which need the parameter picker handed in.
    TFrmBitmapProp *Picture;
    TFrmBitmapProp *Pdf;
    // The two-dimensional barcode frame, which needs the code-page picker handed in.
    TFrmBar2DProp *Bar2D;
};

TItemFrames RegisterItemFrames(TFramePanel &panel, TDesignEvents *events);
