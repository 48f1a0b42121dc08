#include "engine/text/TextCanvas.h"

#include <QPainter>
#include <vector>

TPainterTextCanvas::TPainterTextCanvas(QPainter *painter) : FPainter(painter)
{
}

TPainterTextCanvas::~TPainterTextCanvas() = default;

namespace {

// A print run selects the same few fonts for every label, and a font is built from a face
// lookup by name: each thread keeps the fonts it built last. A font never changes once
// built, and its face is shared and kept by the face cache anyway.
std::shared_ptr<const TGdiFont> RecentFont(const LOGFONTW &font)
{
    constexpr std::size_t kKept = 8;
    thread_local std::vector<std::shared_ptr<const TGdiFont>> recent;
    for (const std::shared_ptr<const TGdiFont> &kept : recent) {
        if (kept->LogFont() == font)
            return kept;
    }
    auto made = std::make_shared<const TGdiFont>(font);
    if (recent.size() >= kKept)
        recent.erase(recent.begin());
    recent.push_back(made);
    return made;
}

} // namespace

void TPainterTextCanvas::SelectFont(const LOGFONTW &font)
{
    FFont = RecentFont(font);
}

const TGdiFont &TPainterTextCanvas::Font()
{
    if (!FFont)
        FFont = RecentFont(LOGFONTW{});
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
