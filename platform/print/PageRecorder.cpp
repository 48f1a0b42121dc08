/*
 * Records what a QPainter hands its paint engine as a list of closures and replays them onto
 * another painter. TRecordingPaintEngine turns each state update and drawing call into a TPageOp
 * that holds its own copies of the data. TPageRecorder is the device that answers with a model
 * device's metrics and owns that engine; TakePage empties the list for the next page. TPagePlayer
 * runs the closures in order and makes each recipe's raw font once per key. DrawGlyphRunAnywhere
 * sets FPending around the painter's drawGlyphRun, so that the engine keeps glyph indexes and a
 * font recipe instead of text.
 */
#include "platform/print/PageRecorder.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <optional>

namespace {

// The glyphs DrawGlyphRunAnywhere is drawing, for the engine call the painter makes of them.
struct TPendingGlyphs {
    TRawFontRecipe Recipe;
    // Glyph indexes and positions come from the same run and pair up index by index.
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
};

// The player's copies of what the drawing hands over must share nothing the drawing thread
// may still touch: fonts cache their resolved engines in their shared data, pens their dash
// patterns and paths their bounds, and pixmaps belong to the thread that made them.
QFont OwnFont(QFont font)
{
    // Changing a property detaches; setting it back keeps the font as it was.
    const int stretch = font.stretch();
    font.setStretch(stretch == QFont::Unstretched ? QFont::Expanded : QFont::Unstretched);
    font.setStretch(stretch);
    return font;
}

QBrush OwnBrush(const QBrush &brush)
{
    if (brush.style() != Qt::TexturePattern)
        return brush;
    // Only a texture brush is rebuilt, from its image and with its transform. Colour and gradient
    // brushes are returned as they are.
    QBrush own(brush.textureImage());
    own.setTransform(brush.transform());
    return own;
}

QPen OwnPen(const QPen &pen)
{
    // The pen is built field by field rather than copied. The dash pattern is set only for a
    // custom style, since the other styles imply their own.
    QPen own(OwnBrush(pen.brush()), pen.widthF(), pen.style(), pen.capStyle(), pen.joinStyle());
    own.setMiterLimit(pen.miterLimit());
    own.setDashOffset(pen.dashOffset());
    if (pen.style() == Qt::CustomDashLine)
        own.setDashPattern(pen.dashPattern());
    own.setCosmetic(pen.isCosmetic());
    return own;
}

QPainterPath OwnPath(const QPainterPath &path)
{
    QPainterPath own;
    // Adding into an empty path gives it its own elements. The fill rule is then set explicitly.
    own.addPath(path);
    own.setFillRule(path.fillRule());
    return own;
}

template <typename T> std::vector<T> Copy(const T *items, int count)
{
    // A negative count gives an empty vector rather than a reversed range.
    return std::vector<T>(items, items + std::max(count, 0));
}

// A state change as the engine sees it, played through the painter's own setters. The
// transform goes first: a clip is given in the coordinates of the transform it came with.
struct TStateChange {
    // Only the aspects marked in Flags are filled in and applied; the other fields keep their
    // defaults and are never played.
    QPaintEngine::DirtyFlags Flags;
    QPen Pen;
    QBrush Brush;
    QPointF BrushOrigin;
    QBrush Background;
    Qt::BGMode BackgroundMode = Qt::TransparentMode;
    QFont Font;
    QTransform Transform;
    Qt::ClipOperation ClipOperation = Qt::NoClip;
    QRegion ClipRegion;
    QPainterPath ClipPath;
    bool ClipEnabled = false;
    QPainter::RenderHints Hints;
    QPainter::CompositionMode Composition = QPainter::CompositionMode_SourceOver;
    qreal Opacity = 1;

    explicit TStateChange(const QPaintEngineState &state) : Flags(state.state())
    {
        if (Flags & QPaintEngine::DirtyPen)
            Pen = OwnPen(state.pen());
        if (Flags & QPaintEngine::DirtyBrush)
            Brush = OwnBrush(state.brush());
        if (Flags & QPaintEngine::DirtyBrushOrigin)
            BrushOrigin = state.brushOrigin();
        if (Flags & QPaintEngine::DirtyBackground)
            Background = OwnBrush(state.backgroundBrush());
        if (Flags & QPaintEngine::DirtyBackgroundMode)
            BackgroundMode = state.backgroundMode();
        if (Flags & QPaintEngine::DirtyFont)
            Font = OwnFont(state.font());
        if (Flags & QPaintEngine::DirtyTransform)
            Transform = state.transform();
        // The clip operation belongs to either kind of clip change, so it is read when either flag
        // is set.
        if (Flags & (QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipPath))
            ClipOperation = state.clipOperation();
        if (Flags & QPaintEngine::DirtyClipRegion)
            ClipRegion = state.clipRegion();
        if (Flags & QPaintEngine::DirtyClipPath)
            ClipPath = OwnPath(state.clipPath());
        if (Flags & QPaintEngine::DirtyClipEnabled)
            ClipEnabled = state.isClipEnabled();
        if (Flags & QPaintEngine::DirtyHints)
            Hints = state.renderHints();
        if (Flags & QPaintEngine::DirtyCompositionMode)
            Composition = state.compositionMode();
        if (Flags & QPaintEngine::DirtyOpacity)
            Opacity = state.opacity();
    }

    void Apply(QPainter &p) const
    {
        if (Flags & QPaintEngine::DirtyTransform)
            p.setWorldTransform(Transform);
        if (Flags & QPaintEngine::DirtyClipRegion)
            p.setClipRegion(ClipRegion, ClipOperation);
        if (Flags & QPaintEngine::DirtyClipPath)
            p.setClipPath(ClipPath, ClipOperation);
        // Clipping is toggled only when it differs from the player's painter's current clipping.
        if ((Flags & QPaintEngine::DirtyClipEnabled) && ClipEnabled != p.hasClipping())
            p.setClipping(ClipEnabled);
        if (Flags & QPaintEngine::DirtyPen)
            p.setPen(Pen);
        if (Flags & QPaintEngine::DirtyBrush)
            p.setBrush(Brush);
        if (Flags & QPaintEngine::DirtyBrushOrigin)
            p.setBrushOrigin(BrushOrigin);
        if (Flags & QPaintEngine::DirtyBackground)
            p.setBackground(Background);
        if (Flags & QPaintEngine::DirtyBackgroundMode)
            p.setBackgroundMode(BackgroundMode);
        if (Flags & QPaintEngine::DirtyFont)
            p.setFont(Font);
        if (Flags & QPaintEngine::DirtyHints) {
            // Every hint outside Hints is cleared first, then those in it are set. The player's
            // painter thus ends with exactly the recorded set, not a union with its own.
            p.setRenderHints(~Hints, false);
            p.setRenderHints(Hints, true);
        }
        if (Flags & QPaintEngine::DirtyCompositionMode)
            p.setCompositionMode(Composition);
        if (Flags & QPaintEngine::DirtyOpacity)
            p.setOpacity(Opacity);
    }
};

} // namespace

// A paint engine that draws nothing. Each call it gets becomes a kept op in FOps, in the order the
// painter makes them.
class TRecordingPaintEngine : public QPaintEngine {
public:
    // Claiming the model's features makes the painter hand this engine the same calls it would
    // hand the model's engine.
    explicit TRecordingPaintEngine(PaintEngineFeatures features) : QPaintEngine(features) {}

    // begin and end always succeed; there is nothing to open or flush.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override
    {
        // The state is captured by value now, when the painter reports it.
        Keep([change = TStateChange(state)](QPainter &p, TPagePlayer &) { change.Apply(p); });
    }

    void drawRects(const QRect *rects, int count) override
    {
        Keep([v = Copy(rects, count)](QPainter &p, TPagePlayer &) { p.drawRects(v.data(), int(v.size())); });
    }
    void drawRects(const QRectF *rects, int count) override
    {
        Keep([v = Copy(rects, count)](QPainter &p, TPagePlayer &) { p.drawRects(v.data(), int(v.size())); });
    }
    void drawLines(const QLine *lines, int count) override
    {
        Keep([v = Copy(lines, count)](QPainter &p, TPagePlayer &) { p.drawLines(v.data(), int(v.size())); });
    }
    void drawLines(const QLineF *lines, int count) override
    {
        Keep([v = Copy(lines, count)](QPainter &p, TPagePlayer &) { p.drawLines(v.data(), int(v.size())); });
    }
    void drawEllipse(const QRectF &r) override
    {
        Keep([r](QPainter &p, TPagePlayer &) { p.drawEllipse(r); });
    }
    void drawEllipse(const QRect &r) override
    {
        Keep([r](QPainter &p, TPagePlayer &) { p.drawEllipse(r); });
    }
    void drawPath(const QPainterPath &path) override
    {
        Keep([path = OwnPath(path)](QPainter &p, TPagePlayer &) { p.drawPath(path); });
    }
    void drawPoints(const QPointF *points, int count) override
    {
        Keep([v = Copy(points, count)](QPainter &p, TPagePlayer &) { p.drawPoints(v.data(), int(v.size())); });
    }
    void drawPoints(const QPoint *points, int count) override
    {
        Keep([v = Copy(points, count)](QPainter &p, TPagePlayer &) { p.drawPoints(v.data(), int(v.size())); });
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        Keep(
            [v = Copy(points, count), mode](QPainter &p, TPagePlayer &) { Polygon(p, v.data(), int(v.size()), mode); });
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        Keep(
            [v = Copy(points, count), mode](QPainter &p, TPagePlayer &) { Polygon(p, v.data(), int(v.size()), mode); });
    }
    // Pixmaps belong to the thread that made them; the player gets an image.
    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override
    {
        Keep([r, image = pixmap.toImage(), sr](QPainter &p, TPagePlayer &) { p.drawImage(r, image, sr); });
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &s) override
    {
        // A tiled pixmap is played as a rectangle filled with a texture brush of the image. The
        // brush origin is shifted by s so that tile offset s lands at r's top left. Save and
        // restore return the player's painter's pen, brush and origin afterwards.
        Keep([r, image = pixmap.toImage(), s](QPainter &p, TPagePlayer &) {
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(QBrush(image));
            p.setBrushOrigin(r.topLeft() - s);
            p.drawRect(r);
            p.restore();
        });
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override
    {
        Keep([r, image, sr, flags](QPainter &p, TPagePlayer &) { p.drawImage(r, image, sr, flags); });
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        // FPending is set only inside DrawGlyphRunAnywhere. The item then comes from that run, so
        // its glyphs are kept instead of its text.
        if (FPending) {
            // A glyph run's positions are absolute: DrawGlyphRunAnywhere draws it at the origin.
            Keep([glyphs = *FPending](QPainter &p, TPagePlayer &player) {
                QGlyphRun run;
                // The raw font is made on the player's thread from the recipe, or reused by its
                // key.
                run.setRawFont(player.Font(glyphs.Recipe));
                run.setGlyphIndexes(glyphs.Glyphs);
                run.setPositions(glyphs.Positions);
                p.drawGlyphRun(QPointF(0, 0), run);
            });
            return;
        }
        // A run of text laid out by the painter: laid out again by the player's painter, in
        // the same font on a device of the same resolution. The painter draws underlines and
        // the like apart, through calls of their own.
        QFont font = OwnFont(item.font());
        font.setUnderline(false);
        font.setOverline(false);
        font.setStrikeOut(false);
        // The item's direction is replayed around drawText. The player's font and direction are
        // put back afterwards so that the next recorded state change starts from the recorded
        // state.
        const bool rightToLeft = item.renderFlags() & QTextItem::RightToLeft;
        Keep([at, text = item.text(), font, rightToLeft](QPainter &p, TPagePlayer &) {
            const QFont kept = p.font();
            const Qt::LayoutDirection direction = p.layoutDirection();
            p.setFont(font);
            p.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            p.drawText(at, text);
            p.setLayoutDirection(direction);
            p.setFont(kept);
        });
    }

    // Hands over the ops kept so far and leaves the list empty for the next page.
    TPageOps Take() { return std::exchange(FOps, {}); }

    // Set only while DrawGlyphRunAnywhere's drawGlyphRun runs, and reset right after.
    std::optional<TPendingGlyphs> FPending;

private:
    template <typename Point> static void Polygon(QPainter &p, const Point *points, int count, PolygonDrawMode mode)
    {
        // Each engine mode maps back onto the painter call that produces it; polyline mode draws
        // an open line, not a filled shape.
        switch (mode) {
        case OddEvenMode:
            p.drawPolygon(points, count, Qt::OddEvenFill);
            break;
        case WindingMode:
            p.drawPolygon(points, count, Qt::WindingFill);
            break;
        case ConvexMode:
            p.drawConvexPolygon(points, count);
            break;
        case PolylineMode:
            p.drawPolyline(points, count);
            break;
        }
    }

    void Keep(TPageOp op) { FOps.push_back(std::move(op)); }

    TPageOps FOps;
};

namespace {

QPaintEngine::PaintEngineFeatures FeaturesOf(const QPaintDevice &model)
{
    QPaintEngine::PaintEngineFeatures features;
    if (const QPaintEngine *engine = model.paintEngine()) {
        // Tries each bit of the feature mask in turn; the loop ends when the shift pushes the bit
        // out of the unsigned. A model without an engine gives no features.
        for (unsigned bit = 1; bit != 0; bit <<= 1) {
            const auto feature = QPaintEngine::PaintEngineFeature(bit);
            if (engine->hasFeature(feature))
                features |= feature;
        }
    }
    return features;
}

} // namespace

TPageRecorder::TPageRecorder(const QPaintDevice &model)
    // Only a printer's kind is taken: Qt's painter takes devices of some other kinds (images,
    // pixmaps, widgets) for objects of those classes.
    : FDevType(model.devType() == QInternal::Printer ? QInternal::Printer : QInternal::UnknownDevice),
      FEngine(std::make_unique<TRecordingPaintEngine>(FeaturesOf(model)))
{
    // Sized to hold every metric up to PdmDevicePixelRatioScaled, the last one filled in; any
    // index not set here stays 0.
    FMetrics.assign(PdmDevicePixelRatioScaled + 1, 0);
    FMetrics[PdmWidth] = model.width();
    FMetrics[PdmHeight] = model.height();
    FMetrics[PdmWidthMM] = model.widthMM();
    FMetrics[PdmHeightMM] = model.heightMM();
    FMetrics[PdmNumColors] = model.colorCount();
    FMetrics[PdmDepth] = model.depth();
    FMetrics[PdmDpiX] = model.logicalDpiX();
    FMetrics[PdmDpiY] = model.logicalDpiY();
    FMetrics[PdmPhysicalDpiX] = model.physicalDpiX();
    FMetrics[PdmPhysicalDpiY] = model.physicalDpiY();
    FMetrics[PdmDevicePixelRatio] = qRound(model.devicePixelRatio());
    // The plain ratio is rounded to an integer, while the scaled one is multiplied by
    // devicePixelRatioFScale before rounding, so a fractional ratio keeps its fraction there.
    FMetrics[PdmDevicePixelRatioScaled] = qRound(model.devicePixelRatio() * devicePixelRatioFScale());
}

TPageRecorder::~TPageRecorder() = default;

QPaintEngine *TPageRecorder::paintEngine() const
{
    return FEngine.get();
}

int TPageRecorder::metric(PaintDeviceMetric metric) const
{
    // Any metric outside the table falls back to QPaintDevice's own answer.
    if (metric >= 0 && static_cast<size_t>(metric) < FMetrics.size())
        return FMetrics[metric];
    return QPaintDevice::metric(metric);
}

TPageOps TPageRecorder::TakePage()
{
    return FEngine->Take();
}

TPageRecorder *TPageRecorder::Of(const QPainter &painter)
{
    // dynamic_cast gives null for a painter on any other kind of device.
    return dynamic_cast<TPageRecorder *>(painter.device());
}

void TPagePlayer::Play(const TPageOps &ops, QPainter &painter)
{
    for (const TPageOp &op : ops)
        op(painter, *this);
}

QRawFont TPagePlayer::Font(const TRawFontRecipe &recipe)
{
    // Linear search by key: the first font made for a key is returned for every later recipe with
    // that key, whatever that recipe's Make would give.
    for (const auto &[key, font] : FFonts) {
        if (key == recipe.Key)
            return font;
    }
    // Make runs here, on the player's thread, once per key.
    FFonts.emplace_back(recipe.Key, recipe.Make());
    return FFonts.back().second;
}

void DrawGlyphRunAnywhere(QPainter &painter, const QGlyphRun &run, const TRawFontRecipe &recipe)
{
    TPageRecorder *recorder = TPageRecorder::Of(painter);
    // Off a recorder the run is drawn directly and nothing is kept.
    if (!recorder) {
        painter.drawGlyphRun(QPointF(0, 0), run);
        return;
    }
    // The painter brings its state up to date and hands the run to the engine, which keeps
    // these glyphs in its place.
    recorder->FEngine->FPending = TPendingGlyphs{recipe, run.glyphIndexes(), run.positions()};
    painter.drawGlyphRun(QPointF(0, 0), run);
    // Cleared at once, so that later text items are recorded as text again.
    recorder->FEngine->FPending.reset();
}
