#include "engine/text/TextCanvas.h"

#include <QPainter>
#include <vector>

TPainterTextCanvas::TPainterTextCanvas(QPainter *painter) : FPainter(painter)
{
}

TPainterTextCanvas::~TPainterTextCanvas() = default;

namespace {

// A print run selects the same few fonts for every label, and a font is built from a face
// lookup by name: each thread keeps the fonts it used last, the most recent at the back. A
// label cycles through its fonts in item order, so the kept fonts must outnumber a busy
// label's or every label would build them all again. A font never changes once built, and
// its face is shared and kept by the face cache anyway.
std::shared_ptr<const TGdiFont> RecentFont(const LOGFONTW &font)
{
    constexpr std::size_t kKept = 64;
    thread_local std::vector<std::shared_ptr<const TGdiFont>> recent;
    for (auto it = recent.end(); it != recent.begin();) {
        --it;
        if ((*it)->LogFont() == font) {
            std::shared_ptr<const TGdiFont> kept = *it;
            if (it + 1 != recent.end()) {
                recent.erase(it);
                recent.push_back(kept);
            }
            return kept;
        }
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
