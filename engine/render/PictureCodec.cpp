#include "engine/render/PictureCodec.h"

#include <QBuffer>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <emf2svg.h>
#include <memory>
#include <optional>

#include "engine/foundation/EngineTexts.h"
#include "engine/render/RasterDecode.h"

namespace {

struct TFormatName {
    TPictureFormat format;
    const char *extension; // the usual one, stored for a picture that came without it
    const char *reader;    // Qt's image reader
};

constexpr std::array<TFormatName, 6> kFormats{{
    {TPictureFormat::Jpeg, "jpg", "jpeg"},
    {TPictureFormat::Png, "png", "png"},
    {TPictureFormat::Gif, "gif", "gif"},
    {TPictureFormat::Bmp, "bmp", "bmp"},
    {TPictureFormat::Emf, "emf", nullptr},
    {TPictureFormat::Svg, "svg", nullptr},
}};

const TFormatName *FindFormat(TPictureFormat format)
{
    for (const auto &entry : kFormats) {
        if (entry.format == format)
            return &entry;
    }
    return nullptr;
}

quint32 Le32(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

// [MS-EMF] 2.3.4.2 EMR_HEADER: type 1, at least 88 bytes, " EMF" at offset 40.
constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmfSignature = 0x464D4520;
constexpr qsizetype kEmfHeaderMin = 88;

bool HasEmfHeader(QByteArrayView bytes)
{
    return bytes.size() >= kEmfHeaderMin && Le32(bytes, 0) == kEmrHeader && Le32(bytes, 40) == kEmfSignature;
}

// Records that create a GDI object name its index in the handle table right after their
// type and size ([MS-EMF] 2.3.7).
constexpr std::array<quint32, 9> kObjectCreators{38, 39, 49, 82, 93, 94, 95, 99, 122};
constexpr qsizetype kHandleCountOffset = 56; // a 16-bit count in the header

// Parts of the header that the converter reads through an offset of the header's own, without
// looking where it points: the description (a count of UTF-16 characters at 60, its offset at
// 64; with a count of 0 the converter scans for an end from the offset on) and, in headers of
// 100 bytes or more, the pixel format (a size in bytes at 88, its offset at 92).
struct THeaderPart {
    qsizetype countAt, offsetAt, unitSize, minHeaderSize;
};
constexpr std::array<THeaderPart, 2> kHeaderParts{{{60, 64, 2, kEmfHeaderMin}, {88, 92, 1, 100}}};

// A part that does not lie inside the header record is dropped from the copy the converter
// reads: count and offset 0. An offset of 0 points at the record's type, 1, whose second
// UTF-16 unit is 0: a scan from there ends at once. GDI plays such files and ignores these
// parts, so the picture still shows.
void DropHeaderPartsOutside(QByteArray &emf)
{
    const quint64 headerSize = Le32(emf, 4);
    for (const THeaderPart &part : kHeaderParts) {
        if (headerSize < quint64(part.minHeaderSize))
            continue;
        const quint64 count = Le32(emf, part.countAt);
        const quint64 offset = Le32(emf, part.offsetAt);
        const bool empty = count == 0 && offset == 0;
        const bool inside = offset >= quint64(kEmfHeaderMin) &&
                            offset + std::max<quint64>(count, 1) * quint64(part.unitSize) <= headerSize;
        if (!empty && !inside) {
            qToLittleEndian<quint32>(0, emf.data() + part.countAt);
            qToLittleEndian<quint32>(0, emf.data() + part.offsetAt);
        }
    }
}

// Checks that every record ([MS-EMF] 2.3: type, size, size a multiple of 4 and at least 8)
// lies inside the data and that the end record comes; the converter trusts record sizes, so
// nothing else reaches it. Gives the highest object index the records create, or -1.
std::optional<qint64> CheckEmfRecords(QByteArrayView bytes)
{
    if (!HasEmfHeader(bytes) || Le32(bytes, 4) < kEmfHeaderMin)
        return std::nullopt;
    qint64 highest = -1;
    qsizetype offset = 0;
    while (offset + 8 <= bytes.size()) {
        const quint32 type = Le32(bytes, offset);
        const quint32 size = Le32(bytes, offset + 4);
        if (size < 8 || size % 4 != 0 || size > static_cast<quint64>(bytes.size() - offset))
            return std::nullopt;
        if (type == kEmrEof)
            return highest;
        if (size >= 12 && std::find(kObjectCreators.begin(), kObjectCreators.end(), type) != kObjectCreators.end())
            highest = std::max<qint64>(highest, Le32(bytes, offset + 8));
        offset += size;
    }
    return std::nullopt;
}

bool IsSvgText(QByteArrayView bytes)
{
    // A UTF-8 byte-order mark, blanks, then markup that names an svg element early on.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size() && static_cast<unsigned char>(bytes[start]) <= ' ')
        ++start;
    if (start >= bytes.size() || bytes[start] != '<')
        return false;
    const QByteArrayView head = bytes.sliced(start, std::min<qsizetype>(bytes.size() - start, 4096));
    return head.indexOf(QByteArrayView("<svg")) >= 0;
}

TPictureRefusal::TReason ReasonOf(TRasterResult result)
{
    switch (result) {
    case TRasterResult::Read:
        return TPictureRefusal::TReason::None;
    case TRasterResult::TooLarge:
        return TPictureRefusal::TReason::TooLarge;
    case TRasterResult::ClaimsMore:
        return TPictureRefusal::TReason::ClaimsMore;
    case TRasterResult::Unreadable:
        break;
    }
    return TPictureRefusal::TReason::Unreadable;
}

} // namespace

TPictureFormat SniffPictureFormat(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xD8"))
        return TPictureFormat::Jpeg;
    if (bytes.startsWith("\x89P"))
        return TPictureFormat::Png;
    if (bytes.startsWith("GIF8"))
        return TPictureFormat::Gif;
    if (bytes.startsWith("BM"))
        return TPictureFormat::Bmp;
    if (HasEmfHeader(bytes))
        return TPictureFormat::Emf;
    if (IsSvgText(bytes))
        return TPictureFormat::Svg;
    return TPictureFormat::Unknown;
}

TPictureFormat FormatOfFileType(const QString &fileType)
{
    if (fileType == QLatin1String("jpg") || fileType == QLatin1String("jpeg"))
        return TPictureFormat::Jpeg;
    for (const auto &entry : kFormats) {
        if (entry.format != TPictureFormat::Jpeg && fileType == QLatin1String(entry.extension))
            return entry.format;
    }
    return TPictureFormat::Bmp;
}

QString FileTypeForFormat(TPictureFormat format, const QString &fileType)
{
    if (FormatOfFileType(fileType) == format)
        return fileType;
    const TFormatName *entry = FindFormat(format);
    return entry ? QLatin1String(entry->extension) : fileType;
}

QString EmfToSvg(const QByteArray &emf)
{
    const std::optional<qint64> highestObject = CheckEmfRecords(emf);
    if (!highestObject)
        return {};
    QByteArray input = emf; // the converter takes a writable buffer
    DropHeaderPartsOutside(input);
    // Some writers (zint among them) number objects past the header's handle count; GDI
    // plays such files, the converter refuses them. Widen the count of the copy instead.
    const qint64 handles = qFromLittleEndian<quint16>(input.constData() + kHandleCountOffset);
    if (*highestObject >= handles && *highestObject < 0xFFFF)
        qToLittleEndian<quint16>(static_cast<quint16>(*highestObject + 1), input.data() + kHandleCountOffset);
    char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char *out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(input.data(), static_cast<size_t>(input.size()), &out, &length, &options);
    const std::unique_ptr<char, decltype(&free)> owned(out, &free);
    if (!ok || !out)
        return {};
    return QString::fromUtf8(out, static_cast<qsizetype>(length));
}

QString TPictureRefusal::Message(const QString &fileName) const
{
    const TEngineTexts texts = TEngineTexts::Current();
    switch (Reason) {
    case TReason::TooLarge:
        return texts.sMsgPictureTooLarge.arg(fileName).arg(Size.width()).arg(Size.height());
    case TReason::ClaimsMore:
        return texts.sMsgPictureClaimsMore.arg(fileName).arg(Size.width()).arg(Size.height());
    case TReason::None:
    case TReason::Unreadable:
        break;
    }
    return {};
}

bool TPicture::LoadFromBytes(const QByteArray &bytes, const QString &fileType, QSize room)
{
    Clear();
    FBytes = bytes;
    FRefusal.Reason = TPictureRefusal::TReason::Unreadable;
    if (bytes.isEmpty())
        return false;
    TPictureFormat format = SniffPictureFormat(bytes);
    if (format == TPictureFormat::Unknown || format == TPictureFormat::Svg)
        format = FormatOfFileType(fileType);
    if (format == TPictureFormat::Emf) {
        if (!FMeta.SetText(EmfToSvg(bytes)))
            return false;
    } else if (const TFormatName *entry = FindFormat(format); entry && entry->reader) {
        TRasterDecode decode = DecodeRaster(bytes, entry->reader, room);
        FRefusal = {ReasonOf(decode.Result), decode.Size};
        if (decode.Result != TRasterResult::Read)
            return false;
        FImage = std::move(decode.Image);
        FSize = decode.Size;
    } else {
        return false;
    }
    FRefusal = {};
    FFormat = format;
    return true;
}

bool TPicture::LoadFromFileBytes(const QByteArray &bytes, const QString &fileType, QSize room, TPictureRefusal *why)
{
    TPicture loaded;
    if (!loaded.LoadFromBytes(bytes, fileType, room)) {
        TPictureRefusal refusal = loaded.Refusal();
        if (refusal.Reason == TPictureRefusal::TReason::Unreadable) {
            // Another format Qt reads: decoded whole, since it is kept as the PNG of itself.
            const TRasterDecode other = DecodeRaster(bytes, nullptr, QSize());
            if (other.Result != TRasterResult::Read)
                refusal = {ReasonOf(other.Result), other.Size};
            QByteArray png;
            QBuffer buffer(&png);
            if (other.Result == TRasterResult::Read && buffer.open(QIODevice::WriteOnly) &&
                other.Image.save(&buffer, "png")) {
                buffer.close();
                if (loaded.LoadFromBytes(png, QStringLiteral("png"), room))
                    refusal = {};
            }
        }
        if (refusal.Reason != TPictureRefusal::TReason::None) {
            if (why)
                *why = refusal;
            return false;
        }
    }
    *this = std::move(loaded);
    return true;
}

void TPicture::Clear()
{
    FBytes.clear();
    FFormat = TPictureFormat::Unknown;
    FImage = QImage();
    FSize = QSize();
    FMeta.Clear();
    FRefusal = {};
}

void TPicture::HoldAtLeast(QSize pixels)
{
    if (FImage.isNull() || FImage.size() == FSize || pixels.isEmpty())
        return;
    // The picture's proportions at the scale that gives `pixels` at least, across and down;
    // never above the picture's own size, which is all there is to decode (and a very wide
    // picture stretched into a tall item would otherwise ask for more pixels than an int holds).
    const double factor =
        std::min(1.0, std::max(double(pixels.width()) / FSize.width(), double(pixels.height()) / FSize.height()));
    const QSize wanted =
        ::HeldSize(FSize, QSize(int(std::ceil(FSize.width() * factor)), int(std::ceil(FSize.height() * factor))));
    if (wanted.width() <= FImage.width() && wanted.height() <= FImage.height())
        return;
    const TFormatName *entry = FindFormat(FFormat);
    if (!entry || !entry->reader)
        return;
    TRasterDecode decode = DecodeRaster(FBytes, entry->reader, wanted);
    if (decode.Result == TRasterResult::Read)
        FImage = std::move(decode.Image);
}

QSizeF TPicture::Size() const
{
    switch (FFormat) {
    case TPictureFormat::Unknown:
    case TPictureFormat::Svg:
        return {};
    case TPictureFormat::Emf:
        return FMeta.Size();
    default:
        return FSize;
    }
}

void TPicture::Draw(QPainter &painter, const QRectF &target) const
{
    if (FFormat == TPictureFormat::Emf) {
        FMeta.Draw(painter, target);
    } else if (!FImage.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, FImage);
        painter.restore();
    }
}
