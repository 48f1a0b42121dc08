/*
 * Renders a label to an RGB image and writes it as JPEG. LabelPictureSize turns millimetres into
 * pixels and checks them against the JPEG limit. LabelPicture refuses a label with a barcode
 * error, fills the whole image with the border colour and draws the label inside the border.
 */
#include "data/output/LabelPicture.h"

#include <QImageWriter>
#include <QPainter>
#include <algorithm>

#include "data/output/PictureTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Fixed.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/SystemReason.h"

namespace {

qint64 Side(double mm, double scale)
{
    // Negative sizes become 0; 50 mm at zoom 1 gives 50 x 4 = 200 pixels.
    return RoundHalfEven(std::max(0.0, mm * scale));
}

[[noreturn]] void RaiseTooLarge(qint64 width, qint64 height)
{
    throw EAppError(TPictureTexts::Text(&TPictureTexts::sMsgPictureTooLarge).arg(width).arg(height));
}

} // namespace

QSize LabelPictureSize(double widthMm, double heightMm, double zoom, int border)
{
    const double scale = 4.0 * zoom;
    // A border of 10 adds 20 pixels to each side's length; a negative border adds none.
    const qint64 frame = 2 * static_cast<qint64>(std::clamp(border, 0, kMaxPictureBorder));
    const qint64 width = Side(widthMm, scale) + frame;
    const qint64 height = Side(heightMm, scale) + frame;
    // The check is made in 64 bits, before the sizes are narrowed to int.
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        RaiseTooLarge(width, height);
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

QImage LabelPicture(TLabelPrint &label, double zoom, int border, const QColor &borderColor)
{
    // A symbol the printer would refuse is not drawn as a picture either: the file would
    // hold the reason where the barcode should be, under a "save complete".
    label.RaiseBarcodeErr();
    const QSize size = LabelPictureSize(label.FWidth.ToDouble(), label.FHeight.ToDouble(), zoom, border);
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull() || size.isEmpty())
        RaiseTooLarge(size.width(), size.height());
    const int b = std::clamp(border, 0, kMaxPictureBorder);
    picture.fill(borderColor);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(b, b);
    // The origin and the clip move inside the border, so the label's drawing cannot paint over it.
    painter.setClipRect(QRect(0, 0, size.width() - 2 * b, size.height() - 2 * b));
    label.DrawSelf2Bit(painter, zoom);
    return picture;
}

void SaveJpeg(const QImage &picture, const QString &fileName)
{
    QImageWriter writer(fileName, "jpeg");
    if (!writer.write(picture))
        RaiseFileError(&TAppTexts::sMsgCannotWrite, fileName, FileReason(fileName, TFileUse::Write));
}
