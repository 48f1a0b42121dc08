// The layout rules of text blocks, checked on a canvas whose graphemes all measure the same
// (10 pixels unless set otherwise), with the cell height of the selected font: splitting,
// measuring, reference points and clipping in the four directions.
#include <gtest/gtest.h>

#include "engine/text/GdiFont.h"
#include "engine/text/TextLayout.h"

#include <QMap>
#include <vector>

namespace {

// Measures each grapheme as 10 pixels, or its entry in Widths, plus Extra. The height is the
// selected font's lfHeight. Nothing is drawn: each TextOutClipped call is recorded in Outs, so
// tests can check the reference points and clips.
class TFakeCanvas : public TTextCanvas {
public:
    struct TOut {
        int x, y;
        TPixelRect clip;
        QString text;
    };

    // The count lets a test show that no font was selected for an unknown direction.
    void SelectFont(const LOGFONTW &font) override
    {
        Font = font;
        ++FontsSelected;
    }
    void SetTextCharacterExtra(int extra) override { Extra = extra; }
    QSize GetTextExtent(const QString &text) override
    {
        // The boundaries hold each grapheme's start and the end of the text, so n + 1 bounds give
        // n graphemes. An "e" with a combining accent is one grapheme of 10 pixels.
        const QList<int> bounds = GraphemeBoundaries(text);
        int cx = 0;
        for (qsizetype i = 1; i < bounds.size(); ++i)
            cx += Widths.value(text.mid(bounds[i - 1], bounds[i] - bounds[i - 1]), 10) + Extra;
        return QSize(cx, Font.lfHeight);
    }
    void TextOutClipped(int x, int y, const TPixelRect &clip, const QString &text) override
    {
        Outs.push_back({x, y, clip, text});
    }

    LOGFONTW Font;
    int FontsSelected = 0;
    int Extra = 0;
    QMap<QString, int> Widths; // graphemes that measure other than 10
    std::vector<TOut> Outs;
};

TEST(MakeDirectionLogFont, FillsTheDescriptionForTheDirection)
{
    struct TCase {
        int direction, weight, escapement, expectedWeight;
    };
    // Directions 0 to 3 give escapements of 0, 900, 1800 and -900 tenths of a degree, while 4 and
    // -1 give 0. Weights 400 and 800 are kept; 700, 801 and 0 come out as 400.
    const TCase cases[] = {{0, 400, 0, 400},    {1, 800, 900, 800}, {2, 700, 1800, 400},
                           {3, 801, -900, 400}, {4, 800, 0, 800},   {-1, 0, 0, 400}};
    for (const TCase &c : cases) {
        LOGFONTW font;
        // This is set beforehand to show that lfOrientation is overwritten with 0 rather than left
        // alone.
        font.lfOrientation = 77;
        MakeDirectionLogFont(font, "Arial", 7, 20, c.weight, c.direction, true, false, true);
        EXPECT_EQ(font.lfEscapement, c.escapement) << "direction " << c.direction;
        EXPECT_EQ(font.lfWeight, c.expectedWeight) << "weight " << c.weight;
        EXPECT_EQ(font.lfOrientation, 0);
        EXPECT_EQ(font.lfHeight, 20);
        EXPECT_EQ(font.lfWidth, 7);
        EXPECT_EQ(font.lfItalic, 1);
        EXPECT_EQ(font.lfUnderline, 0);
        EXPECT_EQ(font.lfStrikeOut, 1);
        EXPECT_EQ(font.lfCharSet, 1);
        EXPECT_EQ(font.lfFaceName, "Arial");
    }
}

TEST(MakeDirectionLogFont, CutsTheFaceNameWithoutBreakingACharacter)
{
    LOGFONTW font;
    MakeDirectionLogFont(font, QString(40, u'x'), 0, 10, 400, 0, false, false, false);
    // Face names are cut to 31 UTF-16 units.
    EXPECT_EQ(font.lfFaceName, QString(31, u'x'));
    // 30 units and a surrogate pair: keeping 31 units would leave half a character.
    MakeDirectionLogFont(font, QString(30, u'x') + QString::fromUtf8("\U00020000"), 0, 10, 400, 0, false, false, false);
    EXPECT_EQ(font.lfFaceName, QString(30, u'x'));
}

TEST(SplitLineToWidth, BreaksGreedilyBetweenGraphemes)
{
    const QString pair = QString::fromUtf8("\U00020000");  // one character, two UTF-16 units
    const QString accented = QString::fromUtf8("e\u0301"); // e + combining acute accent
    struct TCase {
        const char *name;
        QString line;
        int maxWidth, spacing;
        QStringList expected;
    };
    // With graphemes of 10, a piece grows while it stays within maxWidth: at 25 "abcde" gives "ab"
    // (20), since "abc" would be 30, while at exactly 30 "abc" fits. A spacing of 3 makes "a" 13
    // and "ab" 26, so each letter stands alone. W at 40 is wider than the limit but still forms a
    // piece by itself.
    const TCase cases[] = {
        {"empty line gives one empty piece", "", 25, 0, {""}},
        {"five characters of 10 to 25", "abcde", 25, 0, {"ab", "cd", "e"}},
        {"strictly wider breaks", "abcdef", 30, 0, {"abc", "def"}},
        {"spacing counts per character", "abcd", 25, 3, {"a", "b", "c", "d"}},
        {"wide character after a piece", "aWb", 25, 0, {"a", "W", "b"}},
        {"wide character first", "Wab", 25, 0, {"W", "ab"}},
        {"zero width: every character alone", "abc", 0, 0, {"a", "b", "c"}},
        {"surrogate pairs stay whole", "a" + pair + "b" + pair, 15, 0, {"a", pair, "b", pair}},
        {"marks stay with their base", accented + accented + accented, 25, 0, {accented + accented, accented}},
    };
    for (const TCase &c : cases) {
        TFakeCanvas canvas;
        canvas.Font.lfHeight = 20;
        canvas.Widths["W"] = 40;
        // The list starts with "kept" to show that pieces are appended, and the return value
        // counts only the pieces added.
        QStringList out{"kept"};
        const int count = SplitLineToWidth(c.line, c.maxWidth, canvas, c.spacing, out);
        EXPECT_EQ(count, c.expected.size()) << c.name;
        EXPECT_EQ(out, QStringList{"kept"} + c.expected) << c.name;
    }
}

TEST(SplitLinesToWidth, SplitsEveryLineInOrderAndCountsAllPieces)
{
    TFakeCanvas canvas;
    QStringList out;
    // The three lines give 3 + 1 + 2 pieces. The empty line still yields one empty piece, so it
    // keeps its place.
    EXPECT_EQ(SplitLinesToWidth({"abcde", "", "xyz"}, 25, canvas, 0, out), 6);
    EXPECT_EQ(out, (QStringList{"ab", "cd", "e", "", "xy", "z"}));
}

// Holds what MeasureTextBlock writes back. The sizes start at -1, so a value that is never written
// shows.
struct TMeasured {
    QStringList laidOut;
    TPixelRect box;
    int neededWidth = -1, neededHeight = -1;
};

TMeasured Measure(TFakeCanvas &canvas, const QStringList &lines, TPixelRect box, int direction, bool autoWidth,
                  bool autoHeight, bool wordWrap, int fontHeight = 20, int lineSpacing = 0, int charSpacing = 0)
{
    TMeasured m;
    // The list is filled beforehand so that a call that failed to replace it would show "stale".
    m.laidOut = {"stale"};
    MeasureTextBlock(canvas, lines, box, "Face", 0, fontHeight, 400, direction, false, false, false, charSpacing,
                     lineSpacing, autoWidth, autoHeight, wordWrap, m.laidOut, m.box, m.neededWidth, m.neededHeight);
    return m;
}

TEST(MeasureTextBlock, AutoWidthNeverSplits)
{
    for (bool wrap : {false, true}) {
        TFakeCanvas canvas;
        // Auto width grows the box from its left edge to the widest line, 10 graphemes of 10 =
        // 100. The height stays 30 because auto height is off.
        const TMeasured m = Measure(canvas, {"abcdefghij", "abc"}, {0, 0, 30, 30}, 0, true, false, wrap);
        EXPECT_EQ(m.laidOut, (QStringList{"abcdefghij", "abc"}));
        EXPECT_EQ(m.box, (TPixelRect{0, 0, 100, 30}));
        EXPECT_EQ(m.neededWidth, 100);
    }
}

TEST(MeasureTextBlock, QuarterTurnedTextSplitsToTheBoxHeight)
{
    TFakeCanvas canvas;
    // Direction 1 runs text along the page's height, so wrapping uses the box height of 40, which
    // fits four graphemes per line. The escapement shows that the direction font was selected.
    const TMeasured m = Measure(canvas, {"abcdefgh"}, {0, 0, 100, 40}, 1, false, false, true);
    EXPECT_EQ(m.laidOut, (QStringList{"abcd", "efgh"}));
    EXPECT_EQ(m.box, (TPixelRect{0, 0, 100, 40}));
    EXPECT_EQ(m.neededHeight, 40); // the longest laid-out line, along the page's height
    EXPECT_EQ(m.neededWidth, 40);  // two lines of 20 across
    EXPECT_EQ(canvas.Font.lfEscapement, 900);
}

TEST(MeasureTextBlock, BlockIsLinesPlusSpacingBetweenThem)
{
    TFakeCanvas canvas;
    // Two cells of 20 with one spacing of 3 between them give 43. The widest line, "ab", is 20.
    const TMeasured m = Measure(canvas, {"ab", "c"}, {0, 0, 100, 100}, 0, false, true, false, 20, 3);
    EXPECT_EQ(m.box, (TPixelRect{0, 0, 100, 43}));
    EXPECT_EQ(m.neededHeight, 43);
    EXPECT_EQ(m.neededWidth, 20);
}

TEST(MeasureTextBlock, ResultKeepsTheCornerWhereTheFirstLineStarts)
{
    // Lines of 30 and 20 pixels, cells of 20, spacing 5: a block 45 thick.
    struct TCase {
        int direction;
        TPixelRect box;
        int neededWidth, neededHeight;
    };
    // The box keeps the corner where the first line starts and grows from it: top-left for 0,
    // bottom-left for 1, bottom-right for 2 and top-right for 3. For direction 1 the 45-thick
    // block runs right from x = 100 and the 30-long line runs up from y = 400, giving (100, 370,
    // 145, 400).
    const TCase cases[] = {
        {0, {100, 200, 130, 245}, 30, 45},
        {1, {100, 370, 145, 400}, 45, 30},
        {2, {270, 355, 300, 400}, 30, 45},
        {3, {255, 200, 300, 230}, 45, 30},
    };
    for (const TCase &c : cases) {
        TFakeCanvas canvas;
        const TMeasured m = Measure(canvas, {"abc", "de"}, {100, 200, 300, 400}, c.direction, true, true, true, 20, 5);
        EXPECT_EQ(m.box, c.box) << "direction " << c.direction;
        EXPECT_EQ(m.neededWidth, c.neededWidth) << "direction " << c.direction;
        EXPECT_EQ(m.neededHeight, c.neededHeight) << "direction " << c.direction;
    }
}

TEST(MeasureTextBlock, NeededSizeIsThatOfTheLaidOutLines)
{
    TFakeCanvas canvas;
    // Wrapped to 25 the widest piece is 20; without wrapping the box is too small for 60.
    EXPECT_EQ(Measure(canvas, {"abcdef"}, {0, 0, 25, 10}, 0, false, false, true).neededWidth, 20);
    // Without wrapping or auto size the box stays as given, but the needed width still reports the
    // full 60-pixel line.
    const TMeasured unwrapped = Measure(canvas, {"abcdef"}, {0, 0, 25, 10}, 2, false, false, false);
    EXPECT_EQ(unwrapped.neededWidth, 60);
    EXPECT_EQ(unwrapped.box, (TPixelRect{0, 0, 25, 10}));
    // Character spacing is part of every extent.
    EXPECT_EQ(Measure(canvas, {"abcdef"}, {0, 0, 25, 10}, 0, true, true, false, 20, 0, 2).neededWidth, 72);
}

TEST(MeasureTextBlock, EmptyBlockNeverTurnsTheBoxInsideOut)
{
    TFakeCanvas canvas;
    const TMeasured none = Measure(canvas, {}, {0, 0, 50, 50}, 0, true, true, true, 20, 7);
    // With no lines there is no cell and no spacing, so the box shrinks to zero size at its
    // top-left corner and the needed height is 0, not the spacing of 7.
    EXPECT_EQ(none.box, (TPixelRect{0, 0, 0, 0}));
    EXPECT_EQ(none.neededHeight, 0);
    // An empty line is a line: it has a cell.
    const TMeasured emptyLine = Measure(canvas, {""}, {0, 0, 50, 50}, 3, true, true, true, 20, 7);
    // In direction 3 the cell of 20 lies across the width, measured back from the right edge at
    // 50. The empty line has length 0, measured down from the top.
    EXPECT_EQ(emptyLine.box, (TPixelRect{30, 0, 50, 0}));
    EXPECT_EQ(emptyLine.laidOut, QStringList{""});
}

TEST(MeasureTextBlock, UnknownDirectionMeasuresNothing)
{
    TFakeCanvas canvas;
    // Direction 4 is outside 0 to 3, so the lines come back empty and the box is returned
    // unchanged.
    const TMeasured m = Measure(canvas, {"abc"}, {1, 2, 3, 4}, 4, true, true, true);
    EXPECT_TRUE(m.laidOut.isEmpty());
    EXPECT_EQ(m.box, (TPixelRect{1, 2, 3, 4}));
    EXPECT_EQ(m.neededWidth, 0);
    EXPECT_EQ(m.neededHeight, 0);
}

// Draws through a fresh fake canvas and returns what it recorded. The defaults give cells of 12
// with a spacing of 3.
std::vector<TFakeCanvas::TOut> Draw(const QStringList &lines, TPixelRect box, int direction, int hAlign, int vAlign,
                                    int fontHeight = 12, int lineSpacing = 3, bool italic = false)
{
    TFakeCanvas canvas;
    DrawTextBlock(canvas, lines, box, "Face", 0, fontHeight, 400, direction, italic, false, false, 0, lineSpacing, 0, 0,
                  hAlign, vAlign);
    return canvas.Outs;
}

// Every direction with every pair of alignments: lines of 30 and 20 pixels with cells of 12
// and spacing 3 (a pitch of 15) in a box 101 wide and 51 high at (10, 20), so that centring
// meets halves in both directions and must round them to even.
TEST(DrawTextBlock, ReferencePointsForEveryDirectionAndAlignment)
{
    struct TLines {
        int first, second;
    };
    struct TCase {
        int direction;
        bool alongIsX;
        TLines along[3];  // by horizontal alignment: start, centre, end
        TLines across[3]; // by vertical alignment: top, centre, bottom
    };
    // For direction 0, centred: the 30-pixel line in a width of 101 starts at 10 + 35.5, rounded
    // to even (36), giving 46, and the 20-pixel line at 10 + 40.5, giving 50. Across, the block
    // counts as two pitches of 15, that is 30, so its top is 20 + 10.5. The lines sit at 30.5 and
    // 45.5, rounded to 30 and 46.
    const TCase cases[] = {
        {0, true, {{10, 10}, {46, 50}, {81, 91}}, {{20, 35}, {30, 46}, {41, 56}}},
        {1, false, {{71, 71}, {60, 56}, {50, 40}}, {{10, 25}, {46, 60}, {81, 96}}},
        {2, true, {{111, 111}, {76, 70}, {40, 30}}, {{71, 56}, {61, 45}, {50, 35}}},
        {3, false, {{20, 20}, {30, 36}, {41, 51}}, {{111, 96}, {75, 61}, {40, 25}}},
    };
    const TPixelRect box{10, 20, 111, 71};
    for (const TCase &c : cases)
        for (int h = 0; h < 3; ++h)
            for (int v = 0; v < 3; ++v) {
                const auto outs = Draw({"abc", "de"}, box, c.direction, h, v);
                ASSERT_EQ(outs.size(), 2u);
                const int along[] = {c.along[h].first, c.along[h].second};
                const int across[] = {c.across[v].first, c.across[v].second};
                for (int i = 0; i < 2; ++i) {
                    const QPoint expected = c.alongIsX ? QPoint(along[i], across[i]) : QPoint(across[i], along[i]);
                    EXPECT_EQ(QPoint(outs[i].x, outs[i].y), expected)
                        << "direction " << c.direction << " align " << h << "/" << v << " line " << i;
                    // The clip is the box itself, whatever the alignment, because the font is not
                    // italic.
                    EXPECT_EQ(outs[i].clip, box);
                }
            }
}

TEST(DrawTextBlock, BottomAlignmentLeavesOneLineSpacingBelow)
{
    // With a height of 20 and spacing of 3 the pitch is 23. The two lines take 46, including the
    // spacing after the last, so the first starts at 100 - 46 = 54 and the second at 77.
    const auto outs = Draw({"ab", "cd"}, {0, 0, 100, 100}, 0, 0, 2, 20, 3);
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0].y, 54);
    EXPECT_EQ(outs[1].y, 77);
}

TEST(DrawTextBlock, UpsideDownTextStartsAtTheRightEdge)
{
    const auto outs = Draw({"abc"}, {10, 20, 110, 70}, 2, 0, 0);
    ASSERT_EQ(outs.size(), 1u);
    // Direction 2 starts from the box's right and bottom edges, 110 and 70.
    EXPECT_EQ(outs[0].x, 110);
    EXPECT_EQ(outs[0].y, 70);
}

TEST(DrawTextBlock, UnknownAlignmentCodesCountAsStart)
{
    // A horizontal code of 7 and a vertical code of -1 give the same points as 0 and 0.
    const auto odd = Draw({"abc", "de"}, {10, 20, 111, 71}, 3, 7, -1);
    const auto start = Draw({"abc", "de"}, {10, 20, 111, 71}, 3, 0, 0);
    ASSERT_EQ(odd.size(), start.size());
    for (size_t i = 0; i < odd.size(); ++i)
        EXPECT_EQ(QPoint(odd[i].x, odd[i].y), QPoint(start[i].x, start[i].y));
}

TEST(DrawTextBlock, ItalicClipIsLongerAtTheEndOfTheLines)
{
    // A font height of 21 gives 10 more pixels (half of it, truncated).
    const TPixelRect box{10, 20, 110, 70};
    // The extra 10 is added at the end of the lines: to the right for 0, the top for 1, the left
    // for 2 and the bottom for 3.
    const TPixelRect expected[] = {{10, 20, 120, 70}, {10, 10, 110, 70}, {0, 20, 110, 70}, {10, 20, 110, 80}};
    for (int direction = 0; direction < 4; ++direction) {
        const auto italic = Draw({"abc"}, box, direction, 0, 0, 21, 0, true);
        ASSERT_EQ(italic.size(), 1u);
        EXPECT_EQ(italic[0].clip, expected[direction]) << "direction " << direction;
        const auto upright = Draw({"abc"}, box, direction, 0, 0, 21, 0, false);
        EXPECT_EQ(upright[0].clip, box) << "direction " << direction;
    }
}

TEST(DrawTextBlock, SelectsTheDirectionFontAndDrawsNothingForUnknownDirections)
{
    TFakeCanvas canvas;
    // After the face come width 5, height 30, weight 800 and direction 3. Then come italic false,
    // underline true and strike-out false, and a character spacing of 4, which reaches the canvas
    // through SetTextCharacterExtra.
    DrawTextBlock(canvas, {"abc"}, {0, 0, 100, 100}, "宋体", 5, 30, 800, 3, false, true, false, 4, 0, 0, 0, 0, 0);
    EXPECT_EQ(canvas.Font.lfEscapement, -900);
    EXPECT_EQ(canvas.Font.lfFaceName, "宋体");
    EXPECT_EQ(canvas.Font.lfWeight, 800);
    EXPECT_EQ(canvas.Font.lfUnderline, 1);
    EXPECT_EQ(canvas.Extra, 4);

    TFakeCanvas other;
    // Direction 5 draws nothing and selects no font.
    DrawTextBlock(other, {"abc"}, {0, 0, 100, 100}, "Face", 0, 30, 400, 5, false, false, false, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(other.Outs.empty());
    EXPECT_EQ(other.FontsSelected, 0);
}

} // namespace
