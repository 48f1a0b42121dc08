#pragma once
// Blocks of text lines in four directions: the font description for a direction, the
// splitting of lines to a width, the measuring of a block in a box and its drawing with
// alignment, spacing and clipping. The text item and the human-readable line of the linear
// barcode lay out all their text here.
//
// Lengths are whole pixels of the target canvas. Directions are quarter-turn codes (see
// QuarterTurn.h): 0 upright, 1 reading upwards, 2 upside down, 3 reading downwards. Box widths
// and heights are always the page's; for directions 1 and 3 a line runs along the page's
// vertical axis. Alignments are meant in the text's own frame and turn with it: horizontal
// 0 start of the line, 1 centre, 2 end; vertical 0 first line at the text's top, 1 centre,
// 2 bottom; any other code counts as 0.
#include "engine/foundation/QuarterTurn.h"
#include "engine/text/GdiFont.h"
#include "engine/text/TextCanvas.h"

#include <QString>
#include <QStringList>

// Escapement 0, 900, 1800 or -900 tenths of a degree for directions 0 to 3 (0 for any other
// code); weight 800 only for exactly 800, else 400; character set 1; the face name cut to at
// most 31 UTF-16 units (never inside a surrogate pair).
void MakeDirectionLogFont(LOGFONTW &font, const QString &faceName, int width, int height, int weight, int direction,
                          bool italic, bool underline, bool strikeOut);

// Appends the pieces of `line` that fit `maxWidth` on the canvas's current font with the
// given character spacing, breaking between any two graphemes (no search for blanks); a
// grapheme wider than the width stands alone; an empty line gives one empty piece. Returns
// how many pieces it appended.
int SplitLineToWidth(const QString &line, int maxWidth, TTextCanvas &canvas, int charSpacing, QStringList &out);
// SplitLineToWidth over every line in order; returns the total count.
int SplitLinesToWidth(const QStringList &lines, int maxWidth, TTextCanvas &canvas, int charSpacing, QStringList &out);

// Measures a block for its direction. `laidOut` is replaced by the lines as they will be drawn
// (split to the box when WordWrap is on and AutoWidth off). `resultBox` keeps the corner of
// `box` where the first line starts (direction 0 left-top, 1 left-bottom, 2 right-bottom,
// 3 right-top); AutoWidth sizes it along the lines, AutoHeight across them. `neededWidth` and
// `neededHeight` are the page sizes the laid-out block takes. A direction other than 0 to 3
// measures nothing: no lines, the box unchanged, nothing needed.
void MeasureTextBlock(TTextCanvas &workCanvas, const QStringList &lines, const TPixelRect &box, const QString &faceName,
                      int fontWidth, int fontHeight, int weight, int direction, bool italic, bool underline,
                      bool strikeOut, int charSpacing, int lineSpacing, bool autoWidth, bool autoHeight, bool wordWrap,
                      QStringList &laidOut, TPixelRect &resultBox, int &neededWidth, int &neededHeight);
// The same on a work canvas of the real fonts (measuring does not depend on the device).
void MeasureTextBlock(const QStringList &lines, const TPixelRect &box, const QString &faceName, int fontWidth,
                      int fontHeight, int weight, int direction, bool italic, bool underline, bool strikeOut,
                      int charSpacing, int lineSpacing, bool autoWidth, bool autoHeight, bool wordWrap,
                      QStringList &laidOut, TPixelRect &resultBox, int &neededWidth, int &neededHeight);

// Draws laid-out lines in the box for the direction: each line at its reference point (the
// start of the line at the top of its cell, in the text's own frame), clipped to the box,
// which is lengthened for italic text by half the font height at the lines' end; the cells
// are painted white behind the glyphs. The needed sizes do not affect the drawing. A
// direction other than 0 to 3 draws nothing.
void DrawTextBlock(TTextCanvas &canvas, const QStringList &lines, const TPixelRect &box, const QString &faceName,
                   int fontWidth, int fontHeight, int weight, int direction, bool italic, bool underline,
                   bool strikeOut, int charSpacing, int lineSpacing, int neededWidth, int neededHeight, int hAlign,
                   int vAlign);

// The direction routines behind the two above, on a canvas whose font and character extra are
// already set. MeasureTextBlockDir works on the box's width W and height H and gives the
// result size; DrawTextBlockDir draws in the box with the given clipping rectangle.
struct TTextBlockSize {
    int ResultWidth = 0;
    int ResultHeight = 0;
    int NeededWidth = 0;
    int NeededHeight = 0;
};
bool MeasureTextBlockDir(TTextCanvas &canvas, int direction, const QStringList &lines, int W, int H, int charSpacing,
                         int lineSpacing, bool autoWidth, bool autoHeight, bool wordWrap, QStringList &laidOut,
                         TTextBlockSize &size);
void DrawTextBlockDir(TTextCanvas &canvas, int direction, const QStringList &lines, const TPixelRect &box,
                      const TPixelRect &clip, int lineSpacing, int hAlign, int vAlign);
