// Turning, mirroring, white transparency and the black-and-white rule, pixel by pixel.
#include <QPainter>
#include <gtest/gtest.h>
#include <map>

#include "engine/render/BitmapTransform.h"

namespace {

// Six distinct colours, none of them white, named by letters.
const std::map<char, QRgb> kColours{{'A', qRgb(10, 0, 0)},  {'B', qRgb(0, 20, 0)},  {'C', qRgb(0, 0, 30)},
                                    {'D', qRgb(40, 40, 0)}, {'E', qRgb(0, 50, 50)}, {'F', qRgb(60, 0, 60)}};

// Builds an RGB32 image whose width is the first row's length and whose height is the row count,
// so {"ABC","DEF"} gives 3 by 2. Every row must be as long as the first, and a letter missing from
// kColours makes at() throw.
QImage FromRows(const std::vector<std::string> &rows)
{
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, kColours.at(rows[size_t(y)][size_t(x)]));
    return image;
}

// Reads an image back into letters. A pixel matches a colour only when it is fully opaque, so a
// transparent or unknown pixel becomes '?'.
std::vector<std::string> ToRows(const QImage &image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            char name = '?';
            for (const auto &[letter, colour] : kColours)
                if (image.pixel(x, y) == (colour | 0xFF000000u))
                    name = letter;
            row += name;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(TransformBitmap, TurnsAndMirrorsA3x2Image)
{
    struct Case {
        int code;
        std::vector<std::string> expected;
    };
    // Every case starts from the same 3 by 2 picture, ABC over DEF. Code 2 turns it half a turn,
    // code 4 mirrors it left to right and code 5 flips it top to bottom.
    const Case cases[] = {
        {0, {"ABC", "DEF"}},  {1, {"CF", "BE", "AD"}}, // counter-clockwise: the top row becomes the left column
        {2, {"FED", "CBA"}},  {3, {"DA", "EB", "FC"}}, // clockwise: the top row becomes the right column
        {4, {"CBA", "FED"}},  {5, {"DEF", "ABC"}},     {6, {"ABC", "DEF"}}, // unknown codes change nothing
        {-1, {"ABC", "DEF"}},
    };
    for (const Case &c : cases) {
        QImage image = FromRows({"ABC", "DEF"});
        TransformBitmap(image, c.code);
        EXPECT_EQ(ToRows(image), c.expected) << "code " << c.code;
        // Every code, the unknown ones included, leaves the image in ARGB32.
        EXPECT_EQ(image.format(), QImage::Format_ARGB32) << "code " << c.code;
    }
}

TEST(TransformBitmap, WhiteBecomesTransparentAndOtherColoursStayOpaque)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(255, 255, 254)); // almost white is a colour like any other
    // Code 4 swaps the two pixels, so the white one ends at x 1 with alpha 0 and the near-white
    // one at x 0, still opaque.
    TransformBitmap(image, 4);
    EXPECT_EQ(image.pixel(1, 0), 0x00FFFFFFu);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 254));

    // A null image goes through without a throw and stays null.
    QImage empty;
    TransformBitmap(empty, 1);
    EXPECT_TRUE(empty.isNull());
}

TEST(ToBlackAndWhite, LuminanceBelow128TurnsBlackEverythingElseTransparentWhite)
{
    struct Case {
        QRgb pixel;
        bool black;
    };
    // The luminances in the comments fit weights of about 0.299, 0.587 and 0.114 for red, green
    // and blue; for example, 0.299 × 255 gives 76.
    const Case cases[] = {
        {qRgb(0, 0, 0), true},        {qRgb(127, 127, 127), true},
        {qRgb(128, 128, 128), false}, {qRgb(255, 0, 0), true},    // red: luminance 76
        {qRgb(0, 255, 0), false},                                 // green: 150
        {qRgb(0, 0, 255), true},                                  // blue: 29
        {qRgb(255, 255, 0), false},                               // yellow: 226
        {qRgb(255, 255, 255), false}, {qRgba(0, 0, 0, 0), false}, // a transparent pixel is white, whatever its colour
    };
    // Lays one pixel per case along a single row. ARGB32 lets the last case keep an alpha of 0.
    QImage image(int(std::size(cases)), 1, QImage::Format_ARGB32);
    for (int i = 0; i < image.width(); ++i)
        image.setPixel(i, 0, cases[i].pixel);
    ToBlackAndWhite(image);
    // ASSERT stops the test on a wrong format, since pixelIndex needs an indexed image. Index 1 is
    // black and 0 is white.
    ASSERT_EQ(image.format(), QImage::Format_Mono);
    for (int i = 0; i < image.width(); ++i)
        EXPECT_EQ(image.pixelIndex(i, 0), cases[i].black ? 1 : 0) << "pixel " << std::hex << cases[i].pixel;
}

TEST(ToBlackAndWhite, WhiteOfTheOneBitImageLetsTheBackgroundThrough)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    ToBlackAndWhite(image);
    QImage canvas(2, 1, QImage::Format_RGB32);
    canvas.fill(Qt::green);
    // Drawn over green, the black pixel stays black while the white one shows the green, so white
    // in the one-bit result is transparent.
    QPainter(&canvas).drawImage(0, 0, image);
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(1, 0), QColor(Qt::green).rgb());
}

} // namespace
