#include "engine/text/GdiFont.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/print/PageRecorder.h"

namespace {

// Glyph metrics and outlines are read once at this em size and scaled linearly from there.
constexpr int kReferencePixelSize = 512;
// GDI gives a font of height 0 "a reasonable default size"; this is ours.
constexpr int kDefaultCellHeight = 16;
// Slant of a synthesized italic (the face has no italic of its own, like the CJK faces).
constexpr double kSyntheticItalicSlant = 0.2;
// Slant the font engine gives the outlines of a family without italic when italic is asked
// for (FreeType's oblique transform, 0x0366A in 16.16 fixed point).
constexpr double kEngineObliqueSlant = 0x0366A / 65536.0;
// Glyph clusters cached per face before the cache starts afresh.
constexpr size_t kMaxCachedClusters = 16384;

// Windows face names of label files and the installed families that replace them. The CJK
// faces have no metric-compatible free twins; the Liberation fonts are metric-compatible
// with the Microsoft core fonts, so Latin texts keep their lengths.
struct TFaceAlias {
    const char *windowsName;
    const char *family;
};
constexpr TFaceAlias kFaceAliases[] = {
    {"微软雅黑", "Noto Sans CJK SC"},
    {"Microsoft YaHei", "Noto Sans CJK SC"},
    {"Microsoft YaHei UI", "Noto Sans CJK SC"},
    {"黑体", "Noto Sans CJK SC"},
    {"SimHei", "Noto Sans CJK SC"},
    {"微軟正黑體", "Noto Sans CJK TC"},
    {"Microsoft JhengHei", "Noto Sans CJK TC"},
    {"宋体", "Noto Serif CJK SC"},
    {"SimSun", "Noto Serif CJK SC"},
    {"新宋体", "Noto Serif CJK SC"},
    {"NSimSun", "Noto Serif CJK SC"},
    {"仿宋", "Noto Serif CJK SC"},
    {"FangSong", "Noto Serif CJK SC"},
    {"楷体", "Noto Serif CJK SC"},
    {"KaiTi", "Noto Serif CJK SC"},
    {"细明体", "Noto Serif CJK TC"},
    {"MingLiU", "Noto Serif CJK TC"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};
constexpr const char *kDefaultFamily = "Noto Sans CJK SC";
// Where a character is missing from the face: a CJK face first (it also covers Latin), then
// a face with wide symbol coverage.
constexpr const char *kFallbackFamilies[] = {"Noto Sans CJK SC", "DejaVu Sans"};

// Characters that are each a grapheme of their own, so the common texts need no boundary finder.
bool IsSimpleGrapheme(char16_t c)
{
    return (c < 0x0300 && c != u'\r') || (c >= 0x3000 && c <= 0x3029) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF5E);
}

// Code points GDI draws nothing for (joiners, marks of direction, variation selectors).
bool IsIgnorable(char32_t cp)
{
    return QChar::category(cp) == QChar::Other_Format || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           (cp >= 0xE0100 && cp <= 0xE01EF);
}

QRawFont LoadRawFont(const QString &family, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(kReferencePixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    // fontconfig ranks Black next to Bold for some faces; asking for Bold exactly avoids it.
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return QRawFont::fromFont(font);
}

qint16 ReadI16(const QByteArray &table, int offset)
{
    return qFromBigEndian<qint16>(reinterpret_cast<const uchar *>(table.constData()) + offset);
}

} // namespace

// One glyph cluster (grapheme) of a face at the reference size: its advance and its outline
// with the baseline at y = 0, and the glyphs it is made of, for devices that keep text.
struct TGdiCluster {
    double Advance = 0;
    QPainterPath Path;
    // Which font drew it: 0 the face itself, i > 0 the fallback family i - 1.
    int FontIndex = 0;
    QList<quint32> Glyphs;
    QList<QPointF> GlyphPositions; // pen position of each glyph from the cluster's start
};

// A face at the reference size: its metrics and the clusters met so far. Faces are shared by
// all threads, so nothing here holds a Qt font object; the cache is guarded by a mutex and
// its entries never change once made.
class TGdiFace {
public:
    TGdiFace(const QString &family, bool bold, bool italic);

    QString Family;
    bool Bold = false;
    bool Italic = false;
    bool SyntheticItalic = false;
    // In pixels at the reference size.
    double AscentRef = 0;
    double DescentRef = 0;
    double AvgCharWidthRef = 0;
    double UnderlinePosRef = 0;
    double UnderlineSizeRef = 0;
    double StrikeoutPosRef = 0;
    double StrikeoutSizeRef = 0;

    using TClusterPtr = std::shared_ptr<const TGdiCluster>;
    // The clusters of the text between successive boundaries.
    std::vector<TClusterPtr> Clusters(const QString &text, const QList<int> &bounds);
    // The font behind a cluster's FontIndex at the reference size, upright, with the slant its
    // outlines have beyond that (`oblique`, x per unit of height). Made for each use: QRawFont
    // objects must not be shared between threads.
    QRawFont RawFontForText(int fontIndex, double &oblique, TRawFontRecipe &recipe) const;

private:
    TGdiCluster MakeCluster(const QString &grapheme, std::vector<QRawFont> &fonts) const;

    std::mutex FMutex;
    std::unordered_map<QString, TClusterPtr> FCache;
};

TGdiFace::TGdiFace(const QString &family, bool bold, bool italic) : Bold(bold), Italic(italic)
{
    const QRawFont raw = LoadRawFont(family, bold, italic);
    Family = raw.familyName();
    SyntheticItalic = italic && raw.style() == QFont::StyleNormal;
    const double unit = raw.unitsPerEm() > 0 ? raw.pixelSize() / raw.unitsPerEm() : 0.0;
    const QByteArray os2 = raw.fontTable("OS/2");
    // usWinAscent and usWinDescent are what GDI takes for the cell; fonts without them fall
    // back to the horizontal header's values.
    if (os2.size() >= 78 && unit > 0) {
        AvgCharWidthRef = ReadI16(os2, 2) * unit;
        StrikeoutSizeRef = ReadI16(os2, 26) * unit;
        StrikeoutPosRef = ReadI16(os2, 28) * unit;
        AscentRef = qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(os2.constData()) + 74) * unit;
        DescentRef = qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(os2.constData()) + 76) * unit;
    }
    if (AscentRef + DescentRef <= 0) {
        AscentRef = raw.ascent();
        DescentRef = raw.descent();
    }
    if (AscentRef + DescentRef <= 0) {
        AscentRef = kReferencePixelSize * 0.8;
        DescentRef = kReferencePixelSize * 0.2;
    }
    if (AvgCharWidthRef <= 0)
        AvgCharWidthRef = raw.averageCharWidth();
    UnderlinePosRef = raw.underlinePosition();
    UnderlineSizeRef = raw.lineThickness();
    if (StrikeoutSizeRef <= 0) {
        StrikeoutSizeRef = UnderlineSizeRef;
        StrikeoutPosRef = raw.xHeight() / 2;
    }
}

TGdiCluster TGdiFace::MakeCluster(const QString &grapheme, std::vector<QRawFont> &fonts) const
{
    const QList<uint> codePoints = grapheme.toUcs4();
    // Fonts are opened only when a new cluster needs them: the first face that has every
    // visible character of the cluster draws all of it; with none, the face's own missing-
    // glyph box stands in.
    size_t chosen = 0;
    for (size_t i = 0;; ++i) {
        if (i == fonts.size()) {
            if (i > std::size(kFallbackFamilies))
                break;
            fonts.push_back(LoadRawFont(QString::fromLatin1(kFallbackFamilies[i - 1]), Bold, Italic));
        }
        bool all = true;
        for (uint cp : codePoints)
            if (!IsIgnorable(cp) && !fonts[i].supportsCharacter(cp))
                all = false;
        if (all) {
            chosen = i;
            break;
        }
    }
    const QRawFont &raw = fonts[chosen];
    QList<quint32> glyphs;
    for (uint cp : codePoints) {
        if (IsIgnorable(cp) && !raw.supportsCharacter(cp))
            continue;
        const char32_t one[] = {cp};
        glyphs += raw.glyphIndexesForString(QString::fromUcs4(one, 1));
    }
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    TGdiCluster cluster;
    cluster.FontIndex = static_cast<int>(chosen);
    cluster.Path.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < glyphs.size() && i < advances.size(); ++i) {
        const QPainterPath glyph = raw.pathForGlyph(glyphs[i]);
        if (!glyph.isEmpty())
            cluster.Path.addPath(glyph.translated(cluster.Advance, 0));
        cluster.Glyphs.append(glyphs[i]);
        cluster.GlyphPositions.append(QPointF(cluster.Advance, 0));
        cluster.Advance += advances[i].x();
    }
    return cluster;
}

QRawFont TGdiFace::RawFontForText(int fontIndex, double &oblique, TRawFontRecipe &recipe) const
{
    const QString family = fontIndex <= 0 || fontIndex > static_cast<int>(std::size(kFallbackFamilies))
                               ? Family
                               : QString::fromLatin1(kFallbackFamilies[fontIndex - 1]);
    bool italic = Italic;
    QRawFont raw = LoadRawFont(family, Bold, italic);
    oblique = 0;
    // A family without an italic of its own gives outlines that the font engine has slanted.
    // A text-keeping device would slant such a font its own, different way: it gets the
    // upright font and the outlines' slant as a transform.
    if (italic && raw.style() == QFont::StyleNormal) {
        italic = false;
        raw = LoadRawFont(family, Bold, italic);
        oblique = kEngineObliqueSlant;
    }
    recipe.Key =
        family + (Bold ? QStringLiteral("|b") : QStringLiteral("|")) + (italic ? QStringLiteral("i") : QString());
    recipe.Make = [family, bold = Bold, italic] { return LoadRawFont(family, bold, italic); };
    return raw;
}

std::vector<TGdiFace::TClusterPtr> TGdiFace::Clusters(const QString &text, const QList<int> &bounds)
{
    std::vector<TClusterPtr> result;
    result.reserve(bounds.size());
    std::vector<QRawFont> fonts;
    std::lock_guard lock(FMutex);
    for (qsizetype i = 1; i < bounds.size(); ++i) {
        const QString grapheme = text.mid(bounds[i - 1], bounds[i] - bounds[i - 1]);
        auto it = FCache.find(grapheme);
        if (it == FCache.end()) {
            if (fonts.empty())
                fonts.push_back(LoadRawFont(Family, Bold, Italic));
            if (FCache.size() >= kMaxCachedClusters)
                FCache.clear();
            it = FCache.emplace(grapheme, std::make_shared<const TGdiCluster>(MakeCluster(grapheme, fonts))).first;
        }
        result.push_back(it->second);
    }
    return result;
}

namespace {

std::shared_ptr<TGdiFace> FaceFor(const QString &family, bool bold, bool italic)
{
    static std::mutex mutex;
    static std::unordered_map<QString, std::shared_ptr<TGdiFace>> faces;
    const QString key = family + QChar(0) + QChar(bold ? u'b' : u'r') + QChar(italic ? u'i' : u'u');
    std::lock_guard lock(mutex);
    auto &face = faces[key];
    if (!face)
        face = std::make_shared<TGdiFace>(family, bold, italic);
    return face;
}

} // namespace

QString GdiFaceSubstitute(const QString &faceName)
{
    const QString name = faceName.trimmed();
    if (name.isEmpty())
        return QString::fromLatin1(kDefaultFamily);
    for (const TFaceAlias &alias : kFaceAliases)
        if (name.compare(QString::fromUtf8(alias.windowsName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(alias.family);
    return name;
}

QList<int> GraphemeBoundaries(const QString &text)
{
    QList<int> bounds;
    bounds.reserve(text.size() + 1);
    bool simple = true;
    for (QChar c : text)
        if (!IsSimpleGrapheme(c.unicode())) {
            simple = false;
            break;
        }
    if (simple) {
        for (int i = 0; i <= text.size(); ++i)
            bounds.append(i);
        return bounds;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    bounds.append(0);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        bounds.append(static_cast<int>(at));
    if (bounds.last() != text.size())
        bounds.append(static_cast<int>(text.size()));
    return bounds;
}

TGdiFont::TGdiFont(const LOGFONTW &font) : FLogFont(font)
{
    const bool bold = font.lfWeight >= 600;
    FFace = FaceFor(GdiFaceSubstitute(font.lfFaceName), bold, font.lfItalic != 0);
    const double cellRef = FFace->AscentRef + FFace->DescentRef;
    if (font.lfHeight < 0) {
        // A negative height asks for the em size; the cell follows from the font's proportions.
        FScaleY = -static_cast<double>(font.lfHeight) / kReferencePixelSize;
        // A font far larger than any page (a label file may ask for one) keeps a cell an int
        // holds: the text is then measured as larger than any page, never as a wrapped size.
        FCellHeight = static_cast<int>(std::min(std::nearbyint(cellRef * FScaleY), double(INT_MAX / 2)));
    } else {
        FCellHeight = font.lfHeight > 0 ? font.lfHeight : kDefaultCellHeight;
        FScaleY = FCellHeight / cellRef;
    }
    FAscent = FFace->AscentRef * FScaleY;
    const double width = std::abs(static_cast<double>(font.lfWidth));
    FScaleX = width > 0 && FFace->AvgCharWidthRef > 0 ? width / FFace->AvgCharWidthRef : FScaleY;
}

TGdiFont::~TGdiFont() = default;

QString TGdiFont::FamilyName() const
{
    return FFace->Family;
}

QList<double> TGdiFont::GraphemeAdvances(const QString &text) const
{
    const auto clusters = FFace->Clusters(text, GraphemeBoundaries(text));
    QList<double> advances;
    advances.reserve(static_cast<qsizetype>(clusters.size()));
    for (const auto &cluster : clusters)
        advances.append(cluster->Advance * FScaleX);
    return advances;
}

QSize TGdiFont::TextExtent(const QString &text, int charExtra) const
{
    const QList<int> bounds = GraphemeBoundaries(text);
    const auto clusters = FFace->Clusters(text, bounds);
    double length = 0;
    for (const auto &cluster : clusters)
        length += cluster->Advance;
    const qint64 cx = static_cast<qint64>(std::nearbyint(length * FScaleX)) +
                      static_cast<qint64>(charExtra) * static_cast<qint64>(clusters.size());
    return QSize(static_cast<int>(std::clamp<qint64>(cx, INT_MIN, INT_MAX)), FCellHeight);
}

namespace {

// Printers and PDF files keep text as text (searchable, copyable, sharp at any scale); the
// raster devices and recordings get outlines, which look the same everywhere.
bool KeepsText(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    if (device && device->devType() == QInternal::Printer)
        return true;
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

} // namespace

void TGdiFont::DrawText(QPainter &painter, QPointF origin, const QString &text, int charExtra, const QColor &color,
                        bool opaque, const QColor &background) const
{
    const auto clusters = FFace->Clusters(text, GraphemeBoundaries(text));
    const QSize extent = TextExtent(text, charExtra);
    const double slant = FFace->SyntheticItalic ? kSyntheticItalicSlant : 0.0;
    const bool asText = KeepsText(painter);

    // Where each cluster starts along the line, in pixels.
    std::vector<double> pens;
    pens.reserve(clusters.size());
    double pen = 0;
    for (const auto &cluster : clusters) {
        pens.push_back(pen);
        pen += cluster->Advance * FScaleX + charExtra;
    }
    // Reference units → line frame: stretch, slant (y is negative above the baseline, so the
    // top leans forward), and put the baseline at the ascent.
    const QTransform place(FScaleX, 0, -slant * FScaleX, FScaleY, 0, FAscent);

    // One path per glyph cluster: the rasterizer fills many small paths several times faster
    // than one path spanning the whole line.
    std::vector<QPainterPath> ink;
    ink.reserve(clusters.size() + 2);
    if (!asText)
        for (size_t i = 0; i < clusters.size(); ++i)
            if (!clusters[i]->Path.isEmpty())
                ink.push_back((place * QTransform::fromTranslate(pens[i], 0)).map(clusters[i]->Path));
    // GDI draws underline and strike-out across the whole extent, character extra included.
    auto addBar = [&ink, &extent](double top, double size) {
        QPainterPath bar;
        bar.addRect(QRectF(0, top, extent.width(), std::max(1.0, size)).normalized());
        ink.push_back(bar);
    };
    if (FLogFont.lfUnderline)
        addBar(FAscent + FFace->UnderlinePosRef * FScaleY, FFace->UnderlineSizeRef * FScaleY);
    if (FLogFont.lfStrikeOut)
        addBar(FAscent - FFace->StrikeoutPosRef * FScaleY, FFace->StrikeoutSizeRef * FScaleY);

    painter.save();
    painter.translate(origin);
    // Escapement counts counter-clockwise with y up; on a y-down page that is a negative angle.
    painter.rotate(-FLogFont.lfEscapement / 10.0);
    if (opaque) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(0, 0, extent.width(), extent.height()).normalized(), background);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const QPainterPath &path : ink)
        painter.fillPath(path, color);
    if (asText && !clusters.empty()) {
        // The same glyphs at the same places as the outlines: one run per stretch of clusters
        // from one font, positioned in reference units under the placing transform.
        painter.setTransform(place, true);
        painter.setPen(color);
        for (size_t first = 0; first < clusters.size();) {
            const int fontIndex = clusters[first]->FontIndex;
            QList<quint32> glyphs;
            QList<QPointF> positions;
            size_t next = first;
            for (; next < clusters.size() && clusters[next]->FontIndex == fontIndex; ++next) {
                const QPointF start(pens[next] / FScaleX, 0);
                glyphs += clusters[next]->Glyphs;
                for (const QPointF &at : clusters[next]->GlyphPositions)
                    positions.append(start + at);
            }
            if (!glyphs.isEmpty()) {
                double oblique = 0;
                TRawFontRecipe recipe;
                QGlyphRun run;
                run.setRawFont(FFace->RawFontForText(fontIndex, oblique, recipe));
                run.setGlyphIndexes(glyphs);
                run.setPositions(positions);
                // The slant of the outlines leans each glyph about its own origin on the
                // baseline, so it leaves the positions where they are.
                painter.save();
                painter.setTransform(QTransform(1, 0, -oblique, 1, 0, 0), true);
                DrawGlyphRunAnywhere(painter, run, recipe);
                painter.restore();
            }
            first = next;
        }
    }
    painter.restore();
}
