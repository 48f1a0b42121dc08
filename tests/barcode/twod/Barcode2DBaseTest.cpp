/*
 * Tests the shared 2D barcode base through TFixedSymbol, a test symbol with fixed modules. The
 * checks cover defaults, packing rows into bytes, size in pixels, Assign, and drawing at every
 * quarter turn and scale. The drawing tests render into images and compare each pixel's grey level
 * with the module that SourceModule maps it back to. A module drawn in the wrong place, or a stray
 * dark pixel in the margin, therefore fails.
 */
#include "tests/support/TwoDTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

using twodtest::TFixedSymbol;

namespace {

// A symbol with no symmetry: 5 columns, 3 rows, with the top-left module, the last column
// of the first row and a diagonal dark.
std::vector<std::uint8_t> Asymmetric()
{
    // The modules are row-major, one byte each, with nonzero meaning dark. Because the pattern has
    // no symmetry, any flip or wrong turn moves at least one dark module.
    return {1, 0, 0, 0, 1, //
            0, 1, 0, 0, 0, //
            0, 0, 1, 1, 0};
}

// The module of the unturned symbol shown at pixel block (bx, by) of the drawing after a
// counter-clockwise quarter-turn count.
std::pair<int, int> SourceModule(int rotation, int bx, int by, int cols, int rows)
{
    // The case maps a drawing block back to (row, column) of the unturned symbol. At 90 with 5
    // columns, block (0,0) at the top left shows row 0, column 4, the last module of the first
    // row.
    switch (rotation) {
    case 90: // top row at the left, first column at the bottom
        return {bx, cols - 1 - by};
    case 180:
        // At 180 both axes reverse, so block (0,0) of a 5 x 3 symbol shows row 2, column 4.
        return {rows - 1 - by, cols - 1 - bx};
    case 270:
        // At 270 the bottom row appears at the left, so block (0,0) shows row 2, column 0.
        return {rows - 1 - bx, by};
    default:
        return {by, bx};
    }
}

} // namespace

TEST(Barcode2DBase, DefaultsOfANewObject)
{
    TFixedSymbol empty(0, 0, {});
    // A plain base has no encoded modules, so the column and row counts are 0 and the packed image
    // is empty.
    TbcBarcode2DBase base;
    EXPECT_EQ(base.Text(), QStringLiteral("12345678"));
    EXPECT_EQ(base.PixelWidth(), 2);
    EXPECT_EQ(base.PixelHeight(), 2);
    EXPECT_TRUE(base.ShowText());
    EXPECT_EQ(base.Rotation(), 0);
    EXPECT_DOUBLE_EQ(base.Zoom(), 1.0);
    EXPECT_TRUE(base.FontScaled());
    EXPECT_EQ(base.Color(), QColor(255, 255, 255));
    EXPECT_EQ(base.ColorBar(), QColor(0, 0, 0));
    EXPECT_EQ(base.Font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(base.Font().pointSize(), 9);
    EXPECT_EQ(base.QuietZone(), 0);
    EXPECT_TRUE(base.ErrorText().isEmpty());
    EXPECT_EQ(base.ModuleColumns(), 0);
    EXPECT_EQ(base.ModuleRows(), 0);
    EXPECT_TRUE(base.Image().isEmpty());
}

TEST(Barcode2DBase, PacksRowsMostSignificantBitFirstWithClearPadding)
{
    // 21 columns: 3 bytes per row, bits 3..0 of the third byte unused.
    std::vector<std::uint8_t> modules(21 * 2, 1);
    // Column c of a row sits in byte c / 8 of that row at bit 7 - c % 8. Column 20 is bit 3 of the
    // row's third byte, and row 1 starts at byte 3, so it lands in byte 5.
    modules[0] = 0;       // row 0, column 0 -> bit 7 of byte 0
    modules[21 + 20] = 0; // row 1, column 20 -> bit 3 of byte 5
    TFixedSymbol symbol(21, 2, modules);
    // Two bytes hold only 16 columns, so 21 columns need 3 bytes per row, and 2 rows give 6 bytes.
    ASSERT_EQ(symbol.Image().size(), 6);
    EXPECT_EQ(symbol.RowBytes(), 3);
    const auto byte = [&](int i) { return static_cast<unsigned char>(symbol.Image()[i]); };
    EXPECT_EQ(byte(0), 0x7F);
    EXPECT_EQ(byte(1), 0xFF);
    // Byte 2 holds columns 16..20 in bits 7..3, which gives 11111000 = 0xF8.
    EXPECT_EQ(byte(2), 0xF8); // columns 16..20 dark, padding clear
    EXPECT_EQ(byte(3), 0xFF);
    // With column 20 light, only bits 7..4 remain set, giving 0xF0.
    EXPECT_EQ(byte(5), 0xF0); // column 20 light
    // IsDark takes (row, column) and reports positions outside the symbol as light.
    EXPECT_FALSE(symbol.IsDark(0, 0));
    EXPECT_TRUE(symbol.IsDark(0, 1));
    EXPECT_FALSE(symbol.IsDark(1, 20));
    EXPECT_FALSE(symbol.IsDark(0, 21)); // outside
    EXPECT_FALSE(symbol.IsDark(-1, 0));
}

TEST(Barcode2DBase, SizeInPixels)
{
    // The last argument is the module size in pixels: 21 modules x 4 = 84 in each direction.
    TFixedSymbol symbol(21, 21, std::vector<std::uint8_t>(21 * 21, 0), 4);
    EXPECT_EQ(symbol.GetWidth(), 84);
    EXPECT_EQ(symbol.GetHeight(), 84);
    // The text line adds a footer below the symbol only, so the height grows by exactly the footer
    // height and the width stays 84.
    symbol.SetShowText(true);
    EXPECT_GT(symbol.GetFooterHeight(), 0);
    EXPECT_EQ(symbol.GetHeight(), 84 + symbol.GetFooterHeight());
    EXPECT_EQ(symbol.GetWidth(), 84);
}

TEST(Barcode2DBase, AssignCopiesSettingsButNotTheImage)
{
    // Each setting is moved off its default so that a copied value can be told apart from an
    // untouched one.
    TbcBarcode2DBase source;
    source.SetShowText(false);
    source.SetRotation(270);
    source.SetText(QStringLiteral("abc"));
    source.SetZoom(2.5);
    source.SetFontScaled(false);
    source.SetFont(QFont(QStringLiteral("Courier"), 14));
    source.SetColor(Qt::yellow);
    source.SetColorBar(Qt::red);
    source.SetRefusal({TBarcodeReason::TextTooBig, {QStringLiteral("QRCode")}});
    TFixedSymbol target(2, 2, {1, 0, 0, 1});
    // The target keeps its own 2 x 2 modules; only settings come from the source.
    target.Assign(source);
    EXPECT_FALSE(target.ShowText());
    EXPECT_EQ(target.Rotation(), 270);
    EXPECT_EQ(target.Text(), QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(target.Zoom(), 2.5);
    EXPECT_FALSE(target.FontScaled());
    EXPECT_EQ(target.Font().pointSize(), 14);
    EXPECT_EQ(target.Color(), QColor(Qt::yellow));
    EXPECT_EQ(target.ColorBar(), QColor(Qt::red));
    EXPECT_EQ(target.Refusal(), source.Refusal());
    EXPECT_EQ(target.PixelWidth(), 2);
    EXPECT_EQ(target.ModuleColumns(), 2); // the image stays the encoder's
}

// Every module lands where the quarter turn puts it, drawn directly (scale >= 1) or through
// the work image (scale < 1), and nothing is drawn outside the symbol's area.
TEST(Barcode2DBase, DrawsEveryModuleAtEveryRotationAndScale)
{
    struct Case {
        int rotation;
        double scale;
        // The value is the symbol's 4-pixel module size times the scale, so 0.75 gives 3 pixels.
        int modulePixels; // pixel size x scale
    };
    const Case cases[] = {
        {0, 1.0, 4},  {90, 1.0, 4},  {180, 1.0, 4},  {270, 1.0, 4}, //
        {0, 2.0, 8},  {90, 2.0, 8},  {180, 2.0, 8},  {270, 2.0, 8}, //
        {0, 0.5, 2},  {90, 0.5, 2},  {180, 0.5, 2},  {270, 0.5, 2}, //
        {0, 0.75, 3}, {90, 0.75, 3}, {180, 0.75, 3}, {270, 0.75, 3},
    };
    const int cols = 5, rows = 3, margin = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " scale " << c.scale);
        TFixedSymbol symbol(cols, rows, Asymmetric(), 4);
        const QImage image = twodtest::Render(symbol, c.rotation, c.scale, margin);
        // At quarter turns width and height swap: 5 x 3 modules are drawn 3 blocks across and 5
        // down.
        const bool quarter = c.rotation == 90 || c.rotation == 270;
        const int bw = quarter ? rows : cols; // blocks across in the drawing
        const int bh = quarter ? cols : rows;
        ASSERT_EQ(image.width(), bw * c.modulePixels + 2 * margin);
        ASSERT_EQ(image.height(), bh * c.modulePixels + 2 * margin);
        for (int py = 0; py < image.height(); ++py) {
            for (int px = 0; px < image.width(); ++px) {
                const int bx = (px - margin) / c.modulePixels;
                const int by = (py - margin) / c.modulePixels;
                bool dark = false;
                // The margin test must come first. Integer division truncates toward zero, so a
                // pixel 3 left of the symbol gives (-3) / 4 = 0 and would otherwise count as block
                // 0.
                if (px >= margin && py >= margin && bx < bw && by < bh) {
                    const auto [row, col] = SourceModule(c.rotation, bx, by, cols, rows);
                    dark = Asymmetric()[std::size_t(row * cols + col)] != 0;
                }
                // Every pixel is checked, margin included, so anything drawn outside the symbol's
                // area also fails.
                ASSERT_EQ(qGray(image.pixel(px, py)) < 128, dark) << "pixel " << px << "," << py;
            }
        }
    }
}

TEST(Barcode2DBase, QuarterTurnPutsTheFirstModuleBottomLeft)
{
    // Only row 0, column 0 is dark; at 4 pixels per module the drawing is 16 x 16.
    std::vector<std::uint8_t> modules(4 * 4, 0);
    modules[0] = 1; // row 0, column 0
    TFixedSymbol symbol(4, 4, modules, 4);
    const QImage image = twodtest::Render(symbol, 90, 1.0, 0);
    // After the 90 turn, the first module fills the bottom-left 4 x 4 block, so (0,15) is dark.
    // The top-left and bottom-right corners must stay light.
    EXPECT_LT(qGray(image.pixel(0, 15)), 128);
    EXPECT_GT(qGray(image.pixel(0, 0)), 128);
    EXPECT_GT(qGray(image.pixel(15, 15)), 128);
}

TEST(Barcode2DBase, ZoomScalesTheDrawing)
{
    TFixedSymbol symbol(5, 3, Asymmetric(), 4);
    // Zoom 0.5 halves the 4-pixel module to 2 pixels, although Draw2DBarcode is called with scale
    // 1.
    symbol.SetZoom(0.5);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        symbol.Draw2DBarcode(painter, 1.0, 1.0, 0, 0);
    }
    // 2-pixel modules: top-left dark, (2,0) light, bottom row ends at y = 6.
    EXPECT_LT(qGray(image.pixel(1, 1)), 128);
    EXPECT_GT(qGray(image.pixel(3, 1)), 128);
    // Pixel (5,5) lies in block (2,2), which is row 2, column 2, and Asymmetric has that module
    // dark. Pixel (5,7) lies below the 3-row symbol's 6-pixel height.
    EXPECT_LT(qGray(image.pixel(5, 5)), 128); // row 2, column 2
    EXPECT_GT(qGray(image.pixel(5, 7)), 128);
}

TEST(Barcode2DBase, TextLineIsDrawnBesideTheSymbolWhenOn)
{
    // All modules are light, so any dark pixel below y = 40 (10 modules x 4 pixels) can only come
    // from the text line.
    TFixedSymbol symbol(10, 10, std::vector<std::uint8_t>(100, 0), 4);
    symbol.SetText(QStringLiteral("WWWW"));
    symbol.SetShowText(true);
    const int footer = symbol.GetFooterHeight();
    QImage image(40, 40 + footer, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        symbol.Draw2DBarcode(painter, 1.0, 1.0, 0, 0);
    }
    int darkBelow = 0;
    for (int y = 40; y < image.height(); ++y)
        for (int x = 0; x < 40; ++x)
            darkBelow += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(darkBelow, 0);
}
