#include "engine/items/LabelPic.h"

#include <QFile>
#include <QFileInfo>

#include "engine/table/PackedTable.h"
#include "platform/AppError.h"

namespace {

const QString kSvgType = QStringLiteral("svg");

} // namespace

QString PictureToBase64(const TPicture &picture)
{
    return StreamToPackedText(QByteArrayView(picture.Bytes()));
}

void PictureFromBase64(TPicture &picture, const QString &text, const QString &fileType)
{
    QByteArray bytes;
    try {
        bytes = PackedTextToBytes(text);
    } catch (const EAppError &) {
        picture.Clear();
        return;
    }
    picture.LoadFromBytes(bytes, fileType);
}

QString SvgToText(const TSvgDrawing &svg)
{
    return svg.Text();
}

// A drawing with a line break after its last tag shows, saves and opens again alike.
bool SvgFromText(TSvgDrawing &svg, const QString &text)
{
    return svg.SetText(KeptValue(text));
}

TLabelPic::TLabelPic(TLabelPrint *_Owner) : TLabelBitmapItem(_Owner)
{
}

TLabelPic::~TLabelPic() = default;

bool TLabelPic::IsSvg() const
{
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

void TLabelPic::Load4Node(TXmlNode node)
{
    TLabelItem::Load4Node(node);
    LoadSettings(node);
    // The file type decides how "Image" reads, so it comes first.
    FFileType = node.vecGetSonValue(QStringLiteral("FileType"), QString());
    const QString image = node.vecGetSonValue(QStringLiteral("Image"), QString());
    img.Clear();
    fsvg.Clear();
    if (IsSvg()) {
        SvgFromText(fsvg, image);
    } else {
        PictureFromBase64(img, image, FFileType);
        if (!img.IsEmpty())
            FFileType = FileTypeForFormat(img.Format(), FFileType);
    }
    SourceChanged();
}

bool TLabelPic::LoadImageFromFile(const QString &sFileName)
{
    QFile file(sFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    const QString extension = QFileInfo(sFileName).suffix().toLower();
    const TPictureFormat sniffed = SniffPictureFormat(bytes);
    if (sniffed == TPictureFormat::Svg || (sniffed == TPictureFormat::Unknown && extension == kSvgType)) {
        TSvgDrawing drawing;
        if (!SvgFromText(drawing, TSvgDrawing::TextOfBytes(bytes)))
            return false;
        fsvg = std::move(drawing);
        img.Clear();
        FFileType = kSvgType;
    } else {
        TPicture picture;
        if (!picture.LoadFromFileBytes(bytes, extension))
            return false;
        FFileType = FileTypeForFormat(picture.Format(), extension);
        img = std::move(picture);
        fsvg.Clear();
    }
    SourceChanged();
    return true;
}

void TLabelPic::SetSvgText(const QString &text)
{
    SvgFromText(fsvg, text);
    img.Clear();
    FFileType = kSvgType;
    SourceChanged();
}

bool TLabelPic::LoadPathFile(const QString &fileName)
{
    return LoadImageFromFile(fileName);
}

QSizeF TLabelPic::SourceSize() const
{
    return IsSvg() ? fsvg.Size() : img.Size();
}

void TLabelPic::PaintSource(QPainter &painter, const QSize &size) const
{
    const QRectF target(QPointF(0, 0), QSizeF(size));
    if (IsSvg())
        fsvg.Draw(painter, target);
    else
        img.Draw(painter, target);
}
