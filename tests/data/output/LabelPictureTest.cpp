/*
 * Checks how a label becomes a raster picture. LabelPictureSize turns millimetres into pixels at
 * four per millimetre times the zoom, rounds halves to even and adds a clamped border on each
 * side. It throws EAppError for a side larger than JPEG can store. LabelPicture paints the label
 * white inside a frame of the given colour. SaveJpeg throws EAppError on a path it cannot write,
 * or on a barcode the print check refuses, and in that case no file is left.
 */
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

#include "data/output/LabelPicture.h"
#include "data/output/PictureTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Fixed.h"
#include "engine/items/LabelBar1D.h"
#include "platform/AppError.h"
#include "tests/support/TestSupport.h"

namespace {

struct TSizeCase {
    const char *id;
    double widthMm;
    double heightMm;
    double zoom;
    int border;
    QSize expected;
};

TEST(LabelPicture, SizeAtFourTimesTheZoomWithItsBorder)
{
    // Worked: 50 mm × 4 × 1 = 200, and a border of 5 on each side gives 210. 50.125 × 4 = 200.5
    // rounds to the even 200, while 50.375 × 4 = 201.5 rounds up to 202.
    const TSizeCase cases[] = {
        {"50 x 24 mm at zoom 1", 50, 24, 1, 0, {200, 96}},
        {"a border of 5 on every side", 50, 24, 1, 5, {210, 106}},
        {"zoom 1.5", 50, 24, 1.5, 0, {300, 144}},
        {"a negative border is none", 50, 24, 1, -3, {200, 96}},
        {"a huge border is capped", 50, 24, 1, 1000000, {200 + 2 * kMaxPictureBorder, 96 + 2 * kMaxPictureBorder}},
        {"half a pixel rounds to the even side (down)", 50.125, 24, 1, 0, {200, 96}},
        {"half a pixel rounds to the even side (up)", 50.375, 24, 1, 0, {202, 96}},
        {"the largest side JPEG stores", 65535 / 4.0, 24, 1, 0, {65535, 96}},
    };
    for (const TSizeCase &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(LabelPictureSize(c.widthMm, c.heightMm, c.zoom, c.border), c.expected);
    }
}

TEST(LabelPicture, TooLargeForJpegIsRefused)
{
    try {
        // 1000 × 4 × 20 = 80000, past 65535, so the call throws before it returns; that width is
        // the message's first argument.
        LabelPictureSize(1000, 24, 20, 0); // 80000 pixels wide
        ADD_FAILURE() << "no refusal";
    } catch (const EAppError &error) {
        EXPECT_EQ(error.Message(), TPictureTexts::Text(&TPictureTexts::sMsgPictureTooLarge).arg(80000).arg(1920));
    }
}

TEST(LabelPicture, TheBorderSurroundsTheWhiteLabel)
{
    TLabelPrint label; // 50 x 24 mm
    const QColor frame(0, 106, 182);
    const QImage picture = LabelPicture(label, 1, 5, frame);
    // A border of 5 around 200 × 96 puts the frame in columns 0–4 and 205–209 and in rows 0–4 and
    // 101–105; the points below probe each edge of it.
    ASSERT_EQ(picture.size(), QSize(210, 106));
    for (const QPoint p :
         {QPoint(0, 0), QPoint(4, 50), QPoint(209, 105), QPoint(100, 4), QPoint(205, 50), QPoint(100, 101)})
        EXPECT_EQ(picture.pixelColor(p), frame) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(5, 5), QPoint(204, 100), QPoint(100, 50)})
        EXPECT_EQ(picture.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
}

TEST(LabelPicture, JpegReadBackWithItsSize)
{
    TLabelPrint label;
    const QString file = brxtest::FreshDir(QStringLiteral("picture")) + QStringLiteral("/label.jpg");
    SaveJpeg(LabelPicture(label, 1.5, 2, Qt::red), file);
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    // 50 × 4 × 1.5 = 300 and 24 × 4 × 1.5 = 144, each plus a border of 2 on both sides.
    EXPECT_EQ(reader.size(), QSize(304, 148));
    // No directory can be made under /proc, so the write throws EAppError.
    EXPECT_THROW(SaveJpeg(LabelPicture(label, 1, 0, Qt::red), QStringLiteral("/proc/no/label.jpg")), EAppError);
}

// A symbol a print run would refuse is refused here too, with the same message, and no file
// is written: a picture holding the refusal where the barcode should be is no label.
TEST(LabelPicture, ASymbolThePrinterWouldRefuseIsNotSaved)
{
    TLabelPrint label;
    auto bar = std::make_unique<TLabelBar1D>(&label);
    bar->SetBarcodeType(bcCode39);
    bar->SetText(QStringLiteral("lower case"));
    label.FItems.push_back(std::move(bar));
    QString name, why;
    // For Code 39 text in lower case, CheckBarcodeErr returns false and fills name and why, which
    // the refusal message is then expected to contain.
    ASSERT_FALSE(label.CheckBarcodeErr(&name, &why));
    const QString file = brxtest::FreshDir(QStringLiteral("refused-picture")) + QStringLiteral("/label.jpg");
    try {
        SaveJpeg(LabelPicture(label, 1, 0, Qt::white), file);
        ADD_FAILURE() << "saved";
    } catch (const EAppError &error) {
        EXPECT_TRUE(error.Message().contains(name)) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(why)) << error.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
