// Large pictures: up to 100 megapixels are read, held at the resolution the label can print
// rather than at their own, and printed; a larger one, or one whose header claims more than
// its file holds, is refused with a message that names its size, before anything is decoded.
// The large pictures are written at run time (LargePictures.h); crafted headers are small
// pictures with their sizes rewritten.
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>
#include <zlib.h>

#include "PictureTestSupport.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelPic.h"
#include "engine/render/PictureCodec.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/support/LargePictures.h"
#include "tests/support/TestSupport.h"

namespace {

using brxtest::PeakGrowthMiB;
using brxtest::ReadAll;

// Memory a picture may take while it is read: what its held size needs and a margin; far
// below what any of these pictures needs whole (a 40-megapixel photo takes 160 MB).
constexpr double kMostReadingMiB = 150;
constexpr double kMostRefusingMiB = 30;

QByteArray Grey(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(200);
    return pictest::Encode(image, format);
}

// A JPEG whose frame header (SOF0) says width × height.
QByteArray JpegSaying(int width, int height)
{
    QByteArray jpeg = Grey(16, 16, "jpg");
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    qToBigEndian<quint16>(quint16(height), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(quint16(width), jpeg.data() + frame + 7);
    return jpeg;
}

// A 16 × 16 grey PNG whose header says width × height (its checksum made good).
QByteArray PngSaying(int width, int height)
{
    QByteArray png = Grey(16, 16, "png");
    qToBigEndian<quint32>(quint32(width), png.data() + 16);
    qToBigEndian<quint32>(quint32(height), png.data() + 20);
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(png.constData() + 12), 17));
    qToBigEndian<quint32>(crc, png.data() + 29);
    return png;
}

// A 4 × 4 uncompressed BMP whose header says width × height.
QByteArray BmpSaying(int width, int height)
{
    QByteArray bmp = pictest::Encode(pictest::HalfBlack(4, 4), "bmp");
    qToLittleEndian<qint32>(width, bmp.data() + 18);
    qToLittleEndian<qint32>(height, bmp.data() + 22);
    return bmp;
}

// A GIF with a screen of `screen` and one image of `image` on it, over a few bytes of LZW data.
QByteArray GifSaying(QSize screen, QSize image)
{
    const auto size = [](QSize of) {
        char bytes[4];
        qToLittleEndian<quint16>(quint16(of.width()), bytes);
        qToLittleEndian<quint16>(quint16(of.height()), bytes + 2);
        return QByteArray(bytes, 4);
    };
    QByteArray gif("GIF89a");
    gif += size(screen);
    gif.append("\x80\x00\x00", 3);             // two colours, background 0
    gif.append("\x00\x00\x00\xFF\xFF\xFF", 6); // black, white
    gif.append("\x2C\x00\x00\x00\x00", 5);     // the image, at 0, 0
    gif += size(image);
    gif.append("\x00\x02\x02\x44\x01\x00\x3B", 7); // its LZW data, the end
    return gif;
}

// A grey PNG of 16 bits a channel, the left half black.
QByteArray DeepPng(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale16);
    image.fill(Qt::white);
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<quint16 *>(image.scanLine(y)), width / 2, quint16(0));
    return pictest::Encode(image, "png");
}

// A noisy grey PNG larger than the test's room, cut in the middle of its rows: the header
// passes, the rows run out.
QByteArray CutPng()
{
    QImage image(2600, 2600, QImage::Format_Grayscale8);
    QRandomGenerator random(55);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.scanLine(y)[x] = uchar(random.bounded(256));
    const QByteArray png = pictest::Encode(image, "png");
    return png.left(png.size() / 2);
}

} // namespace

TEST(LargePicture, HeadersAreJudgedBeforeAnythingIsDecoded)
{
    using TReason = TPictureRefusal::TReason;
    // Pictures larger than the room are decoded straight to its size where the format allows.
    const QSize a4(4960, 7016); // an A4 page at 600 dpi
    const QString scan = brxtest::LargePng(a4.width(), a4.height(), QImage::Format_Grayscale8);
    const struct {
        const char *id;
        QByteArray bytes;
        TReason reason;
        QSize size; // the picture's own, or the one its header claims
        QSize held; // read: the size it is held at in the room
        QSize room = {2500, 2500};
    } cases[] = {
        {"a 40-megapixel JPEG photo, held at the room's size",
         ReadAll(brxtest::LargeJpeg(7300, 5500)),
         TReason::None,
         {7300, 5500},
         {2500, 1884}},
        {"a 10000 x 8000 1-bit PNG, read row by row into the room",
         ReadAll(brxtest::LargePng(10000, 8000, QImage::Format_Mono)),
         TReason::None,
         {10000, 8000},
         {2500, 2000}},
        {"an A4 page scanned at 600 dpi, read row by row into the room",
         ReadAll(scan),
         TReason::None,
         a4,
         {1767, 2500}},
        {"the A4 page whole, in a room that holds it", ReadAll(scan), TReason::None, a4, a4, {8000, 8000}},
        {"a 30000 x 30000 PNG bomb: more than 100 megapixels",
         ReadAll(brxtest::PngBomb(30000)),
         TReason::TooLarge,
         {30000, 30000},
         {}},
        {"a JPEG header of 20000 x 20000", JpegSaying(20000, 20000), TReason::TooLarge, {20000, 20000}, {}},
        {"a PNG header of 9000 x 9000 over a few hundred bytes",
         PngSaying(9000, 9000),
         TReason::ClaimsMore,
         {9000, 9000},
         {}},
        {"an uncompressed BMP header of 5000 x 4000 over 16 pixels",
         BmpSaying(5000, 4000),
         TReason::ClaimsMore,
         {5000, 4000},
         {}},
        {"a 16-bit PNG, read row by row, not at eight bytes a pixel",
         DeepPng(300, 200),
         TReason::None,
         {300, 200},
         {300, 200}},
        {"a GIF image of 10000 x 9000 in 40 bytes",
         GifSaying({10000, 9000}, {10000, 9000}),
         TReason::ClaimsMore,
         {10000, 9000},
         {}},
        {"a GIF pixel on a screen of 12000 x 9000, which Qt decodes whole",
         GifSaying({12000, 9000}, {1, 1}),
         TReason::TooLarge,
         {12000, 9000},
         {}},
        {"a PNG whose rows run out halfway", CutPng(), TReason::ClaimsMore, {2600, 2600}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_FALSE(c.bytes.isEmpty());
        TPicture picture;
        TPictureRefusal why;
        const bool read = picture.LoadFromFileBytes(c.bytes, QStringLiteral("png"), c.room, &why);
        EXPECT_EQ(read, c.reason == TReason::None);
        EXPECT_EQ(why.Reason, c.reason);
        if (read) {
            EXPECT_EQ(picture.Size(), QSizeF(c.size));
            EXPECT_EQ(picture.HeldSize(), c.held);
            EXPECT_EQ(picture.Bytes(), c.bytes) << "the file's own bytes are kept";
            continue;
        }
        EXPECT_TRUE(picture.IsEmpty());
        EXPECT_EQ(why.Size, c.size);
        const QString message = why.Message(QStringLiteral("big.png"));
        EXPECT_TRUE(message.contains(QStringLiteral("%1 × %2").arg(c.size.width()).arg(c.size.height())))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("big.png"))) << message.toStdString();
    }
}

// The bomb is refused from its header: nothing near its 112 MB of rows (or the 3.6 GB of
// its pixels) is ever allocated.
TEST(LargePicture, ABombIsRefusedNamingItsSizeWithinBoundedMemory)
{
    const QString bomb = brxtest::PngBomb(30000);
    ASSERT_LT(QFileInfo(bomb).size(), 200 * 1024);
    TLabelPrint doc;
    TLabelPic item(&doc);
    QString why;
    bool loaded = true;
    const double growth = PeakGrowthMiB([&] { loaded = item.LoadImageFromFile(bomb, &why); });
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(why.contains(QStringLiteral("30000 × 30000"))) << why.toStdString();
    EXPECT_TRUE(why.contains(bomb)) << why.toStdString();
    EXPECT_TRUE(item.Picture().IsEmpty());
    EXPECT_LT(growth, kMostRefusingMiB);
}

// Placed on a 100 x 150 mm label at 300 dpi, each picture is held at what twice the label's
// resolution needs, its memory bounded while it is read, and prints: the left half of the
// item's place on the page is black, the right half white.
TEST(LargePicture, APhotoAScanAndA1BitPictureArePlacedHeldAtPrintResolutionAndPrinted)
{
    const struct {
        const char *id;
        QString file;
        QSize size;
    } cases[] = {
        {"a 40-megapixel photo", brxtest::LargeJpeg(7300, 5500), {7300, 5500}},
        {"an A4 page scanned at 600 dpi", brxtest::LargePng(4960, 7016, QImage::Format_Grayscale8), {4960, 7016}},
        {"a 10000 x 8000 1-bit picture", brxtest::LargePng(10000, 8000, QImage::Format_Mono), {10000, 8000}},
    };
    const int roomSide = 3544; // 150 mm at 600 dpi, rounded up
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        doc.FDPI = 300;
        doc.FPaperWidth = doc.FWidth = TFixed::FromInt(100);
        doc.FPaperHeight = doc.FHeight = TFixed::FromInt(150);
        auto *item = static_cast<TLabelPic *>(doc.AddItem(std::make_unique<TLabelPic>(&doc)));
        bool loaded = false;
        const double growth = PeakGrowthMiB([&] { loaded = item->LoadImageFromFile(c.file); });
        ASSERT_TRUE(loaded);
        EXPECT_LT(growth, kMostReadingMiB);
        EXPECT_EQ(item->Picture().Size(), QSizeF(c.size));
        const QSize held = item->Picture().HeldSize();
        EXPECT_EQ(std::max(held.width(), held.height()), std::min(roomSide, std::max(c.size.width(), c.size.height())));
        EXPECT_NEAR(double(held.width()) / held.height(), double(c.size.width()) / c.size.height(), 0.002);

        item->FitNewSource(doc.FWidth, doc.FHeight);
        item->GenScreenBits();
        TRecordingPrintSystem printers;
        printers.AddPrinter({QStringLiteral("Office"), {}, 100, true, true});
        doc.Print(1, 1, false, printers);
        ASSERT_EQ(printers.LastJob()->Pages.size(), 1u);
        const QImage &page = printers.LastJob()->Pages.front();
        const double p = 100 / 25.4;
        const QRect place(int(item->Left().ToDouble() * p), int(item->Top().ToDouble() * p),
                          int(item->Width().ToDouble() * p), int(item->Height().ToDouble() * p));
        const QRect left(place.left() + 2, place.top() + 2, place.width() / 2 - 4, place.height() - 4);
        const QRect right = left.translated(place.width() / 2, 0);
        EXPECT_EQ(pictest::DarkPixels(page, left), left.width() * left.height());
        EXPECT_EQ(pictest::DarkPixels(page, right), 0);
    }
}
