#include "engine/text/TextCanvas.h"

#include <QPainter>

TPainterTextCanvas::TPainterTextCanvas(QPainter *painter) : FPainter(painter)
{
}

TPainterTextCanvas::~TPainterTextCanvas() = default;

void TPainterTextCanvas::SelectFont(const LOGFONTW &font)
{
    FFont = std::make_unique<TGdiFont>(font);
}

const TGdiFont &TPainterTextCanvas::Font()
{
    if (!FFont)
        FFont = std::make_unique<TGdiFont>(LOGFONTW{});
    return *FFont;
}

QSize TPainterTextCanvas::GetTextExtent(const QString &text)
{
    return Font().TextExtent(text, FCharExtra);
}

void TPainterTextCanvas::TextOutClipped(int x, int y, const TPixelRect &clip, const QString &text)
{
    if (!FPainter)
        return;
    FPainter->save();
    // The clip is in the caller's coordinates and narrows any clip the caller has set.
    FPainter->setClipRect(clip.ToQRect(), FPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    Font().DrawText(*FPainter, QPointF(x, y), text, FCharExtra, FTextColor, true);
    FPainter->restore();
}
