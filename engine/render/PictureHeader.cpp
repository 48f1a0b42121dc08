#include "engine/render/PictureHeader.h"

#include <QtEndian>

namespace {

// PNG: the signature, then the IHDR chunk (width, height, bit depth, colour type).
constexpr qsizetype kPngIhdrEnd = 29;
// zlib's deflate gives at most 1032 bytes for each byte it reads.
constexpr qint64 kDeflateMostRatio = 1032;
// GIF's LZW: a 12-bit code stands for at most 4096 pixels once the table is full; before, the
// 4096 codes of the first table stand for at most 4096 * 4097 / 2 pixels together.
constexpr qint64 kLzwPixelsPerByte = 4096 * 8 / 12 + 1;
constexpr qint64 kLzwFirstTable = qint64(4096) * 4097 / 2;
// BMP: BITMAPINFOHEADER and its successors (40 bytes and more), or the old core header (12).
constexpr qsizetype kBmpCoreHeader = 12;
constexpr qsizetype kBmpInfoHeader = 40;
constexpr quint32 kBmpRgb = 0;
constexpr quint32 kBmpBitfields = 3;
constexpr quint32 kBmpAlphaBitfields = 6;

int PngChannels(quint8 colourType)
{
    switch (colourType) {
    case 2:
        return 3; // RGB
    case 4:
        return 2; // grey and alpha
    case 6:
        return 4; // RGBA
    default:
        return 1; // grey, palette
    }
}

// The least the PNG's compressed data can be: the bytes of its rows (filter bytes aside)
// deflated at the best ratio there is.
bool PngClaimsMore(QByteArrayView bytes, QSize size)
{
    if (!bytes.startsWith("\x89PNG") || bytes.size() < kPngIhdrEnd)
        return false;
    const int depth = quint8(bytes[24]);
    const int channels = PngChannels(quint8(bytes[25]));
    const qint64 rowBytes = (qint64(size.width()) * channels * depth + 7) / 8;
    return rowBytes * size.height() > kDeflateMostRatio * bytes.size();
}

bool GifClaimsMore(QByteArrayView bytes, QSize size)
{
    return qint64(size.width()) * size.height() > kLzwFirstTable + kLzwPixelsPerByte * bytes.size();
}

// An uncompressed bitmap holds every row, each padded to four bytes.
bool BmpClaimsMore(QByteArrayView bytes, QSize size)
{
    if (!bytes.startsWith("BM") || bytes.size() < 14 + kBmpCoreHeader + 4)
        return false;
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes.data() + 14);
    int bitsPerPixel = 0;
    quint32 compression = kBmpRgb;
    if (headerSize == kBmpCoreHeader) {
        bitsPerPixel = qFromLittleEndian<quint16>(bytes.data() + 24);
    } else if (headerSize >= kBmpInfoHeader && bytes.size() >= 14 + kBmpInfoHeader) {
        bitsPerPixel = qFromLittleEndian<quint16>(bytes.data() + 28);
        compression = qFromLittleEndian<quint32>(bytes.data() + 30);
    } else {
        return false;
    }
    if (compression != kBmpRgb && compression != kBmpBitfields && compression != kBmpAlphaBitfields)
        return false; // run-length coded: a few bytes may skip any number of pixels
    const qint64 stride = (qint64(size.width()) * bitsPerPixel + 31) / 32 * 4;
    return stride * size.height() > bytes.size();
}

} // namespace

QSize ClaimedPictureSize(QByteArrayView bytes, const QByteArray &reader, QSize readerSize)
{
    constexpr qsizetype kGifScreenEnd = 10; // "GIF89a", then the screen's width and height
    if (reader != "gif" || bytes.size() < kGifScreenEnd)
        return readerSize;
    return readerSize.expandedTo(
        QSize(qFromLittleEndian<quint16>(bytes.data() + 6), qFromLittleEndian<quint16>(bytes.data() + 8)));
}

bool IsDeepPng(QByteArrayView bytes)
{
    return bytes.startsWith("\x89PNG") && bytes.size() >= kPngIhdrEnd && quint8(bytes[24]) == 16;
}

THeaderVerdict JudgePictureHeader(QByteArrayView bytes, const QByteArray &reader, QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return THeaderVerdict::Fits;
    if (qint64(size.width()) * size.height() > kMaxPicturePixels)
        return THeaderVerdict::TooLarge;
    bool claimsMore = false;
    if (reader == "png")
        claimsMore = PngClaimsMore(bytes, size);
    else if (reader == "gif")
        claimsMore = GifClaimsMore(bytes, size);
    else if (reader == "bmp")
        claimsMore = BmpClaimsMore(bytes, size);
    return claimsMore ? THeaderVerdict::ClaimsMore : THeaderVerdict::Fits;
}
