/*
 * Keeps either a raster picture or an SVG drawing for the picture item, with `FFileType` selecting
 * which one is in use. Saving packs the picture's bytes into packed picture text, or writes the
 * drawing's source text. `LoadSource` rebuilds the chosen source from that text when it or the
 * type has changed. Files loaded through `LoadImageFromFile` are sniffed by content, and only a
 * successful load replaces a source. Each successful load or replacement clears the other source,
 * and `SourceChanged` tells the bitmap base.
 */
#include "engine/items/LabelPic.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/Fixed.h"

#include "engine/table/PackedTable.h"
#include "platform/AppError.h"
#include "platform/RegularFile.h"

namespace {

const QString kSvgType = QStringLiteral("svg");

} // namespace

QString PictureToBase64(const TPicture &picture)
{
    return StreamToPackedText(QByteArrayView(picture.Bytes()));
}

void PictureFromBase64(TPicture &picture, const QString &text, const QString &fileType, QSize room)
{
    QByteArray bytes;
    try {
        // Text that fails to decode or inflate raises, and the picture is then cleared rather than
        // left holding older bytes.
        bytes = PackedTextToBytes(text);
    } catch (const EAppError &) {
        picture.Clear();
        return;
    }
    picture.LoadFromBytes(bytes, fileType, room);
}

QString SvgToText(const TSvgDrawing &svg)
{
    return svg.Text();
}

// A drawing with a line break after its last tag shows, saves and opens again alike.
bool SvgFromText(TSvgDrawing &svg, const QString &text)
{
    // `KeptValue` normalises the text first, so the drawing matches its text as the label file
    // keeps it.
    return svg.SetText(KeptValue(text));
}

TLabelPic::TLabelPic(TLabelPrint *_Owner) : TLabelBitmapItem(_Owner)
{
}

TLabelPic::~TLabelPic() = default;

bool TLabelPic::IsSvg() const
{
    // The type is compared exactly, so the lower-case "svg" written by the loaders is what selects
    // the drawing.
    return FFileType == kSvgType;
}

std::unique_ptr<TLabelItem> TLabelPic::Copy() const
{
    auto copy = std::make_unique<TLabelPic>(FOwner);
    CopyBitmapItemTo(*copy);
    copy->FFileType = FFileType;
    copy->img = img;
    copy->fsvg = fsvg;
    return copy;
}

void TLabelPic::SaveWithSource(TXmlNode node, const QString &source) const
{
    TLabelItem::Save2Node(node);
    SaveSettingsHead(node);
    node.vecSetSonValue(QStringLiteral("FileType"), FFileType);
    node.vecSetSonValue(QStringLiteral("Image"), source);
    SaveSettingsTail(node);
}

QString TLabelPic::PackedSource() const
{
    return IsSvg() ? SvgToText(fsvg) : PictureToBase64(img);
}

bool TLabelPic::LoadSource(TXmlNode node, const QString &packed, bool samePacked)
{
    // The file type decides how the packed text reads.
    const QString fileType = node.vecGetSonValue(QStringLiteral("FileType"), QString());
    // Reloading is skipped only when both the text and the type are unchanged. A changed type
    // alone forces a fresh decode.
    if (samePacked && fileType == FFileType)
        return false;
    FFileType = fileType;
    // Both sources are emptied first, so a failed decode never leaves the other kind of source
    // behind.
    img.Clear();
    fsvg.Clear();
    if (IsSvg()) {
        SvgFromText(fsvg, packed);
    } else {
        PictureFromBase64(img, packed, FFileType, PictureRoom());
        if (!img.IsEmpty())
            FFileType = FileTypeForFormat(img.Format(), FFileType);
    }
    return true;
}

QSize TLabelPic::PictureRoom() const
{
    // Without a document the room is empty, which lets a picture be held at its own size.
    if (!FOwner)
        return {};
    constexpr double kHeadroom = 2;
    // The absolute values cover items whose width or height is negative.
    const double longest =
        std::max({FOwner->FPaperWidth.ToDouble(), FOwner->FPaperHeight.ToDouble(), FOwner->FWidth.ToDouble(),
                  FOwner->FHeight.ToDouble(), std::abs(Width().ToDouble()), std::abs(Height().ToDouble())});
    // A file is read before its ranges are judged (a label 10^12 mm high, a DPI in the
    // millions): the side saturates as every pixel coordinate does, and such a room holds any
    // picture whole until the check refuses the file.
    const int side = SaturatedPixels(std::ceil(longest * ScreenScale() * kHeadroom));
    // A side that does not come out positive gives an empty room instead of a zero-sized one.
    return side > 0 ? QSize(side, side) : QSize();
}

void TLabelPic::PrepareSource(QSize pixels)
{
    // Only raster pictures are held at a pixel size; an SVG drawing is drawn directly at whatever
    // size is asked.
    if (!IsSvg())
        img.HoldAtLeast(pixels);
}

bool TLabelPic::LoadImageFromFile(const QString &sFileName, QString *why)
{
    const TFileBytes file = ReadRegularFile(sFileName);
    // A file that cannot be read returns false without setting `why`.
    if (!file.Read())
        return false;
    const QByteArray &bytes = file.Bytes;
    const QString extension = QFileInfo(sFileName).suffix().toLower();
    const TPictureFormat sniffed = SniffPictureFormat(bytes);
    // The content decides first. The ".svg" extension counts only when the sniffer cannot
    // recognise the bytes.
    if (sniffed == TPictureFormat::Svg || (sniffed == TPictureFormat::Unknown && extension == kSvgType)) {
        TSvgDrawing drawing;
        // The drawing is parsed into a local object, so a rejected SVG leaves the current picture,
        // drawing and type untouched.
        if (!SvgFromText(drawing, TSvgDrawing::TextOfBytes(bytes)))
            return false;
        fsvg = std::move(drawing);
        img.Clear();
        FFileType = kSvgType;
    } else {
        TPicture picture;
        TPictureRefusal refusal;
        if (!picture.LoadFromFileBytes(bytes, extension, PictureRoom(), &refusal)) {
            // The refusal message is built only when the caller asked for one.
            if (why)
                *why = refusal.Message(sFileName);
            return false;
        }
        // The stored type comes from the decoded format, with the lower-cased extension passed as
        // the fallback.
        FFileType = FileTypeForFormat(picture.Format(), extension);
        img = std::move(picture);
        fsvg.Clear();
    }
    SourceChanged();
    return true;
}

void TLabelPic::SetSvgText(const QString &text)
{
    // The item switches to the drawing whatever the renderer made of the text, and any raster
    // picture is dropped.
    SvgFromText(fsvg, text);
    img.Clear();
    FFileType = kSvgType;
    SourceChanged();
}

bool TLabelPic::LoadPathFile(const QString &fileName, QString *why)
{
    return LoadImageFromFile(fileName, why);
}

QString TLabelPic::SourceRefusal() const
{
    // An SVG drawing is never refused; for a picture, the item's name takes the place of a file
    // name in the message.
    return IsSvg() ? QString() : img.Refusal().Message(FName);
}

QSizeF TLabelPic::SourceSize() const
{
    return IsSvg() ? fsvg.Size() : img.Size();
}

void TLabelPic::PaintSource(QPainter &painter, const QSize &size) const
{
    // Either source is scaled to fill the whole target from the origin, so the caller sets the
    // size and the turn.
    const QRectF target(QPointF(0, 0), QSizeF(size));
    if (IsSvg())
        fsvg.Draw(painter, target);
    else
        img.Draw(painter, target);
}
