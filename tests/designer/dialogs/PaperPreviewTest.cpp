// The paper templates as delivered and the page preview drawn from them.
#include <QImage>
#include <gtest/gtest.h>

#include "designer/dialogs/PaperPreview.h"
#include "designer/dialogs/PaperTemplates.h"

namespace {

// Turns a delivered template into the preview's layout. Each length is divided by 10000 to get
// millimetres, and the column and row counts pass through unscaled. The braced list follows the
// order paper size, label size, left, top, column gap, row gap, columns, rows.
TPaperLayout LayoutOf(const TPaperTemplate &t)
{
    // Record 17's PaperWidth of 2100000 becomes 210.0 mm and its Top of 25000 becomes 2.5 mm;
    // dividing by 10000.0 keeps the fraction.
    const auto mm = [](qint64 raw) { return raw / 10000.0; };
    return {mm(t.PaperWidth), mm(t.PaperHeight),  mm(t.Width),     mm(t.Height),  mm(t.Left),
            mm(t.Top),        mm(t.ColumnMargin), mm(t.RowMargin), t.ColumnCount, t.RowCount};
}

// The white rectangles of the preview, each found by its top-left white pixel, as
// "x,y wxh" in pixels.
QStringList WhiteRects(const QImage &image)
{
    const QRgb white = qRgb(255, 255, 255);
    // Pixels outside the image count as not white, so the corner test and both runs stop at the
    // image's edges.
    const auto isWhite = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) == white;
    };
    QStringList rects;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A rectangle is counted once, at the white pixel whose left and upper neighbours are
            // not white. Its width is read along that top row and its height down that left
            // column, so a white area that is not a rectangle is reported by those two runs only.
            if (!isWhite(x, y) || isWhite(x - 1, y) || isWhite(x, y - 1))
                continue;
            int w = 0, h = 0;
            while (isWhite(x + w, y))
                ++w;
            while (isWhite(x, y + h))
                ++h;
            rects << QStringLiteral("%1,%2 %3x%4").arg(x).arg(y).arg(w).arg(h);
        }
    }
    return rects;
}

} // namespace

TEST(PaperTemplates, ListsFollowThePrinterAndKeepTheDeliveredRows)
{
    // An empty printer name gets the general list of 27 templates, as does any printer other than
    // the label maker.
    EXPECT_EQ(TemplateNames(QString(), true).size(), 27);
    EXPECT_EQ(TemplateNames(QStringLiteral("BrindomexPDF"), false).size(), 27);
    const QStringList quedlino = TemplateNames(QStringLiteral("QuedlinoPrinter"), true);
    ASSERT_EQ(quedlino.size(), 12);
    EXPECT_EQ(quedlino.first(), QStringLiteral("6 mm"));
    EXPECT_EQ(quedlino.last(), QStringLiteral("模切型 25 * 75 mm"));
    // The label maker's 12-template list is chosen only for its exact spelling; the same name in
    // lower case falls back to the general 27.
    EXPECT_EQ(TemplateNames(QStringLiteral("quedlinoprinter"), true).size(), 27); // exact name only
    EXPECT_EQ(TemplateNames(QString(), false).at(23), QStringLiteral("A4纸 3*7 - 65*40"));

    // clang-format off
    struct {
        int record;
        qint64 paperWidth, paperHeight, width, height, left, top;
        int columns, rows;
        bool autoWidth;
    } rows[] = {
        {0,  800000, 600000,  760000, 600000, 20000, 0,     1, 1, false},
        {17, 2100000, 2970000, 1000000, 1450000, 40000, 25000, 2, 2, false},
        {27, 200000, 60000,   200000, 60000,  0,     0,     1, 1, true},
        {34, 380000, 250000,  380000, 250000, 0,     0,     1, 1, false},
        {35, 155000, 100000,  155000, 100000, 0,     0,     1, 1, true},
        {36, 175000, 245000,  175000, 245000, 0,     13000, 1, 1, false},
    };
    // clang-format on
    for (const auto &r : rows) {
        // Lengths are in ten-thousandths of a millimetre, the unit LayoutOf divides out. Record
        // 17's 2100000 × 2970000 is an A4 page of 210 × 297 mm, holding four 100 × 145 mm labels
        // in a 2 × 2 grid.
        const TPaperTemplate &t = PaperTemplate(r.record);
        EXPECT_EQ(t.PaperWidth, r.paperWidth) << r.record;
        EXPECT_EQ(t.PaperHeight, r.paperHeight) << r.record;
        EXPECT_EQ(t.Width, r.width) << r.record;
        EXPECT_EQ(t.Height, r.height) << r.record;
        EXPECT_EQ(t.Left, r.left) << r.record;
        EXPECT_EQ(t.Top, r.top) << r.record;
        EXPECT_EQ(t.ColumnCount, r.columns) << r.record;
        EXPECT_EQ(t.RowCount, r.rows) << r.record;
        EXPECT_EQ(t.AutoWidth, r.autoWidth) << r.record;
        // AutoHeight is false in all six checked records, while AutoWidth differs between them.
        EXPECT_FALSE(t.AutoHeight) << r.record;
    }
}

TEST(PaperPreview, DrawsEachLabelWhereThePageHasIt)
{
    // A4 2 × 2 at 1 px/mm: labels 100 × 145 from (4, 2.5), gaps 2 mm. Edges round halves to
    // even (2.5 → 2, 149.5 → 150, 294.5 → 294); inside the outline a label is 2 px smaller.
    const QImage a4 = DrawPaperPreview(LayoutOf(PaperTemplate(17)), QSize(210, 400));
    ASSERT_EQ(a4.size(), QSize(210, 297));
    // The outline is black at the corner and the page around the labels is grey at (1, 1), so only
    // the labels' insides are white.
    EXPECT_EQ(a4.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(a4.pixel(1, 1), qRgb(192, 192, 192));
    // The top row's edges are 2 and 148, 146 px apart, 144 inside; the bottom row's are 150 and
    // 294, 142 inside. The right column starts at 4 + 100 + 2 = 106 mm, its inside at 107.
    EXPECT_EQ(WhiteRects(a4), (QStringList{QStringLiteral("5,3 98x144"), QStringLiteral("107,3 98x144"),
                                           QStringLiteral("5,151 98x142"), QStringLiteral("107,151 98x142")}));

    // The smaller of the two scales wins: a 50 × 24 roll in a square area.
    const QImage roll = DrawPaperPreview({50, 24, 46, 20, 2, 2, 0, 0, 1, 1}, QSize(200, 200));
    EXPECT_EQ(roll.size(), QSize(200, 96));
    EXPECT_EQ(WhiteRects(roll), QStringList{QStringLiteral("9,9 182x78")});
}

TEST(PaperPreview, DrawsNothingWithoutAPaperAndBoundsHugeCounts)
{
    // A zero paper width, a zero paper height or a zero-wide drawing area each gives a null image.
    EXPECT_TRUE(DrawPaperPreview({0, 297, 10, 10, 0, 0, 0, 0, 1, 1}, QSize(200, 200)).isNull());
    EXPECT_TRUE(DrawPaperPreview({210, 0, 10, 10, 0, 0, 0, 0, 1, 1}, QSize(200, 200)).isNull());
    EXPECT_TRUE(DrawPaperPreview({210, 297, 10, 10, 0, 0, 0, 0, 1, 1}, QSize(0, 200)).isNull());
    // Two thousand million labels of 0 mm: drawn no more than the page can hold.
    const QImage many = DrawPaperPreview({210, 297, 0, 0, 0, 0, 0, 0, 2000000000, 2000000000}, QSize(210, 297));
    EXPECT_EQ(many.size(), QSize(210, 297));
}

TEST(PaperPreview, SizeTexts)
{
    // Each size is printed with two decimals and followed by mm, the two joined by " x ".
    EXPECT_EQ(PaperSizeText(50, 24), QStringLiteral("50.00 mm x 24.00 mm"));
    EXPECT_EQ(PaperSizeText(25.4, 17.5), QStringLiteral("25.40 mm x 17.50 mm"));
}
