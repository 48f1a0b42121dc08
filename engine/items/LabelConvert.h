#pragma once
// The reverse-video area: it turns whatever has been drawn under its rectangle before it into
// the bitwise complement (black to white, white to black, each colour to its complement). It
// has no settings of its own; its effect depends on the drawing order of the items.
//
// Inverting needs the pixels of the device, so it works on raster canvases (a QImage). The
// print loop composes a label holding such an area in an image at the printer's resolution;
// on a canvas without raster operations (a vector printer) the area draws nothing.
#include "engine/document/LabelItem.h"

class TItemPixelMap;

class TLabelConvert : public TLabelItem {
public:
    explicit TLabelConvert(TLabelPrint *_Owner);

    QString ClassName() const override;
    void DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected) override;
    void PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void Save2Node(TXmlNode node) const override;
    void Load4Node(TXmlNode node) override;

private:
    void Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle) const;
    void Paint(QPainter &Canvas, const TItemPixelMap &map) const;
};
