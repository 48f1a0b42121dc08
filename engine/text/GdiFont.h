#pragma once
// Fonts with the meaning Windows GDI gives them, on top of Qt's font files.
//
// Label files size their texts the way GDI does, and these numbers mean something else in
// Qt, so everything that measures or draws label text goes through TGdiFont:
// - the height is the font's cell height (the font's own Windows ascent plus descent), not
//   the em size that QFont::setPixelSize sets; a negative height is the em size itself;
// - the width is the average character width (OS/2 xAvgCharWidth); 0 keeps the font's own
//   proportions; the glyphs are stretched horizontally to reach it;
// - the character extra is added after every character (grapheme), the last one included;
// - no kerning and no hinting;
// - the escapement turns the baseline, in tenths of a degree counter-clockwise.
// All glyph metrics come from one fixed reference size and are scaled linearly, so a text
// measures the same on the screen, on a printer and in a QImage, whatever their resolution.
//
// Face names are mapped in code (GdiFaceSubstitute) to the free fonts Debian installs, so the
// mapping works without any fontconfig configuration. A character the face lacks is taken
// from a fixed fallback list, as GDI's font linking does.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;

// A Windows logical font: only the fields the label engine sets.
struct LOGFONTW {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 400;
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 1;
    QString lfFaceName;
    bool operator==(const LOGFONTW &) const = default;
};

// The installed family that stands in for a Windows face name ("微软雅黑" → "Noto Sans CJK
// SC", "宋体" → "Noto Serif CJK SC", "Arial" → "Liberation Sans", ...), compared without
// regard to case; an empty name gives the program's default face; other names are returned
// as they are and left to the font matcher (an unknown one becomes the platform's default).
QString GdiFaceSubstitute(const QString &faceName);

// Offsets of the grapheme boundaries of a text, 0 and the text's length included. Lines are
// only ever broken at these, so a surrogate pair or a base with its marks stays whole.
QList<int> GraphemeBoundaries(const QString &text);

class TGdiFace;

class TGdiFont {
public:
    explicit TGdiFont(const LOGFONTW &font);
    ~TGdiFont();
    TGdiFont(const TGdiFont &) = delete;
    TGdiFont &operator=(const TGdiFont &) = delete;

    const LOGFONTW &LogFont() const { return FLogFont; }
    // The family actually used (after substitution and matching).
    QString FamilyName() const;
    // The cell height in pixels: the cy of every extent.
    int CellHeight() const { return FCellHeight; }
    // Distance from the cell's top to the baseline, in pixels.
    double Ascent() const { return FAscent; }

    // Length of the text along its baseline, rounded to whole pixels (halves to even), plus
    // charExtra for every grapheme; cy is the cell height.
    QSize TextExtent(const QString &text, int charExtra) const;
    // Exact (unrounded) advance of each grapheme without character extra, in pixels.
    QList<double> GraphemeAdvances(const QString &text) const;

    // Draws the text with the top-left corner of its first cell at `origin`, its baseline
    // turned by the escapement. With `opaque` the cells (extent × cell height) are filled with
    // `background` first, as GDI does in its opaque background mode. The painter's clip and
    // transform apply; its own state is left as it was. On a device that keeps text (a
    // printer, a PDF file) the glyphs go out as text in the same places, so the words can be
    // searched and copied; everywhere else they are filled outlines.
    void DrawText(QPainter &painter, QPointF origin, const QString &text, int charExtra, const QColor &color,
                  bool opaque, const QColor &background = Qt::white) const;

private:
    LOGFONTW FLogFont;
    std::shared_ptr<TGdiFace> FFace;
    int FCellHeight = 0;
    double FAscent = 0;
    double FScaleX = 0; // pixels per reference-size unit along the baseline
    double FScaleY = 0; // pixels per reference-size unit across it
};
