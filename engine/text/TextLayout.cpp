/*
 * Lays out blocks of text lines for the four quarter-turn directions on a TTextCanvas.
 * MakeDirectionLogFont builds the logical font. MeasureTextBlock and DrawTextBlock select that
 * font and the character extra, then call the Dir routines, which rely on that canvas state.
 * Measuring splits lines at grapheme boundaries and sizes the block along and across its lines.
 * Drawing places each line's reference point by alignment, works in qint64 and clamps the results
 * back to int.
 */
#include "engine/text/TextLayout.h"

#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kMaxFaceNameLength = 31; // LF_FACESIZE less the terminating zero

// Saturates a 64-bit edge to the int range instead of wrapping; for example, a Left of INT_MAX - 5
// plus a width of 10 gives INT_MAX.
int Clamp(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// In the default rounding mode ties go to even, so 2.5 gives 2 and 3.5 gives 4; the value is
// clamped before the cast because an out-of-range double cannot be converted to int.
int RoundHalfEvenInt(double value)
{
    return static_cast<int>(std::clamp<double>(std::nearbyint(value), INT_MIN, INT_MAX));
}

// Uses the canvas's current font and character extra; an empty list gives 0.
int WidestExtent(TTextCanvas &canvas, const QStringList &lines)
{
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, canvas.GetTextExtent(line).width());
    return widest;
}

// n lines of the given height with the spacing between them; never negative, so an empty
// block or a large negative spacing cannot turn a box inside out.
int BlockThickness(qsizetype n, int lineHeight, int lineSpacing)
{
    // For example, 3 lines of height 20 with spacing 5 give 3 × 25 − 5 = 70; no lines with spacing
    // 5 give −5, which is raised to 0.
    const qint64 block = static_cast<qint64>(n) * (static_cast<qint64>(lineSpacing) + lineHeight) - lineSpacing;
    return Clamp(std::max<qint64>(0, block));
}

// Alignment codes outside 0 to 2 count as 0.
int NormaliseAlign(int align)
{
    return align >= 0 && align <= 2 ? align : 0;
}

} // namespace

void MakeDirectionLogFont(LOGFONTW &font, const QString &faceName, int width, int height, int weight, int direction,
                          bool italic, bool underline, bool strikeOut)
{
    // Indexed by the direction code; the range test on the next use keeps other codes from reading
    // outside it.
    static constexpr int kEscapements[] = {0, 900, 1800, -900};
    font = LOGFONTW{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = direction >= 0 && direction <= 3 ? kEscapements[direction] : 0;
    font.lfOrientation = 0;
    // Any weight but exactly 800 becomes 400, so 700 is drawn as 400.
    font.lfWeight = weight == 800 ? 800 : 400;
    font.lfItalic = italic ? 1 : 0;
    font.lfUnderline = underline ? 1 : 0;
    font.lfStrikeOut = strikeOut ? 1 : 0;
    font.lfCharSet = 1;
    QString face = faceName.left(kMaxFaceNameLength);
    // A high surrogate as the last kept unit would be half a pair, so it is dropped, leaving 30
    // units.
    if (!face.isEmpty() && face.back().isHighSurrogate())
        face.chop(1);
    font.lfFaceName = face;
}

int SplitLineToWidth(const QString &line, int maxWidth, TTextCanvas &canvas, int charSpacing, QStringList &out)
{
    // An empty line still yields one piece, so blank lines keep their place in the block.
    if (line.isEmpty()) {
        out.append(QString());
        return 1;
    }
    // Widths depend on the character extra; it stays set on the canvas after the split.
    canvas.SetTextCharacterExtra(charSpacing);
    const QList<int> bounds = GraphemeBoundaries(line);
    int count = 0;
    int start = 0;    // where the current piece starts
    int previous = 0; // end of the piece before its latest grapheme
    // Each boundary after the first ends a candidate piece running from start. For example, with
    // width 10 and graphemes 4 wide, "abcd": "abc" measures 12, so "ab" is emitted and "cd"
    // remains.
    for (qsizetype i = 1; i < bounds.size(); ++i) {
        const int end = bounds[i];
        if (canvas.GetTextExtent(line.mid(start, end - start)).width() > maxWidth) {
            // previous equal to start means the piece holds only this grapheme, so it is emitted
            // alone even though it is too wide.
            if (previous == start) {
                // A single grapheme wider than the width stands alone.
                out.append(line.mid(start, end - start));
                start = end;
            } else {
                out.append(line.mid(start, previous - start));
                start = previous;
            }
            ++count;
        }
        previous = end;
    }
    // The rest of the line that fitted is emitted here; if the last grapheme was emitted alone,
    // nothing is left.
    if (start < line.size()) {
        out.append(line.mid(start));
        ++count;
    }
    return count;
}

int SplitLinesToWidth(const QStringList &lines, int maxWidth, TTextCanvas &canvas, int charSpacing, QStringList &out)
{
    int count = 0;
    for (const QString &line : lines)
        count += SplitLineToWidth(line, maxWidth, canvas, charSpacing, out);
    return count;
}

bool MeasureTextBlockDir(TTextCanvas &canvas, int direction, const QStringList &lines, int W, int H, int charSpacing,
                         int lineSpacing, bool autoWidth, bool autoHeight, bool wordWrap, QStringList &laidOut,
                         TTextBlockSize &size)
{
    if (direction < 0 || direction > 3)
        return false;
    // Directions 0 and 2 run the lines along the page's width, 1 and 3 along its height; the
    // rules are the same in the text's own frame.
    const bool across = direction == 1 || direction == 3;
    // For example, direction 1 in a box with W 100 and H 30 gives along 30 and thick 100.
    const int along = across ? H : W;
    const int thick = across ? W : H;
    int resultAlong = along;
    QStringList result;
    // AutoWidth keeps the lines unsplit even with WordWrap on, and sizes the block to the widest
    // line.
    if (autoWidth) {
        result = lines;
        resultAlong = WidestExtent(canvas, result);
    } else if (wordWrap) {
        SplitLinesToWidth(lines, along, canvas, charSpacing, result);
    } else {
        result = lines;
    }
    const int neededAlong = autoWidth ? resultAlong : WidestExtent(canvas, result);
    // One cell height, taken from "A", serves every line of the block.
    const int lineHeight = canvas.GetTextExtent(QStringLiteral("A")).height();
    const int block = BlockThickness(result.size(), lineHeight, lineSpacing);
    const int resultThick = autoHeight ? block : thick;

    // Maps the text-frame sizes back onto the page axes.
    size.ResultWidth = across ? resultThick : resultAlong;
    size.ResultHeight = across ? resultAlong : resultThick;
    size.NeededWidth = across ? block : neededAlong;
    size.NeededHeight = across ? neededAlong : block;
    laidOut = result;
    return true;
}

void MeasureTextBlock(TTextCanvas &workCanvas, const QStringList &lines, const TPixelRect &box, const QString &faceName,
                      int fontWidth, int fontHeight, int weight, int direction, bool italic, bool underline,
                      bool strikeOut, int charSpacing, int lineSpacing, bool autoWidth, bool autoHeight, bool wordWrap,
                      QStringList &laidOut, TPixelRect &resultBox, int &neededWidth, int &neededHeight)
{
    LOGFONTW font;
    MakeDirectionLogFont(font, faceName, fontWidth, fontHeight, weight, direction, italic, underline, strikeOut);
    workCanvas.SelectFont(font);
    workCanvas.SetTextCharacterExtra(charSpacing);
    TTextBlockSize size;
    if (!MeasureTextBlockDir(workCanvas, direction, lines, box.Width(), box.Height(), charSpacing, lineSpacing,
                             autoWidth, autoHeight, wordWrap, laidOut, size)) {
        laidOut.clear();
        resultBox = box;
        neededWidth = 0;
        neededHeight = 0;
        return;
    }
    // The result keeps the corner of the box where the first line starts.
    const int w = size.ResultWidth;
    const int h = size.ResultHeight;
    switch (direction) {
    case 0:
        resultBox = {box.Left, box.Top, Clamp(qint64(box.Left) + w), Clamp(qint64(box.Top) + h)};
        break;
    case 1:
        resultBox = {box.Left, Clamp(qint64(box.Bottom) - h), Clamp(qint64(box.Left) + w), box.Bottom};
        break;
    case 2:
        resultBox = {Clamp(qint64(box.Right) - w), Clamp(qint64(box.Bottom) - h), box.Right, box.Bottom};
        break;
    default:
        resultBox = {Clamp(qint64(box.Right) - w), box.Top, box.Right, Clamp(qint64(box.Top) + h)};
        break;
    }
    neededWidth = size.NeededWidth;
    neededHeight = size.NeededHeight;
}

void MeasureTextBlock(const QStringList &lines, const TPixelRect &box, const QString &faceName, int fontWidth,
                      int fontHeight, int weight, int direction, bool italic, bool underline, bool strikeOut,
                      int charSpacing, int lineSpacing, bool autoWidth, bool autoHeight, bool wordWrap,
                      QStringList &laidOut, TPixelRect &resultBox, int &neededWidth, int &neededHeight)
{
    // Without a painter the canvas only measures.
    TPainterTextCanvas work;
    MeasureTextBlock(work, lines, box, faceName, fontWidth, fontHeight, weight, direction, italic, underline, strikeOut,
                     charSpacing, lineSpacing, autoWidth, autoHeight, wordWrap, laidOut, resultBox, neededWidth,
                     neededHeight);
}

void DrawTextBlockDir(TTextCanvas &canvas, int direction, const QStringList &lines, const TPixelRect &box,
                      const TPixelRect &clip, int lineSpacing, int hAlign, int vAlign)
{
    if (direction < 0 || direction > 3)
        return;
    hAlign = NormaliseAlign(hAlign);
    vAlign = NormaliseAlign(vAlign);
    // 64-bit, so edge sums and s × n cannot overflow before Clamp.
    const qint64 L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    const qint64 W = R - L, H = B - T;
    const qint64 n = lines.size();
    for (qint64 i = 0; i < n; ++i) {
        const QString &line = lines[static_cast<qsizetype>(i)];
        const QSize extent = canvas.GetTextExtent(line);
        const qint64 cx = extent.width();
        // The line pitch uses this line's own cell height.
        const qint64 s = static_cast<qint64>(lineSpacing) + extent.height();
        // Centring and bottom alignment use n × s, one line spacing more than the block's
        // measured thickness; files laid out with it rely on where that puts the lines.
        qint64 x = 0;
        qint64 y = 0;
        switch (direction) {
        case 0: {
            const qint64 alongs[] = {L, RoundHalfEvenInt((W - cx) / 2.0 + L), L + W - cx};
            const qint64 acrosses[] = {T + s * i, T + RoundHalfEvenInt((H - s * n) / 2.0 + s * i), T + H + s * (i - n)};
            x = alongs[hAlign];
            y = acrosses[vAlign];
            break;
        }
        case 1: {
            // Lines read upwards, so they start at the bottom edge; the end alignment puts the
            // line's end at T, since B + cx − H = T + cx.
            const qint64 alongs[] = {B, RoundHalfEvenInt(B - (H - cx) / 2.0), B + cx - H};
            const qint64 acrosses[] = {L + s * i, L + RoundHalfEvenInt((W - s * n) / 2.0 + s * i), L + W + s * (i - n)};
            y = alongs[hAlign];
            x = acrosses[vAlign];
            break;
        }
        case 2: {
            // Upside down: the start is at the right edge and lines stack upwards from the bottom.
            const qint64 alongs[] = {R, RoundHalfEvenInt(R - (W - cx) / 2.0), R + cx - W};
            const qint64 acrosses[] = {B - s * i, B - RoundHalfEvenInt((H - s * n) / 2.0 + s * i),
                                       B - (H + s * (i - n))};
            x = alongs[hAlign];
            y = acrosses[vAlign];
            break;
        }
        default: {
            // Reading downwards: the start is at the top edge and lines stack leftwards from the
            // right edge.
            const qint64 alongs[] = {T, RoundHalfEvenInt((H - cx) / 2.0 + T), H + T - cx};
            const qint64 acrosses[] = {R - s * i, R - RoundHalfEvenInt((W - s * n) / 2.0 + s * i),
                                       R - (W + s * (i - n))};
            y = alongs[hAlign];
            x = acrosses[vAlign];
            break;
        }
        }
        // The reference point may lie outside the box; the clip limits what shows.
        canvas.TextOutClipped(Clamp(x), Clamp(y), clip, line);
    }
}

void DrawTextBlock(TTextCanvas &canvas, const QStringList &lines, const TPixelRect &box, const QString &faceName,
                   int fontWidth, int fontHeight, int weight, int direction, bool italic, bool underline,
                   bool strikeOut, int charSpacing, int lineSpacing, int neededWidth, int neededHeight, int hAlign,
                   int vAlign)
{
    // The needed sizes play no part in drawing.
    Q_UNUSED(neededWidth);
    Q_UNUSED(neededHeight);
    if (direction < 0 || direction > 3)
        return;
    LOGFONTW font;
    MakeDirectionLogFont(font, faceName, fontWidth, fontHeight, weight, direction, italic, underline, strikeOut);
    canvas.SelectFont(font);
    canvas.SetTextCharacterExtra(charSpacing);
    // Italic glyphs lean past the end of their cells; the clip leaves them half a font height
    // of room at the end of the lines.
    TPixelRect clip = box;
    // The extension goes where the lines end in each direction: right for 0, up for 1, left for 2,
    // down for 3. For example, a font height of 20 gives 10 pixels.
    if (italic) {
        const int more = fontHeight / 2;
        switch (direction) {
        case 0:
            clip.Right = Clamp(qint64(clip.Right) + more);
            break;
        case 1:
            clip.Top = Clamp(qint64(clip.Top) - more);
            break;
        case 2:
            clip.Left = Clamp(qint64(clip.Left) - more);
            break;
        default:
            clip.Bottom = Clamp(qint64(clip.Bottom) + more);
            break;
        }
    }
    DrawTextBlockDir(canvas, direction, lines, box, clip, lineSpacing, hAlign, vAlign);
}
