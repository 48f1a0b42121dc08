// The clip art: 22 lists in the picture store's order, every picture a valid SVG document
// that draws something at the size the store shows it.
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "engine/table/ClipArt.h"

namespace {

// How many pixels of the image are not the white it started as.
int InkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    return inked;
}

} // namespace

TEST(ClipArt, EveryListHoldsPicturesThatDrawAtTheStoresSize)
{
    QSet<QString> names;
    for (int list = 1; list <= kClipArtListCount; ++list) {
        const QList<TSvgIcon> &icons = SVGIconImageList(list);
        EXPECT_GE(icons.size(), 5) << list;
        for (const TSvgIcon &icon : icons) {
            EXPECT_TRUE(icon.IconName.startsWith(QStringLiteral("%1-").arg(list, 2, 10, QLatin1Char('0'))))
                << icon.IconName.toStdString();
            EXPECT_FALSE(names.contains(icon.IconName)) << icon.IconName.toStdString();
            names.insert(icon.IconName);
            QSvgRenderer renderer(icon.SvgText.toUtf8());
            ASSERT_TRUE(renderer.isValid()) << icon.IconName.toStdString();
            EXPECT_EQ(renderer.defaultSize(), QSize(32, 32)) << icon.IconName.toStdString();
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            // At least a few percent of the picture is drawn: a text picture whose font is
            // missing, or an empty path, shows nothing.
            EXPECT_GT(InkedPixels(image), 64 * 64 / 40) << icon.IconName.toStdString();
        }
    }
}

TEST(ClipArt, NumbersOutsideTheListsGiveNoPictures)
{
    for (int number : {0, -1, kClipArtListCount + 1})
        EXPECT_TRUE(SVGIconImageList(number).isEmpty()) << number;
}
