#pragma once
// Small helpers shared by the text item's tests: millimetres, ink boxes and the rendering of
// an item on the screen and on a page standing for the printer.
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelText.h"
#include "tests/support/ImageCompareSupport.h"
#include "tests/support/ItemPrintSupport.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace textitem {

inline TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

// The printer's pixels per millimetre at 300 dpi.
constexpr double kPrinterDotsPerMm = 300 / 25.4;

using brxtest::InkBox;

// The item drawn on the design surface at the document's resolution, no offset.
inline QImage RenderScreen(TLabelText &item, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item.DrawSelf(painter, TFixed(), TFixed(), 1.0, false);
    return image;
}

// The item printed with the given print turn on a page of the document's paper at 300 dpi;
// a quarter-turned page is as wide as the paper is high.
inline QImage RenderPrint(TLabelText &item, const TLabelPrint &doc, int turn, TFixed xOff = TFixed(),
                          TFixed yOff = TFixed())
{
    const int W = static_cast<int>(std::nearbyint(doc.FPaperWidth.ToDouble() * kPrinterDotsPerMm));
    const int H = static_cast<int>(std::nearbyint(doc.FPaperHeight.ToDouble() * kPrinterDotsPerMm));
    QImage image(turn % 2 ? H : W, turn % 2 ? W : H, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    brxtest::PrintTurned(item, painter, turn, xOff, yOff, kPrinterDotsPerMm, kPrinterDotsPerMm);
    return image;
}

using brxtest::MismatchesBeyondOnePixel;

// Counts the dark pixels of `a` with no inked pixel of `b` within one pixel: 0 means the ink
// of `a` is all in `b`, whatever either renderer does with the grey of the edges.
inline int InkMissingWithinOnePixel(const QImage &a, const QImage &b)
{
    int missing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (qGray(a.pixel(x, y)) >= 96)
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.valid(x + dx, y + dy) && qGray(b.pixel(x + dx, y + dy)) < 192;
            missing += near ? 0 : 1;
        }
    return missing;
}

} // namespace textitem
