#include "engine/items/LabelBitmapItem.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/document/DocumentTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Utils.h"
#include "engine/render/BitmapTransform.h"
#include "platform/AppError.h"

namespace {

constexpr double kDefaultDpi = 300;
// Largest bitmap rendered at full scale for printing (256 MiB at four bytes a pixel; an A4
// page at 600 dpi fits whole), for the screen (64 MiB: what a load renders), and the
// longest side of either. A larger one is rendered smaller with the same proportions and
// stretched when drawn, so a huge item prints a little coarser instead of exhausting
// memory, opening it does not take seconds and hundreds of megabytes, and a long thin one
// does not ask a renderer for a strip of millions of pixels.
constexpr qint64 kMaxPrintBitmapPixels = qint64(1) << 26;
constexpr qint64 kMaxScreenBitmapPixels = qint64(1) << 24;
constexpr int kMaxBitmapSide = 1 << 15;

const QString kMissingFileLog = QStringLiteral("该图像文件不存在");

bool IsExistingFile(const QString &fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

QSize LimitedSize(QSize size, qint64 maxPixels)
{
    const double pixels = double(size.width()) * size.height();
    const double longest = std::max(size.width(), size.height());
    const double factor = std::min({1.0, std::sqrt(double(maxPixels) / pixels), kMaxBitmapSide / longest});
    if (factor >= 1)
        return size;
    return QSize(std::max(1, static_cast<int>(size.width() * factor)),
                 std::max(1, static_cast<int>(size.height() * factor)));
}

} // namespace

void DrawBitmapStretched(QPainter &painter, const TPixelRect &rect, const QImage &bitmap)
{
    if (bitmap.isNull() || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect.ToQRect(), bitmap);
    painter.restore();
}

TLabelBitmapItem::TLabelBitmapItem(TLabelPrint *_Owner) : TLabelItem(_Owner)
{
    FLeft = TFixed::FromInt(10);
    FTop = TFixed::FromInt(10);
    FRight = TFixed::FromInt(20);
    FBottom = TFixed::FromInt(20);
    CanSizingLeftTop = CanSizingLeftBottom = CanSizingRightTop = CanSizingRightBottom = true;
    IsRegularRect = true;
}

TLabelBitmapItem::~TLabelBitmapItem() = default;

double TLabelBitmapItem::ScreenDpi() const
{
    return FOwner && FOwner->FDPI > 0 ? FOwner->FDPI : kDefaultDpi;
}

double TLabelBitmapItem::ScreenScale() const
{
    return ScreenDpi() / 25.4;
}

TLabelBitmapItem::TBitsKey TLabelBitmapItem::KeyFor(int turn, double scale) const
{
    return TBitsKey{FSourceSerial, turn, scale, Width(), Height(), FIsBlack};
}

void TLabelBitmapItem::GenBits(int n, QImage &target, double dx)
{
    const int w = MmToPixelsF(Width(), dx);
    const int h = MmToPixelsF(Height(), dx);
    // The source is drawn unturned first: into the item's box with width and height
    // exchanged when the item shows it turned by a quarter turn. Turned by n, the bitmap
    // then has the size of the rectangle it is drawn over, on the label or on the turned
    // paper alike, so no axis is rendered coarser and stretched back.
    const bool exchanged = AddQuarterTurns(FAngle, 0) % 2 != 0;
    QImage image;
    if (w > 0 && h > 0) {
        const QSize size = LimitedSize(exchanged ? QSize(h, w) : QSize(w, h),
                                       &target == &bits ? kMaxScreenBitmapPixels : kMaxPrintBitmapPixels);
        image = QImage(size, QImage::Format_ARGB32);
        if (!image.isNull()) {
            image.fill(Qt::white);
            PrepareSource(size);
            {
                QPainter painter(&image);
                PaintSource(painter, size);
            }
            TransformBitmap(image, n);
            if (FIsBlack)
                ToBlackAndWhite(image);
        }
    }
    target = std::move(image);
    if (&target == &bits)
        FBitsKey = KeyFor(n, dx);
    else if (&target == &bitsP)
        FBitsPKey = KeyFor(n, dx);
}

void TLabelBitmapItem::PrepareSource(QSize)
{
}

void TLabelBitmapItem::SourceChanged()
{
    ++FSourceSerial;
    bits = QImage();
    bitsP = QImage();
    FBitsKey.reset();
    FBitsPKey.reset();
}

void TLabelBitmapItem::GenScreenBits()
{
    GenBits(FAngle, bits, ScreenScale());
}

void TLabelBitmapItem::GenPrintBits(int quarterTurns, double dx)
{
    GenBits(AddQuarterTurns(FAngle, quarterTurns), bitsP, dx);
}

std::optional<QString> TLabelBitmapItem::ChangedPathValue() const
{
    if (FPathPara.isEmpty() || !FOwner)
        return std::nullopt;
    QString value = FOwner->GetParaValue(FPathPara);
    if (value == FPathParaValue)
        return std::nullopt;
    return value;
}

void TLabelBitmapItem::DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected)
{
    TLabelItem::DrawSelf(Canvas, xOff, yOff, zoom, IsDrawSelected);
    // Only a file that loaded counts as loaded: the print run tries a value the surface
    // could not read again and stops on it, rather than printing the previous file. The
    // surface itself does not read a file that failed again on every repaint.
    if (const auto value = ChangedPathValue(); value && *value != FPathUnreadable && IsExistingFile(*value)) {
        const bool loaded = LoadPathFile(*value, nullptr);
        if (loaded)
            FPathParaValue = *value;
        FPathUnreadable = loaded ? QString() : *value;
    }
    const double p = ScreenScale();
    // While a sizing drag goes on the kept bitmap is only stretched; StopSizing renders it.
    if (FBitsKey != KeyFor(FAngle, p) && !(IsSizing && !bits.isNull()))
        GenBits(FAngle, bits, p);
    const double dpi = ScreenDpi();
    const TPixelRect rect{MmToPixels(FLeft + xOff, dpi), MmToPixels(FTop + yOff, dpi), MmToPixels(FRight + xOff, dpi),
                          MmToPixels(FBottom + yOff, dpi)};
    DrawBitmapStretched(Canvas, rect, bits);
}

void TLabelBitmapItem::PrintTurned(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, int turns)
{
    if (FIsJustShow)
        return;
    TPixelRect rect{MmToPixelsF(FLeft + xOff, dx), MmToPixelsF(FTop + yOff, dx), MmToPixelsF(FRight + xOff, dx),
                    MmToPixelsF(FBottom + yOff, dx)};
    if (FOwner)
        RotateRectInArea(rect, MmToPixelsF(FOwner->FPaperWidth, dx), MmToPixelsF(FOwner->FPaperHeight, dx), turns);
    PrepareToPrint();
    const int turn = AddQuarterTurns(FAngle, turns);
    if (FBitsPKey != KeyFor(turn, dx))
        GenBits(turn, bitsP, dx);
    DrawBitmapStretched(Canvas, rect, bitsP);
}

void TLabelBitmapItem::PrepareToPrint()
{
    if (FIsJustShow)
        return;
    if (const auto value = ChangedPathValue()) {
        QString why;
        if (!IsExistingFile(*value) || !LoadPathFile(*value, &why)) {
            if (gLog)
                gLog->WriteString(kMissingFileLog, *value);
            throw EAppError(why.isEmpty() ? TDocumentTexts::Current().sMsgItemFileUnreadable.arg(FName, *value) : why);
        }
        FPathParaValue = *value;
    }
    if (const QString why = SourceRefusal(); !why.isEmpty())
        throw EAppError(why);
}

void TLabelBitmapItem::PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double)
{
    PrintTurned(Canvas, xOff, yOff, dx, 0);
}

void TLabelBitmapItem::PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double)
{
    PrintTurned(Canvas, xOff, yOff, dx, 1);
}

void TLabelBitmapItem::PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double)
{
    PrintTurned(Canvas, xOff, yOff, dx, 2);
}

void TLabelBitmapItem::PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double)
{
    PrintTurned(Canvas, xOff, yOff, dx, 3);
}

void TLabelBitmapItem::StopSizing()
{
    TLabelItem::StopSizing();
    GenScreenBits();
}

void TLabelBitmapItem::Rotate()
{
    FAngle = AddQuarterTurns(FAngle, 3);
    const TFixed oldWidth = Width();
    const TFixed oldHeight = Height();
    FRight = FLeft + oldHeight;
    FBottom = FTop + oldWidth;
    GenScreenBits();
}

void TLabelBitmapItem::Rotate2()
{
    FAngle = AddQuarterTurns(FAngle, 1);
    const TFixed oldWidth = Width();
    const TFixed oldHeight = Height();
    FRight = FLeft + oldHeight;
    FBottom = FTop + oldWidth;
    GenScreenBits();
}

namespace {

// The width-to-height ratio as shown, rounded to four decimals; none without a size.
std::optional<double> ShownRatio(QSizeF source, int angle)
{
    if (!(source.width() > 0) || !(source.height() > 0))
        return std::nullopt;
    const double raw = angle % 2 != 0 ? source.height() / source.width() : source.width() / source.height();
    const double ratio = static_cast<double>(RoundHalfEven(raw * 10000)) / 10000;
    if (!(ratio > 0) || !std::isfinite(ratio))
        return std::nullopt;
    return ratio;
}

} // namespace

void TLabelBitmapItem::SyncHeight()
{
    if (const auto r = ShownRatio(SourceSize(), FAngle))
        SetHeight(TFixed::FromDouble(Width().ToDouble() / *r));
}

void TLabelBitmapItem::SyncWidth()
{
    if (const auto r = ShownRatio(SourceSize(), FAngle))
        SetWidth(TFixed::FromDouble(Height().ToDouble() * *r));
}

void TLabelBitmapItem::FitNewSource(TFixed roomWidth, TFixed roomHeight)
{
    const auto r = ShownRatio(SourceSize(), FAngle);
    if (!r)
        return;
    const double floor = kMinItemSize.ToDouble();
    const auto room = [floor](TFixed side) {
        return side.ToDouble() > 0 ? std::max(side.ToDouble(), floor) : std::numeric_limits<double>::infinity();
    };
    const double roomW = room(roomWidth);
    const double roomH = room(roomHeight);
    double h = Height().ToDouble();
    double w = h * *r;
    const double shrink = std::min({1.0, roomW / w, roomH / h});
    w *= shrink;
    h *= shrink;
    if (const double shorter = std::min(w, h); shorter < floor) {
        const double grow = floor / shorter;
        w = std::clamp(w * grow, floor, roomW);
        h = std::clamp(h * grow, floor, roomH);
    }
    SetWidth(TFixed::FromDouble(w));
    SetHeight(TFixed::FromDouble(h));
}

void TLabelBitmapItem::MoveOntoLabel(TFixed labelWidth, TFixed labelHeight)
{
    const TFixed width = Width();
    const TFixed height = Height();
    if (Left() + width > labelWidth)
        SetLeft(std::max(TFixed(), labelWidth - width));
    if (Top() + height > labelHeight)
        SetTop(std::max(TFixed(), labelHeight - height));
    SetWidth(width);
    SetHeight(height);
}

void TLabelBitmapItem::CopyBitmapItemTo(TLabelBitmapItem &copy) const
{
    CopyBaseTo(copy);
    copy.FIsJustShow = FIsJustShow;
    copy.FPathPara = FPathPara;
    copy.FPathParaValue = FPathParaValue;
    copy.FAngle = FAngle;
    copy.FIsBlack = FIsBlack;
    // The copy has the same size and source, so the rendered bitmaps still hold.
    copy.bits = bits;
    copy.bitsP = bitsP;
    copy.FSourceSerial = FSourceSerial;
    copy.FBitsKey = FBitsKey;
    copy.FBitsPKey = FBitsPKey;
    copy.FPacked = FPacked;
    copy.FPackedSerial = FPackedSerial;
}

const QString &TLabelBitmapItem::Packed() const
{
    if (FPackedSerial != FSourceSerial) {
        FPacked = PackedSource();
        FPackedSerial = FSourceSerial;
    }
    return FPacked;
}

void TLabelBitmapItem::Save2Node(TXmlNode node) const
{
    SaveWithSource(node, Packed());
}

void TLabelBitmapItem::SaveFrame(TXmlNode node) const
{
    SaveWithSource(node, QString());
}

void TLabelBitmapItem::Load4Node(TXmlNode node)
{
    LoadWithPacked(node, node.vecGetSonValue(PayloadElement(), QString()), false);
}

void TLabelBitmapItem::LoadFrame(TXmlNode frame, const QString &payload)
{
    LoadWithPacked(frame, payload, true);
}

void TLabelBitmapItem::LoadWithPacked(TXmlNode node, const QString &packed, bool packedByItem)
{
    TLabelItem::Load4Node(node);
    LoadSettings(node);
    // A step that moved, sized or turned the item gives back the source it has: nothing is
    // decoded, and the bitmaps stay while they still match.
    const bool samePacked = FPackedSerial == FSourceSerial && SameText(FPacked, packed);
    if (!LoadSource(node, packed, samePacked))
        return;
    SourceChanged();
    if (packedByItem) {
        FPacked = packed;
        FPackedSerial = FSourceSerial;
    }
}

void TLabelBitmapItem::SaveSettingsHead(TXmlNode node) const
{
    node.vecSetSonValue(QStringLiteral("IsJustShow"), BoolToStr01(FIsJustShow));
    node.vecSetSonValue(QStringLiteral("PathPara"), FPathPara);
    node.vecSetSonValue(QStringLiteral("PathParaValue"), FPathParaValue);
}

void TLabelBitmapItem::SaveSettingsTail(TXmlNode node) const
{
    node.vecSetSonValue(QStringLiteral("Angle"), QString::number(FAngle));
    node.vecSetSonValue(QStringLiteral("IsBlack"), BoolToStr01(FIsBlack));
}

void TLabelBitmapItem::LoadSettings(TXmlNode node)
{
    FIsJustShow = StrToBool01(node.vecGetSonValue(QStringLiteral("IsJustShow"), QStringLiteral("0")));
    FPathParaValue = node.vecGetSonValue(QStringLiteral("PathParaValue"), QString());
    SetPathPara(node.vecGetSonValue(QStringLiteral("PathPara"), QString()));
    // A turn outside 0 to 3 in a file is taken modulo 4, as every turn combines.
    FAngle = ((StrToIntDef(node.vecGetSonValue(QStringLiteral("Angle"), QStringLiteral("0")), 0) % 4) + 4) % 4;
    FIsBlack = StrToBool01(node.vecGetSonValue(QStringLiteral("IsBlack"), QStringLiteral("0")));
}
