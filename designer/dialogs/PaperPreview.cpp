/*
 * Draws the setup dialog's page preview into an image and formats the paper size text. The drawing
 * scales millimetres to pixels once, then walks the label grid row by row and column by column,
 * stopping each walk once it passes the paper's edge.
 */
#include "designer/dialogs/PaperPreview.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/document/PageValues.h"

namespace {

int Px(double mm, double scale)
{
    // std::nearbyint rounds halves to even under the default rounding mode: 2.5 mm at scale 1
    // gives 2 pixels, and 3.5 mm gives 4.
    return int(std::nearbyint(mm * scale));
}

} // namespace

QImage DrawPaperPreview(const TPaperLayout &layout, QSize area)
{
    // Written as !(x > 0) so that a NaN size is refused along with zero and negative sizes.
    if (!(layout.PaperWidth > 0) || !(layout.PaperHeight > 0) || area.isEmpty())
        return {};
    // The scale is in pixels per millimetre and keeps the paper's proportions. For example, 210 x
    // 297 mm in a 100 x 100 area gives min(0.476, 0.337) = 0.337, which yields a 71 x 100 image.
    const double scale = std::min(area.width() / layout.PaperWidth, area.height() / layout.PaperHeight);
    // Very small paper still gives an image at least one pixel wide and high.
    const int width = std::max(1, Px(layout.PaperWidth, scale));
    const int height = std::max(1, Px(layout.PaperHeight, scale));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.setBrush(Qt::white);
    const double stepX = layout.Width + layout.ColumnMargin;
    const double stepY = layout.Height + layout.RowMargin;
    // No page holds more labels than a print can use; beyond that the rectangles would only
    // be drawn over each other.
    const int rows = std::min(layout.RowCount, kMaxPageLabels);
    const int columns = std::min(layout.ColumnCount, kMaxPageLabels);
    for (int r = 0; r < rows; ++r) {
        const double top = layout.Top + r * stepY;
        // With a step of zero or more, rows run downward and the walk stops once a row starts
        // below the paper. With a negative step, rows run upward and the walk stops once a row
        // ends above the paper's top.
        if (stepY >= 0 ? top > layout.PaperHeight : top + layout.Height < 0)
            break;
        for (int c = 0; c < columns; ++c) {
            const double left = layout.Left + c * stepX;
            if (stepX >= 0 ? left > layout.PaperWidth : left + layout.Width < 0)
                break;
            const int x1 = Px(left, scale), y1 = Px(top, scale);
            const int x2 = Px(left + layout.Width, scale), y2 = Px(top + layout.Height, scale);
            // The outline covers x1 to x2 - 1: the label's far edge belongs to its neighbour.
            painter.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
        }
    }
    return image;
}

QString PaperSizeText(double width, double height)
{
    return QString::asprintf("%.2f mm x %.2f mm", width, height);
}
