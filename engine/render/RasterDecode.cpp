#include "engine/render/RasterDecode.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "engine/render/PictureHeader.h"
#include "engine/render/PngShrink.h"

namespace {

// Qt refuses by default to allocate more than 128 MiB for a picture, which a 40-megapixel
// photo needs. The header is judged before Qt reads (at most kMaxPicturePixels), so Qt's limit
// is set to what the largest picture takes at four bytes a pixel; a PNG of 16-bit channels,
// which Qt would decode at eight, is read row by row instead. The limit stays Qt's guard for
// a reader that allocates more than its header told. It is Qt's one for the whole program;
// only the pictures read here go through Qt's readers.
void AllowLargePictures()
{
    static const bool allowed = [] {
        constexpr qint64 kBytesPerPixel = 4;
        QImageReader::setAllocationLimit(int(kMaxPicturePixels * kBytesPerPixel / (1024 * 1024)) + 1);
        return true;
    }();
    Q_UNUSED(allowed);
}

TRasterResult FromVerdict(THeaderVerdict verdict)
{
    switch (verdict) {
    case THeaderVerdict::TooLarge:
        return TRasterResult::TooLarge;
    case THeaderVerdict::ClaimsMore:
        return TRasterResult::ClaimsMore;
    case THeaderVerdict::Fits:
        break;
    }
    return TRasterResult::Read;
}

} // namespace

QSize HeldSize(QSize size, QSize room)
{
    if (room.isEmpty() || (size.width() <= room.width() && size.height() <= room.height()))
        return size;
    const double factor = std::min(double(room.width()) / size.width(), double(room.height()) / size.height());
    return QSize(std::max(1, int(std::lround(size.width() * factor))),
                 std::max(1, int(std::lround(size.height() * factor))));
}

TRasterDecode DecodeRaster(const QByteArray &bytes, const char *format, QSize room)
{
    AllowLargePictures();
    TRasterDecode decode;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return decode;
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    // A reader that cannot tell the size before decoding is not trusted with the limit above.
    const QSize told = reader.size();
    const QByteArray name = reader.format();
    decode.Size = ClaimedPictureSize(bytes, name, told);
    if (decode.Size.isEmpty())
        return decode;
    decode.Result = FromVerdict(JudgePictureHeader(bytes, name, decode.Size));
    if (decode.Result != TRasterResult::Read)
        return decode;
    const QSize held = HeldSize(decode.Size, room);
    if (name == "png" && (held != decode.Size || IsDeepPng(bytes))) {
        // Straight to the held size, row by row; an interlaced PNG comes whole from Qt below.
        switch (ReadPngShrunk(bytes, decode.Size, held, decode.Image)) {
        case TPngShrink::Read:
            return decode;
        case TPngShrink::DataShort:
            decode.Result = TRasterResult::ClaimsMore;
            return decode;
        case TPngShrink::Interlaced:
        case TPngShrink::Failed:
            break;
        }
    }
    if (held != decode.Size && name == "jpeg")
        reader.setScaledSize(held); // libjpeg decodes at 1/2, 1/4 or 1/8 scale, Qt reduces the rest
    decode.Image = reader.read();
    if (!decode.Image.isNull() && decode.Image.size() != held)
        decode.Image = decode.Image.scaled(held, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    decode.Result = decode.Image.isNull() ? TRasterResult::Unreadable : TRasterResult::Read;
    return decode;
}
