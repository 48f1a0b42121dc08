// A label that mixes a picture, a PDF page, a grid and a reverse-video area lying partly over
// the other three, printed through the real CUPS queue BrindomexPDF (scripts/start-cups). The
// PDF that cups-pdf writes is rasterised by poppler at the printer's resolution and compared
// pixel by pixel with the preview of the same page: what the operator sees is what comes out
// of the printer, and the area really inverts what lies under it on paper.
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/items/LabelConvert.h"
#include "engine/items/LabelGrid.h"
#include "engine/items/LabelPdf.h"
#include "engine/items/LabelPic.h"
#include "engine/render/HelperPrint.h"
#include "engine/table/DmBar.h"
#include "platform/print/QtPrintDevice.h"
#include "tests/support/CupsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace brxtest;

TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

template <typename TItem>
TItem *Place(TLabelPrint &doc, std::unique_ptr<TItem> item, double l, double t, double r, double b)
{
    item->SetLeft(Mm(l));
    item->SetTop(Mm(t));
    item->SetRight(Mm(r));
    item->SetBottom(Mm(b));
    TItem *raw = item.get();
    doc.FItems.push_back(std::move(item));
    return raw;
}

// One page written by Qt's own PDF writer: its left half black, a mid-grey block in the
// right half, the rest white.
QByteArray MakePagePdf(const QSizeF &mm)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(mm, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        QPainter painter(&writer);
        const int w = writer.width();
        const int h = writer.height();
        painter.fillRect(QRect(0, 0, w / 2, h), Qt::black);
        painter.fillRect(QRect(w * 6 / 10, h * 2 / 10, w * 3 / 10, h * 6 / 10), QColor(128, 128, 128));
    }
    return buffer.data();
}

// An image as grey levels, one byte a pixel, for the pixel comparisons.
struct TGreyPlane {
    int W = 0, H = 0;
    std::vector<uint8_t> P;
    uint8_t At(int x, int y) const { return P[size_t(y) * W + x]; }
    uint8_t &At(int x, int y) { return P[size_t(y) * W + x]; }
};

TGreyPlane Plane(const QImage &image)
{
    TGreyPlane g{image.width(), image.height(), std::vector<uint8_t>(size_t(image.width()) * image.height())};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < g.H; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < g.W; ++x)
            g.At(x, y) = uint8_t(qGray(line[x]));
    }
    return g;
}

// The darkest (lo) and lightest (hi) grey level within r pixels of every pixel, in both
// directions (a square of 2r + 1 pixels, clipped at the image's edges).
void MinMaxAround(const TGreyPlane &g, int r, TGreyPlane &lo, TGreyPlane &hi)
{
    TGreyPlane rowLo = g, rowHi = g;
    for (int y = 0; y < g.H; ++y)
        for (int x = 0; x < g.W; ++x) {
            uint8_t a = 255, b = 0;
            for (int i = std::max(0, x - r); i <= std::min(g.W - 1, x + r); ++i) {
                a = std::min(a, g.At(i, y));
                b = std::max(b, g.At(i, y));
            }
            rowLo.At(x, y) = a;
            rowHi.At(x, y) = b;
        }
    lo = g;
    hi = g;
    for (int y = 0; y < g.H; ++y)
        for (int x = 0; x < g.W; ++x) {
            uint8_t a = 255, b = 0;
            for (int j = std::max(0, y - r); j <= std::min(g.H - 1, y + r); ++j) {
                a = std::min(a, rowLo.At(x, j));
                b = std::max(b, rowHi.At(x, j));
            }
            lo.At(x, y) = a;
            hi.At(x, y) = b;
        }
}

// The mean grey level of a rectangle of millimetres on a page of `ppm` pixels a millimetre,
// the page shifted by (sx, sy) pixels against the preview.
double MeanGrey(const TGreyPlane &g, const QRectF &mm, double ppm, int sx = 0, int sy = 0)
{
    const int left = int(std::ceil(mm.left() * ppm)) + sx, right = int(std::floor(mm.right() * ppm)) + sx;
    const int top = int(std::ceil(mm.top() * ppm)) + sy, bottom = int(std::floor(mm.bottom() * ppm)) + sy;
    double sum = 0;
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            sum += g.At(x, y);
            ++n;
        }
    return n ? sum / n : -1;
}

// Sum of the grey differences over the area (every `step`th pixel each way), the paper
// shifted by (sx, sy) against the preview.
qint64 Distance(const TGreyPlane &preview, const TGreyPlane &paper, const QRect &area, int sx, int sy, int step)
{
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); y += step)
        for (int x = area.left(); x <= area.right(); x += step)
            sum += std::abs(int(preview.At(x, y)) - int(paper.At(x + sx, y + sy)));
    return sum;
}

using PrintMix = TCupsJobTest;

} // namespace

TEST_F(PrintMix, PaperShowsWhatThePreviewShowsWithTheAreaInverted)
{
    // A 60 x 40 mm label on paper of its own size, in millimetres:
    //   picture (a QR code)  3..23 x 3..23
    //   PDF page             30..56 x 3..20  (left half black, grey block on the right)
    //   grid, 2 x 3 cells    3..57 x 25..37
    //   reverse-video area   15..45 x 10..32, drawn last, over parts of all three and over
    //                        bare label between them
    doc.FPaperWidth = doc.FWidth = Mm(60);
    doc.FPaperHeight = doc.FHeight = Mm(40);
    doc.FIsPrintRect = false;

    auto pic = std::make_unique<TLabelPic>(&doc);
    ASSERT_TRUE(pic->LoadImageFromFile(QStringLiteral(BRX_FIXTURES_DIR "/pictures/qr.png")));
    Place(doc, std::move(pic), 3, 3, 23, 23);
    auto pdf = std::make_unique<TLabelPdf>(&doc);
    pdf->LoadFromBytes(MakePagePdf(QSizeF(26, 17)));
    ASSERT_TRUE(pdf->IsOpen());
    Place(doc, std::move(pdf), 30, 3, 56, 20);
    auto grid = std::make_unique<TLabelGrid>(&doc);
    grid->SetLeft(Mm(3));
    grid->SetTop(Mm(25));
    ASSERT_TRUE(grid->SetRowHeights(QStringLiteral("6,6")));
    ASSERT_TRUE(grid->SetColumnWidths(QStringLiteral("18,18,18")));
    doc.FItems.push_back(std::move(grid));
    Place(doc, std::make_unique<TLabelConvert>(&doc), 15, 10, 45, 32);

    QImage preview;
    doc.Preview(1, 1, preview, 0, cups);
    ASSERT_FALSE(preview.isNull());
    const double dpi = preview.dotsPerMeterX() * 0.0254;
    const double ppm = dpi / 25.4;
    ASSERT_GT(dpi, 100) << "the printer's resolution";

    doc.Print(1, 1, false, cups);
    const QString pdfFile = WaitForPdf(title);
    ASSERT_FALSE(pdfFile.isEmpty()) << "no PDF for " << title.toStdString() << " in " << CupsOutputDir().toStdString();

    const QString prefix = brxtest::FreshDir(QStringLiteral("printmix")) + QStringLiteral("/page");
    ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QString::number(std::lround(dpi)), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                         QStringLiteral("1"), pdfFile, prefix}));
    const QImage paperImage(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(paperImage.isNull());
    const TGreyPlane shown = Plane(preview);
    const TGreyPlane paper = Plane(paperImage);

    // Qt gives the page a size in whole points, so the paper may be up to a point smaller
    // than the preview, and PDF counts from the bottom edge, so everything on it may sit up
    // to a point higher. The shift is found by trying every one in that range (and a pixel
    // sideways), on every other pixel, which is plenty to find the best.
    const int point = int(std::ceil(dpi / 72.0));
    EXPECT_LE(std::abs(paper.W - shown.W), point);
    EXPECT_LE(std::abs(paper.H - shown.H), point);
    const int slack = point + 1;
    // The preview draws the label's frame and a border around the page, which the paper does
    // not have: the comparison leaves the outer pixels out.
    const QRect area = QRect(0, 0, std::min(shown.W, paper.W), std::min(shown.H, paper.H))
                           .adjusted(slack + 3, slack + 3, -(slack + 3), -(slack + 3));
    int bestX = 0, bestY = 0;
    qint64 best = std::numeric_limits<qint64>::max();
    for (int sy = -slack; sy <= slack; ++sy)
        for (int sx = -1; sx <= 1; ++sx) {
            const qint64 d = Distance(shown, paper, area, sx, sy, 2);
            if (d < best) {
                best = d;
                bestX = sx;
                bestY = sy;
            }
        }
    EXPECT_EQ(bestX, 0) << "the paper is shifted sideways";

    // The queue's Ghostscript stage resamples pictures to 300 dots per inch (a dot is four
    // printer pixels at 1200 dpi) with a filter that reaches a pixel beyond the dot, so an
    // edge on paper may lie up to a dot and a pixel away from the preview's and carries the
    // mixed grey levels of the filter. A paper pixel agrees with the preview when its grey
    // level lies between the darkest and the lightest preview pixel that close, give or take
    // what the colour conversions on the way change (a level or two; 16 is plenty, a fault
    // differs by nearly the whole range). A missing, misplaced or wrongly scaled item or a
    // part not inverted breaks this over whole areas. The mean difference must stay small too:
    // the blurred edges give about 3.5 grey levels here, the area missing on paper over 70.
    const int reach = int(std::ceil(dpi / 300.0)) + 1;
    constexpr int kGreyTolerance = 16;
    TGreyPlane lo, hi;
    MinMaxAround(shown, reach, lo, hi);
    int disagreeing = 0;
    QPoint first(-1, -1);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int p = paper.At(x + bestX, y + bestY);
            if (p >= lo.At(x, y) - kGreyTolerance && p <= hi.At(x, y) + kGreyTolerance)
                continue;
            if (disagreeing++ == 0)
                first = QPoint(x, y);
        }
    EXPECT_EQ(disagreeing, 0) << "first at preview pixel (" << first.x() << ", " << first.y() << "), paper shifted by ("
                              << bestX << ", " << bestY << ")";
    const double meanDifference =
        double(Distance(shown, paper, area, bestX, bestY, 1)) / (area.width() * area.height());
    EXPECT_LT(meanDifference, 8.0) << "paper shifted by (" << bestX << ", " << bestY << ")";

    // The area on paper: bare label under it prints black, the black half of the PDF page
    // under it prints white while the same half outside it stays black, a grid cell under it
    // is black and one beside it white, and the grid line through it is white.
    struct TSpot {
        const char *What;
        QRectF Mm;
        bool Dark;
    };
    const TSpot spots[] = {
        {"bare label under the area", QRectF(25, 12, 3, 9), true},
        {"bare label beside the area", QRectF(47, 21.5, 8, 2.5), false},
        {"black PDF half under the area", QRectF(33, 12, 8, 6), false},
        {"black PDF half outside the area", QRectF(33, 4, 8, 4), true},
        {"grid cell under the area", QRectF(16, 26, 4, 4), true},
        {"grid cell beside the area", QRectF(5, 26, 8, 4), false},
        {"grid line under the area", QRectF(20.95, 26, 0.1, 4), false},
    };
    for (const TSpot &spot : spots) {
        const double grey = MeanGrey(paper, spot.Mm, ppm, bestX, bestY);
        if (spot.Dark)
            EXPECT_LT(grey, 64) << spot.What;
        else
            EXPECT_GT(grey, 192) << spot.What;
    }
    // Where the area covers the picture, the paper shows the complement of what the picture
    // alone looks like there.
    doc.FItems.pop_back();
    QImage plain;
    doc.Preview(1, 1, plain, 0, cups);
    const QRectF covered(15.5, 10.5, 7, 12);
    const double alone = MeanGrey(Plane(plain), covered, ppm);
    EXPECT_GT(alone, 32);
    EXPECT_LT(alone, 224);
    EXPECT_NEAR(MeanGrey(paper, covered, ppm, bestX, bestY), 255 - alone, 16);
}
