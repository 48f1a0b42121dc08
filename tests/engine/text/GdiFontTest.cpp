// GDI font semantics on the installed fonts: the face names of label files resolve to real
// families, heights are cell heights, widths are average widths, character extra is added per
// character, nothing kerns, and drawing is the same in every direction and on every device.
#include <gtest/gtest.h>

#include "engine/text/GdiFont.h"
#include "engine/text/TextLayout.h"
#include "tests/support/ImageCompareSupport.h"

#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtEndian>
#include <cmath>
#include <future>
#include <vector>

namespace {

LOGFONTW Font(const QString &face, int height, int width = 0, int direction = 0, bool italic = false)
{
    LOGFONTW font;
    MakeDirectionLogFont(font, face, width, height, 400, direction, italic, false, false);
    return font;
}

const QString kSample = QString::fromUtf8("Brindomex 条码 Ag");

using brxtest::InkBox;

TEST(GdiFont, FaceNamesOfLabelFilesResolveToInstalledFamilies)
{
    struct TCase {
        QString face, family;
    };
    const TCase cases[] = {
        {QString::fromUtf8("微软雅黑"), "Noto Sans CJK SC"},
        {QString::fromUtf8("宋体"), "Noto Serif CJK SC"},
        {"Arial", "Liberation Sans"},
        {"ARIAL", "Liberation Sans"},
        {"", "Noto Sans CJK SC"}, // files that name no face get the program's default face
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(GdiFaceSubstitute(c.face), c.family) << c.face.toStdString();
        EXPECT_EQ(TGdiFont(Font(c.face, 20)).FamilyName(), c.family) << c.face.toStdString();
    }
    // An unknown face falls back to what the platform offers, and still measures.
    TGdiFont unknown(Font("No Such Face 123", 20));
    EXPECT_FALSE(unknown.FamilyName().isEmpty());
    EXPECT_GT(unknown.TextExtent("abc", 0).width(), 0);
}

// The height is the cell: the extent's cy is the height asked for, the baseline sits at the
// font's own Windows ascent, and the letters are smaller than an em of that height would be.
TEST(GdiFont, HeightIsTheCellHeight)
{
    for (const char *face : {"微软雅黑", "宋体", "Arial"}) {
        for (int height : {7, 20, 33, 100}) {
            TGdiFont font(Font(QString::fromUtf8(face), height));
            EXPECT_EQ(font.TextExtent("A", 0).height(), height) << face << " " << height;
            EXPECT_EQ(font.TextExtent("", 0).height(), height);
        }
    }
    // Liberation Sans: ascent 1854 and descent 434 of 2048 units, capitals 1409 high; so at a
    // cell of 229 pixels the baseline lies at 185.6 and an "H" is 141 pixels high.
    TGdiFont arial(Font("Arial", 229));
    EXPECT_NEAR(arial.Ascent(), 229.0 * 1854 / 2288, 1e-9);
    QImage image(400, 260, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        arial.DrawText(painter, QPointF(10, 10), "H", 0, Qt::black, true);
    }
    const QRect ink = InkBox(image);
    EXPECT_NEAR(ink.height(), 141, 1.5);
    EXPECT_NEAR(ink.bottom() + 1, 10 + 185.6, 1.0);
}

TEST(GdiFont, NegativeHeightIsTheEmSize)
{
    // An em of 100 pixels in Liberation Sans gives a cell of 100 × 2288 / 2048 = 111.7.
    EXPECT_EQ(TGdiFont(Font("Arial", -100)).CellHeight(), 112);
}

TEST(GdiFont, WidthIsTheAverageCharacterWidth)
{
    // At an em of 2048 pixels Liberation Sans measures in its own design units, where the
    // average character width is 1187: asking for exactly that width changes nothing.
    const QString text = "Label 42, width";
    const int natural = TGdiFont(Font("Arial", -2048)).TextExtent(text, 0).width();
    EXPECT_EQ(TGdiFont(Font("Arial", -2048, 1187)).TextExtent(text, 0).width(), natural);
    // Twice the average width is twice as long, and the height stays.
    for (const char *face : {"微软雅黑", "Arial"}) {
        const TGdiFont narrow(Font(QString::fromUtf8(face), 40, 10));
        const TGdiFont wide(Font(QString::fromUtf8(face), 40, 20));
        const QString sample = QString::fromUtf8("条码 Label 123");
        EXPECT_NEAR(wide.TextExtent(sample, 0).width(), 2.0 * narrow.TextExtent(sample, 0).width(), 1.0) << face;
        EXPECT_EQ(wide.TextExtent(sample, 0).height(), 40);
    }
}

TEST(GdiFont, CharacterExtraIsAddedPerCharacter)
{
    // Four characters, one of them outside the basic plane (two UTF-16 units).
    const QString text = QString::fromUtf8("AB中\U00020000");
    for (const char *face : {"微软雅黑", "Arial"}) {
        const TGdiFont font(Font(QString::fromUtf8(face), 30));
        const int plain = font.TextExtent(text, 0).width();
        for (int extra : {1, 3, -2, 10})
            EXPECT_EQ(font.TextExtent(text, extra).width(), plain + 4 * extra) << face << " extra " << extra;
    }
}

TEST(GdiFont, NothingKerns)
{
    // "AV" kerns in Liberation Sans; GDI's plain text output does not, so the pair is exactly
    // as long as its two letters.
    const TGdiFont font(Font("Arial", -2048));
    const QList<double> pair = font.GraphemeAdvances("AV");
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(pair[0], font.GraphemeAdvances("A").value(0));
    EXPECT_EQ(font.TextExtent("AVAVAV", 0).width(), static_cast<int>(std::nearbyint(3 * (pair[0] + pair[1]))));
    EXPECT_EQ(font.TextExtent("AV", 0).width(), font.TextExtent("A", 0).width() + font.TextExtent("V", 0).width());
}

// Measuring depends on nothing but the font: not on a painter, not on a device's resolution.
TEST(GdiFont, SameTextSameResultOnEveryDevice)
{
    QImage screen(300, 80, QImage::Format_RGB32);
    QImage printer(300, 80, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780); // 96 dpi
    screen.setDotsPerMeterY(3780);
    printer.setDotsPerMeterX(23622); // 600 dpi
    printer.setDotsPerMeterY(23622);
    TPainterTextCanvas measuring;
    measuring.SelectFont(Font(QString::fromUtf8("微软雅黑"), 31, 0, 0, true));
    const QSize extent = measuring.GetTextExtent(kSample);
    for (QImage *image : {&screen, &printer}) {
        image->fill(Qt::white);
        QPainter painter(image);
        TPainterTextCanvas canvas(&painter);
        canvas.SelectFont(Font(QString::fromUtf8("微软雅黑"), 31, 0, 0, true));
        EXPECT_EQ(canvas.GetTextExtent(kSample), extent);
        canvas.TextOutClipped(5, 5, {0, 0, 300, 80}, kSample);
    }
    EXPECT_EQ(screen.convertToFormat(QImage::Format_RGB32), printer.convertToFormat(QImage::Format_RGB32));
}

// The block laid out in direction d inside a turned image, turned back, is the upright block.
QImage RenderBlock(int direction, int W, int H, const QString &face, bool italic)
{
    const bool quarter = direction % 2 == 1;
    QImage image(quarter ? H : W, quarter ? W : H, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPixelRect box{12, 9, W - 20, H - 7};
    RotateRectInArea(box, W, H, direction);
    QPainter painter(&image);
    TPainterTextCanvas canvas(&painter);
    const QStringList lines{kSample, QString::fromUtf8("第二行 2nd line")};
    DrawTextBlock(canvas, lines, box, face, 0, 27, 400, direction, italic, true, false, 2, 4, 0, 0, 1, 1);
    return image;
}

TEST(GdiFont, TurnedBlocksMatchTheUprightBlock)
{
    for (const char *face : {"微软雅黑", "Arial"}) {
        const QImage upright = RenderBlock(0, 320, 90, QString::fromUtf8(face), true);
        ASSERT_TRUE(InkBox(upright).isValid());
        for (int direction = 1; direction <= 3; ++direction) {
            // Turning back: direction 1 was a quarter turn counter-clockwise, so turn clockwise.
            const QImage turned = RenderBlock(direction, 320, 90, QString::fromUtf8(face), true)
                                      .transformed(QTransform().rotate(90.0 * direction))
                                      .convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(turned.size(), upright.size());
            // Within a pixel: every clearly different pixel has a match one pixel away.
            EXPECT_EQ(brxtest::MismatchesBeyondOnePixel(upright, turned), 0) << face << " direction " << direction;
            const QRect a = InkBox(upright), b = InkBox(turned);
            EXPECT_LE(std::abs(a.left() - b.left()), 1) << face << " direction " << direction;
            EXPECT_LE(std::abs(a.top() - b.top()), 1) << face << " direction " << direction;
            EXPECT_LE(std::abs(a.right() - b.right()), 1) << face << " direction " << direction;
            EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1) << face << " direction " << direction;
        }
    }
}

// Text too long for its box: nothing is painted outside the clip (the box, half a font height
// longer at the lines' end for italic), and inside it the cells are opaque white.
TEST(GdiFont, DrawingStaysInsideTheClipWithOpaqueCells)
{
    // A colour that black glyphs blended over white cells can never produce.
    const QColor background(0, 0, 255);
    const TPixelRect box{40, 40, 160, 160};
    const int height = 30;
    const TPixelRect clips[] = {{40, 40, 175, 160}, {40, 25, 160, 160}, {25, 40, 160, 160}, {40, 40, 160, 175}};
    for (int direction = 0; direction < 4; ++direction) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(background);
        {
            QPainter painter(&image);
            TPainterTextCanvas canvas(&painter);
            DrawTextBlock(canvas, {"Wide italic text"}, box, "Arial", 0, height, 400, direction, true, false, false, 0,
                          0, 0, 0, 0, 0);
        }
        const QRect clip = clips[direction].ToQRect();
        int outside = 0, backgroundInCell = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool isBackground = image.pixel(x, y) == background.rgb();
                if (!clip.contains(x, y))
                    outside += isBackground ? 0 : 1;
                else if (box.ToQRect().contains(x, y) && isBackground) {
                    // Inside the box the one line's cell is painted all over.
                    const bool inCell = direction == 0   ? y < box.Top + height
                                        : direction == 1 ? x < box.Left + height
                                        : direction == 2 ? y >= box.Bottom - height
                                                         : x >= box.Right - height;
                    backgroundInCell += inCell ? 1 : 0;
                }
            }
        EXPECT_EQ(outside, 0) << "direction " << direction;
        EXPECT_EQ(backgroundInCell, 0) << "direction " << direction;
        EXPECT_TRUE(InkBox(image).isValid()) << "direction " << direction;
    }
}

// Print-server threads lay out text while the designer does: results must not depend on that.
TEST(GdiFont, MeasuresTheSameOnEveryThread)
{
    const QStringList texts{kSample, QString::fromUtf8("第二行 2nd line ✓ \U0001F600"), "Brindomex"};
    auto measure = [&texts] {
        std::vector<int> widths;
        for (int round = 0; round < 50; ++round)
            for (const char *face : {"微软雅黑", "宋体", "Arial"})
                for (const QString &text : texts)
                    widths.push_back(
                        TGdiFont(Font(QString::fromUtf8(face), 20 + round % 7)).TextExtent(text, 1).width());
        return widths;
    };
    const std::vector<int> expected = measure();
    std::vector<std::future<std::vector<int>>> runs;
    for (int i = 0; i < 4; ++i)
        runs.push_back(std::async(std::launch::async, measure));
    for (auto &run : runs)
        EXPECT_EQ(run.get(), expected);
}

} // namespace
