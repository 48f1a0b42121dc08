// Content sniffing, the packed picture text and the decoders, with pictures written by
// outside tools (zint, Ghostscript) as the input.
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

#include "PictureTestSupport.h"
#include "barcode/twod/EmfWriter.h"
#include "engine/items/LabelPic.h"
#include "engine/render/PictureCodec.h"

namespace {

using pictest::DataBytes;

QImage Render(const TPicture &picture, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.Draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// A tiny metafile of our own: a 40 x 20 unit picture with a black ellipse in its left half.
QByteArray TinyEmf()
{
    TEmfWriter emf(40, 20);
    emf.SelectObject(emf.CreateSolidBrush(qRgb(0, 0, 0)));
    emf.SelectObject(emf.CreateSolidPen(1, qRgb(0, 0, 0)));
    emf.Ellipse(0, 0, 20, 20);
    return emf.Finish();
}

TEST(PictureCodec, SniffsTheFirstBytes)
{
    struct Case {
        QByteArray bytes;
        TPictureFormat format;
    };
    const Case cases[] = {
        {DataBytes("qr.jpg"), TPictureFormat::Jpeg},
        {DataBytes("qr.png"), TPictureFormat::Png},
        {DataBytes("qr.gif"), TPictureFormat::Gif},
        {DataBytes("qr.bmp"), TPictureFormat::Bmp},
        {DataBytes("qr.emf"), TPictureFormat::Emf},
        {DataBytes("qr.svg"), TPictureFormat::Svg},
        {QByteArray("\xEF\xBB\xBF \r\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), TPictureFormat::Svg},
        {QByteArray("<html><body/></html>"), TPictureFormat::Unknown},
        {DataBytes("qr.tif"), TPictureFormat::Unknown},
        {QByteArray(), TPictureFormat::Unknown},
        {QByteArray("\xFF"), TPictureFormat::Unknown},
        {TinyEmf().left(87), TPictureFormat::Unknown}, // shorter than a metafile header
    };
    for (const Case &c : cases)
        EXPECT_EQ(SniffPictureFormat(c.bytes), c.format) << c.bytes.left(16).toHex().toStdString();
}

TEST(PictureCodec, StoredTypesNameTheirDecoders)
{
    struct Case {
        const char *type;
        TPictureFormat format;
        const char *stored; // the type stored for a picture of that format
    };
    const Case cases[] = {
        {"jpg", TPictureFormat::Jpeg, "jpg"}, {"jpeg", TPictureFormat::Jpeg, "jpeg"},
        {"png", TPictureFormat::Png, "png"},  {"gif", TPictureFormat::Gif, "gif"},
        {"emf", TPictureFormat::Emf, "emf"},  {"svg", TPictureFormat::Svg, "svg"},
        {"bmp", TPictureFormat::Bmp, "bmp"},  {"", TPictureFormat::Bmp, ""},
        {"dib", TPictureFormat::Bmp, "dib"},  {"JPG", TPictureFormat::Bmp, "JPG"}, // types are lower case
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormatOfFileType(QLatin1String(c.type)), c.format) << c.type;
        EXPECT_EQ(FileTypeForFormat(c.format, QLatin1String(c.type)), QLatin1String(c.stored)) << c.type;
    }
    EXPECT_EQ(FileTypeForFormat(TPictureFormat::Jpeg, QStringLiteral("png")), QStringLiteral("jpg"));
    EXPECT_EQ(FileTypeForFormat(TPictureFormat::Png, QStringLiteral("tif")), QStringLiteral("png"));
}

TEST(PackedPictureText, EmptyPictureAndLayout)
{
    EXPECT_EQ(PictureToBase64(TPicture()), QStringLiteral("eJwDAAAAAAE="));

    // Random bytes do not compress: the text runs over several lines of 76 characters
    // joined by CR LF, and zlib itself (not our reader) gives the bytes back.
    QByteArray bytes(3000, Qt::Uninitialized);
    quint32 state = 12345;
    for (char &b : bytes) {
        state = state * 1103515245u + 12345u;
        b = char(state >> 24);
    }
    TPicture picture;
    picture.LoadFromBytes(bytes, QStringLiteral("png"));
    const QString text = PictureToBase64(picture);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 2);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 76);

    const QByteArray compressed = QByteArray::fromBase64(text.toLatin1());
    QByteArray inflated(bytes.size(), Qt::Uninitialized);
    uLongf length = uLongf(inflated.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(inflated.data()), &length,
                         reinterpret_cast<const Bytef *>(compressed.constData()), uLong(compressed.size())),
              Z_OK);
    EXPECT_EQ(inflated, bytes);
}

TEST(PackedPictureText, UnreadableTextGivesAnEmptyPictureAndUndecodableBytesAreKept)
{
    TPicture picture;
    picture.LoadFromBytes(DataBytes("qr.png"), QStringLiteral("png"));
    for (const char *damaged : {"not base64 at all!", "eJwDAAAAAAE=eJw", "AAAA", "eJwDAAA"}) {
        PictureFromBase64(picture, QLatin1String(damaged), QStringLiteral("png"));
        EXPECT_TRUE(picture.IsEmpty()) << damaged;
        EXPECT_TRUE(picture.Bytes().isEmpty()) << damaged;
    }

    // Bytes that inflate but are no picture this program reads (a WMF, say) show nothing but
    // pack to the same bytes again, so saving does not lose them.
    const QByteArray foreign("\xD7\xCD\xC6\x9A not really a placeable metafile");
    TPicture source;
    source.LoadFromBytes(foreign, QStringLiteral("wmf"));
    PictureFromBase64(picture, PictureToBase64(source), QStringLiteral("wmf"));
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(picture.Bytes(), foreign);
}

TEST(PictureCodec, OutsidePicturesDecodeAndShowTheirSymbol)
{
    // zint wrote the same QR symbol as PNG, GIF, BMP and EMF, Ghostscript as JPEG. Each is
    // decoded, drawn, and read back by zxing-cpp.
    for (const char *name : {"qr.png", "qr.gif", "qr.bmp", "qr.jpg", "qr.emf"}) {
        const QString file = QLatin1String(name);
        TPicture picture;
        ASSERT_TRUE(picture.LoadFromBytes(DataBytes(file), file.section(QLatin1Char('.'), 1))) << name;
        EXPECT_FALSE(picture.IsEmpty()) << name;
        EXPECT_GT(picture.Size().width(), 0) << name;
        EXPECT_EQ(pictest::ReadQr(Render(picture, QSize(252, 252))), "Brindomex picture") << name;
    }
}

TEST(PictureCodec, ContentDecidesOverTheStoredType)
{
    // A JPEG stored as "png", a PNG as "" (which names the bitmap decoder): both show.
    TPicture picture;
    ASSERT_TRUE(picture.LoadFromBytes(DataBytes("qr.jpg"), QStringLiteral("png")));
    EXPECT_EQ(picture.Format(), TPictureFormat::Jpeg);
    ASSERT_TRUE(picture.LoadFromBytes(DataBytes("qr.png"), QString()));
    EXPECT_EQ(picture.Format(), TPictureFormat::Png);
}

TEST(PictureCodec, TinyMetafileOfOurOwnRenders)
{
    TPicture picture;
    ASSERT_TRUE(picture.LoadFromBytes(TinyEmf(), QStringLiteral("emf")));
    EXPECT_EQ(picture.Size(), QSizeF(40, 20));
    const QImage image = Render(picture, QSize(80, 40));
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0)); // the ellipse's centre
    EXPECT_EQ(image.pixel(60, 20), qRgb(255, 255, 255));
}

TEST(PictureCodec, BrokenMetafilesNeverReachTheConverter)
{
    const QByteArray emf = TinyEmf();
    QByteArray oversized = emf;
    oversized[108 + 7] = char(0x7F); // the first record after the header claims far more bytes
    QByteArray misaligned = emf;
    misaligned[108 + 4] = char(misaligned[108 + 4] + 2);
    for (const QByteArray &bad : {emf.left(emf.size() - 20), oversized, misaligned}) {
        EXPECT_TRUE(EmfToSvg(bad).isEmpty());
        TPicture picture;
        EXPECT_FALSE(picture.LoadFromBytes(bad, QStringLiteral("emf")));
        EXPECT_TRUE(picture.IsEmpty());
    }
    EXPECT_FALSE(EmfToSvg(emf).isEmpty());
}

// The converter follows the header's description and pixel-format offsets without looking where
// they point (found by fuzzing: a read past the buffer, seen under the address sanitizer). Such
// parts are dropped from what it reads, and the picture still shows, as GDI plays it.
TEST(PictureCodec, HeaderPartsPointingOutsideTheHeaderAreIgnored)
{
    const qsizetype size = TinyEmf().size();
    const struct {
        const char *id;
        qsizetype countAt, offsetAt;
        quint64 count, offset;
    } cases[] = {
        {"description at the end of the data, no count", 60, 64, 0, quint64(size)},
        {"description past the data, a count", 60, 64, 8, quint64(size) + 4000},
        {"description count past the header", 60, 64, 0x40000000, 100},
        {"pixel format far away", 88, 92, 0, 0x22000064},
        {"pixel format size past the data", 88, 92, 0x7FFFFFF0, 100},
    };
    for (const auto &c : cases) {
        QByteArray emf = TinyEmf();
        qToLittleEndian<quint32>(quint32(c.count), emf.data() + c.countAt);
        qToLittleEndian<quint32>(quint32(c.offset), emf.data() + c.offsetAt);
        TPicture picture;
        ASSERT_TRUE(picture.LoadFromBytes(emf, QStringLiteral("emf"))) << c.id;
        const QImage image = Render(picture, QSize(80, 40));
        EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0)) << c.id;
    }
}

TEST(PictureCodec, OtherRasterFormatsFromFilesAreKeptAsPng)
{
    TPicture picture;
    EXPECT_FALSE(picture.LoadFromBytes(DataBytes("qr.tif"), QStringLiteral("tif")));
    ASSERT_TRUE(picture.LoadFromFileBytes(DataBytes("qr.tif"), QStringLiteral("tif")));
    EXPECT_EQ(picture.Format(), TPictureFormat::Png);
    EXPECT_EQ(SniffPictureFormat(picture.Bytes()), TPictureFormat::Png);
    EXPECT_EQ(pictest::ReadQr(Render(picture, QSize(252, 252))), "Brindomex picture");

    TPicture kept;
    kept.LoadFromBytes(DataBytes("qr.gif"), QStringLiteral("gif"));
    EXPECT_FALSE(kept.LoadFromFileBytes("no picture", QStringLiteral("png")));
    EXPECT_EQ(kept.Format(), TPictureFormat::Gif); // a failed load changes nothing
}

} // namespace
