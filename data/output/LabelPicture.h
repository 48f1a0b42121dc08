#pragma once
// A label as a picture: the white label area and its items at 4 x zoom pixels per
// millimetre (the design surface's zoom), optionally inside a border of one colour, written
// as JPEG.
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class TLabelPrint;

// Borders wider than this are cut to it: the spin box allows no more, and a wider one would
// only allocate a huge bitmap of border.
inline constexpr int kMaxPictureBorder = 500;
// JPEG stores sides up to 65535 pixels.
inline constexpr int kMaxPictureSide = 65535;

// The picture's size: round(width x s) by round(height x s) with s = 4 x zoom (halves to
// even), plus the border (0 or less for none, capped) on every side.
QSize LabelPictureSize(double widthMm, double heightMm, double zoom, int border);
// The picture of `label`; raises EAppError when it is too large to make or to write.
QImage LabelPicture(TLabelPrint &label, double zoom, int border, const QColor &borderColor);
// Writes the picture as JPEG with the codec's default quality; raises EAppError naming the
// file when it cannot be written.
void SaveJpeg(const QImage &picture, const QString &fileName);
