/*
 * Test helpers for two-dimensional symbols. A constructor gives a base symbol a module matrix that
 * the test sets directly. Render draws any symbol onto a white grey image. Two readers decode such
 * an image: one through zxing-cpp in process, and one by running zbarimg on a saved PNG. Render
 * leaves the rotation it was given set on the symbol.
 */
#include "tests/support/TwoDTestSupport.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace twodtest {

TFixedSymbol::TFixedSymbol(int width, int height, const std::vector<std::uint8_t> &modules, int pixelSize)
{
    FPixelWidth = pixelSize;
    FPixelHeight = pixelSize;
    FShowText = false;
    SetImageFromMatrix(width, height, modules);
}

QImage Render(TbcBarcode2DBase &symbol, int rotation, double scale, int margin)
{
    symbol.SetRotation(rotation);
    // At 90 or 270 degrees the drawn sides swap, so a symbol 21 wide and 30 high gets an image
    // width from 30 and a height from 21, each times scale, plus twice the margin.
    const bool quarter = rotation == 90 || rotation == 270;
    const int w = TbcBarcode2DBase::RoundPixel((quarter ? symbol.GetHeight() : symbol.GetWidth()) * scale);
    const int h = TbcBarcode2DBase::RoundPixel((quarter ? symbol.GetWidth() : symbol.GetHeight()) * scale);
    QImage image(w + 2 * margin, h + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        symbol.Draw2DBarcode(painter, scale, scale, margin, margin);
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

std::optional<TDecoded> DecodeZxing(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The stride is passed on because Qt pads each scanline to a multiple of four bytes.
    ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                          int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    TDecoded decoded;
    const ZXing::ByteArray &bytes = result.bytes();
    decoded.Bytes = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    decoded.Utf8 = result.text();
    decoded.Format = ZXing::ToString(result.format());
    return decoded;
}

std::optional<QByteArray> DecodeZbar(const QImage &image)
{
    // The directory and the PNG in it are removed when dir goes out of scope; a run past 60
    // seconds or a nonzero exit gives nothing.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("symbol.png"));
    if (!image.save(path))
        return std::nullopt;
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"), path});
    if (!zbar.waitForFinished(60000) || zbar.exitCode() != 0)
        return std::nullopt;
    QByteArray out = zbar.readAllStandardOutput();
    // zbarimg ends each symbol's output with a line feed of its own.
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}

} // namespace twodtest
