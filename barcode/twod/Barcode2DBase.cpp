/*
 * Stores an encoder's finished symbol as packed one-bit rows, most significant bit leftmost,
 * together with its drawing settings, and renders it. Encoders either pack a byte-per-module
 * matrix through PackModules and SetImageFromMatrix or hand SetImage a ready packed buffer. IsDark
 * reads single modules back for both the painter and the metafile. Draw2DBarcode draws the
 * optional text line first, because that line's depth shifts the modules at 180 and 270 degrees.
 * It then fills one rectangle per module, going through a full-size work image when either scale
 * is below 1.
 */
#include "barcode/twod/Barcode2DBase.h"

#include "barcode/twod/EmfWriter.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

TbcBarcode2DBase::TbcBarcode2DBase()
    : FText(QStringLiteral("12345678")), FColor(QColor::fromRgb(0xFF, 0xFF, 0xFF)), FColorBar(Qt::black)
{
    FFont.setFamily(QStringLiteral("Arial"));
    FFont.setPointSize(9);
}

TbcBarcode2DBase::~TbcBarcode2DBase() = default;

void TbcBarcode2DBase::SetShowText(bool value)
{
    FShowText = value;
}
void TbcBarcode2DBase::SetRotation(int degrees)
{
    FRotation = degrees;
}

void TbcBarcode2DBase::SetText(const QString &text)
{
    if (text != FText)
        FText = text;
}

void TbcBarcode2DBase::SetZoom(double zoom)
{
    FZoom = zoom;
}
void TbcBarcode2DBase::SetFontScaled(bool value)
{
    FFontScaled = value;
}
void TbcBarcode2DBase::SetFont(const QFont &font)
{
    FFont = font;
}
void TbcBarcode2DBase::SetColor(const QColor &color)
{
    FColor = color;
}
void TbcBarcode2DBase::SetColorBar(const QColor &color)
{
    FColorBar = color;
}
// The stored encoding refusal takes precedence over the size check; for example, FPixelWidth 0 and
// FPixelHeight 2 give ModuleSize with the values "0" and "2".
TBarcodeRefusal TbcBarcode2DBase::Refusal() const
{
    if (FRefusal.Refused())
        return FRefusal;
    if (FPixelWidth <= 0 || FPixelHeight <= 0)
        return {TBarcodeReason::ModuleSize, {QString::number(FPixelWidth), QString::number(FPixelHeight)}};
    return {};
}

// For example, 21 modules at 2 pixels each with a quiet zone of 4 gives 42 + 8 = 50.
int TbcBarcode2DBase::GetWidth() const
{
    return FWidth * FPixelWidth + 2 * FQuietZone;
}

int TbcBarcode2DBase::GetHeight() const
{
    int height = FHeight * FPixelHeight + 2 * FQuietZone;
    if (FShowText)
        height += GetFooterHeight();
    return height;
}

// Goes through the virtual setters, so an encoder's SetText override receives the copied text,
// while the pixel sizes, refusal and quiet zone are written directly.
void TbcBarcode2DBase::Assign(const TbcBarcode2DBase &source)
{
    if (&source == this)
        return;
    SetShowText(source.FShowText);
    SetRotation(source.FRotation);
    SetText(source.FText);
    SetZoom(source.FZoom);
    FPixelWidth = source.FPixelWidth;
    FPixelHeight = source.FPixelHeight;
    SetFontScaled(source.FFontScaled);
    SetFont(source.FFont);
    SetColor(source.FColor);
    SetColorBar(source.FColorBar);
    FRefusal = source.FRefusal;
    FQuietZone = source.FQuietZone;
}

int TbcBarcode2DBase::GetFooterHeight() const
{
    // Measured at the font's own size, whereas DrawTextLine also applies resolution, zoom and
    // scale.
    const int h = QFontMetrics(FFont).height();
    return h + h / 4;
}

bool TbcBarcode2DBase::IsDark(int row, int column) const
{
    // The size check also covers a packed buffer shorter than FHeight rows of RowBytes. For column
    // 10, the module is in byte 1, bit 7 - 2 = 5 (mask 0x20).
    if (row < 0 || column < 0 || row >= FHeight || column >= FWidth)
        return false;
    const qsizetype index = qsizetype(row) * RowBytes() + column / 8;
    if (index >= FImage.size())
        return false;
    return (static_cast<unsigned char>(FImage[index]) >> (7 - column % 8)) & 1;
}

void TbcBarcode2DBase::SetImage(int width, int height, QByteArray packed)
{
    FWidth = width;
    FHeight = height;
    FImage = std::move(packed);
}

QByteArray TbcBarcode2DBase::PackModules(int width, int height, const std::uint8_t *modules)
{
    // Expects width x height bytes at `modules`; the buffer starts zeroed, so padding bits stay
    // clear. With width 21 there are 3 bytes per row, and column 20 sets mask 0x80 >> 4 = 0x08 in
    // byte 2.
    const int rowBytes = (width + 7) / 8;
    QByteArray packed(qsizetype(rowBytes) * height, '\0');
    auto *out = reinterpret_cast<unsigned char *>(packed.data());
    for (int r = 0; r < height; ++r) {
        const std::uint8_t *row = modules + qsizetype(r) * width;
        unsigned char *dst = out + qsizetype(r) * rowBytes;
        for (int c = 0; c < width; ++c)
            if (row[c])
                dst[c >> 3] |= static_cast<unsigned char>(0x80u >> (c & 7));
    }
    return packed;
}

void TbcBarcode2DBase::SetImageFromMatrix(int width, int height, const std::uint8_t *modules)
{
    SetImage(width, height, PackModules(width, height, modules));
}

void TbcBarcode2DBase::SetImageFromMatrix(int width, int height, const std::vector<std::uint8_t> &modules)
{
    SetImageFromMatrix(width, height, modules.data());
}

namespace {

// Corners of one module at the symbol's quarter turn, in canvas pixels.
struct TModuleCorners {
    double left, top, right, bottom;
};

// The normalised pixel rectangle between two rounded corners; GDI fills exclude the
// right and bottom edges, which QRect(x, y, w, h) does as well.
QRect PixelRect(const TModuleCorners &c)
{
    // After a turn, a corner's "right" can lie left of its "left", hence the min and abs.
    const int l = TbcBarcode2DBase::RoundPixel(c.left);
    const int r = TbcBarcode2DBase::RoundPixel(c.right);
    const int t = TbcBarcode2DBase::RoundPixel(c.top);
    const int b = TbcBarcode2DBase::RoundPixel(c.bottom);
    return QRect(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t));
}

} // namespace

int TbcBarcode2DBase::RoundPixel(double value)
{
    // Uses the current rounding mode, which by default rounds halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(value));
}

void TbcBarcode2DBase::Draw2DBarcode(QPainter &canvas, double sx, double sy, int x, int y) const
{
    double rx = sx * FZoom;
    double ry = sy * FZoom;
    int W = RoundPixel(FWidth * FPixelWidth * rx);
    int H = RoundPixel(FHeight * FPixelHeight * ry);
    const int qx = RoundPixel(FQuietZone * rx);
    const int qy = RoundPixel(FQuietZone * ry);
    int f = 0;
    // The text line goes straight onto the canvas; its depth f offsets the modules at 180 and 270
    // degrees, where the line lies above or left of the symbol.
    if (FShowText)
        f = DrawTextLine(canvas, sy, x + qx, y + qy, W, H);
    const int footer = f;

    // Below full scale the modules would round to uneven widths (or vanish); they are
    // drawn at full size into a work image, which is then shrunk onto the canvas.
    const bool useWork = rx < 1 || ry < 1;
    const double savedX = rx;
    const double savedY = ry;
    QImage work;
    QPainter workPainter;
    QPainter *target = &canvas;
    int ox = x + qx;
    int oy = y + qy;
    if (useWork) {
        rx = ry = 1;
        // The text is already on the canvas, so modules in the work image need no offset; `footer`
        // keeps the depth for placing the shrunk image.
        f = 0;
        W = FWidth * FPixelWidth;
        H = FHeight * FPixelHeight;
        // A quarter turn swaps the work image's width and height.
        const bool quarter = FRotation == 90 || FRotation == 270;
        const int iw = quarter ? H : W;
        const int ih = quarter ? W : H;
        // An empty symbol draws nothing beyond the text line already drawn.
        if (iw <= 0 || ih <= 0)
            return;
        work = QImage(iw, ih, QImage::Format_RGB32);
        work.fill(Qt::white);
        workPainter.begin(&work);
        target = &workPainter;
        ox = 0;
        oy = 0;
    }

    const double pw = FPixelWidth;
    const double ph = FPixelHeight;
    const QColor dark(Qt::black);
    const QColor light(Qt::white);
    for (int i = 0; i < FHeight; ++i) {
        for (int j = 0; j < FWidth; ++j) {
            TModuleCorners c{};
            // Any rotation other than 90, 180 or 270 draws unrotated. For example, module (i 1, j
            // 2) with 2 x 2 pixels at scale 1 from (0, 0) spans left 4, top 2, right 6, bottom 4.
            switch (FRotation) {
            case 90:
                c = {i * ph * rx + ox, oy + W - j * pw * ry, i * ph * rx + ox + ph * rx,
                     oy + W - j * pw * ry - pw * ry};
                break;
            case 180:
                c = {ox + W - j * pw * rx, oy + f + H - i * ph * ry, ox + W - j * pw * rx - pw * rx,
                     oy + f + H - i * ph * ry - ph * ry};
                break;
            case 270:
                c = {ox + f + H - i * ph * rx, j * pw * ry + oy, ox + f + H - i * ph * rx - ph * rx,
                     oy + j * pw * ry + pw * ry};
                break;
            default:
                c = {j * pw * rx + ox, oy + i * ph * ry, j * pw * rx + ox + pw * rx, oy + i * ph * ry + ph * ry};
                break;
            }
            // Light modules are filled too, so they cover whatever lay beneath.
            target->fillRect(PixelRect(c), IsDark(i, j) ? dark : light);
        }
    }

    if (useWork) {
        workPainter.end();
        int left = x + qx;
        int top = y + qy;
        // At 180 and 270 the text line sits before the symbol, so the shrunk image moves past it.
        if (FRotation == 180)
            top += footer;
        else if (FRotation == 270)
            left += footer;
        // Target size comes from the original scales; drawImage shrinks the full-size work image
        // into it.
        const int across = RoundPixel(FWidth * pw * savedX);
        const int down = RoundPixel(FHeight * ph * savedY);
        const bool quarter = FRotation == 90 || FRotation == 270;
        canvas.drawImage(QRect(left, top, quarter ? down : across, quarter ? across : down), work);
    }
}

int TbcBarcode2DBase::DrawTextLine(QPainter &canvas, double sy, int x, int y, int W, int H) const
{
    // The text line's character height follows the canvas resolution, the zoom when the
    // font is scaled and the vertical scale, except on a printer, whose resolution is
    // already the page's.
    double size = FFont.pointSizeF() * canvas.device()->logicalDpiY() / 72.0;
    if (FFontScaled)
        size *= FZoom;
    if (canvas.device()->devType() != QInternal::Printer)
        size *= sy;
    const int pixels = std::abs(RoundPixel(size));
    // A zero-pixel font draws no text and reports depth 0, so the modules are not shifted.
    if (pixels <= 0)
        return 0;
    QFont font(FFont);
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font);
    const int h = std::abs(metrics.height());
    const int f = h + h / 4;
    // Centres the text along the band; text wider than the symbol starts at 0 and is clipped by
    // the band.
    const int offset = std::max(0, W / 2 - metrics.horizontalAdvance(FText) / 2);

    // save and restore confine the font, transform and clip to this line.
    canvas.save();
    canvas.setFont(font);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setBrush(FColor);
    canvas.setPen(Qt::black);
    // The band beside the symbol, in the text's own upright frame: `W` along the text,
    // `f` across it. Qt turns clockwise, the rotation is counter-clockwise.
    QRect band;
    // After the turn, the band lies below the symbol at 0, right of it at 90, above it at 180 and
    // left of it at 270.
    switch (FRotation) {
    case 90:
        canvas.translate(x + H, y + W);
        break;
    case 180:
        canvas.translate(x + W, y + f);
        break;
    case 270:
        canvas.translate(x + f, y);
        break;
    default:
        canvas.translate(x, y + H);
        break;
    }
    canvas.rotate(-FRotation);
    band = QRect(0, 0, W, f);
    canvas.setClipRect(band, Qt::IntersectClip);
    // Baseline at the ascent puts the text's top at the band's top edge.
    canvas.drawText(QPoint(offset, metrics.ascent()), FText);
    canvas.restore();
    return f;
}

void TbcBarcode2DBase::CreateMetaFile(const QString &fileName) const
{
    // Only the modules are written: quiet zone, text line, rotation and the set colours are not
    // used.
    constexpr int Unit = 50;
    TEmfWriter emf(FWidth * Unit, FHeight * Unit);
    const QRgb blue = qRgb(0, 0, 255);
    const std::uint32_t pen = emf.CreateSolidPen(2, blue);
    const std::uint32_t brush = emf.CreateSolidBrush(blue);
    emf.SelectObject(pen);
    emf.SelectObject(brush);
    for (int i = 0; i < FHeight; ++i)
        for (int j = 0; j < FWidth; ++j)
            if (IsDark(i, j))
                emf.Ellipse(j * Unit, i * Unit, j * Unit + Unit, i * Unit + Unit);
    // Stock objects are selected back first, because GDI objects still selected in a device
    // context must not be deleted.
    emf.SelectObject(TEmfWriter::StockBlackPen);
    emf.SelectObject(TEmfWriter::StockWhiteBrush);
    emf.DeleteObject(pen);
    emf.DeleteObject(brush);

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, short write or failed commit leaves any existing file unchanged before the error is
    // raised.
    QSaveFile file(fileName);
    const QByteArray bytes = emf.Finish();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        RaiseFileError(&TAppTexts::sMsgCannotCreate, file);
}
