#pragma once
// Helpers of the picture and PDF item tests: the pictures in data/ (written by zint and
// Ghostscript), small pictures and PDFs made on the spot, label-file round trips and a QR
// reader.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QString>
#include <string>

class TLabelItem;

namespace pictest {

QString DataFile(const QString &name);
QByteArray DataBytes(const QString &name);
// The image encoded by Qt in `format` ("png", "bmp", "jpg" ...).
QByteArray Encode(const QImage &image, const char *format);
// A picture of w x h pixels, the left half black and the right half yellow (light, but not white).
QImage HalfBlack(int w, int h);

// The item's element as a label file holds it, written to text and read back into `into`.
QByteArray SaveItem(const TLabelItem &item);
void LoadItem(TLabelItem &into, const QByteArray &xml);

// A PDF written by QPdfWriter: one page per colour, each page filled with it on its left
// half (the right half stays empty).
QByteArray MakePdf(const QList<QColor> &pages, const QPageSize &size);
// A PDF file written out plainly: the objects numbered from 1 in order, the first one the
// catalog, found through a cross-reference table.
QByteArray HandWrittenPdf(const QList<QByteArray> &objects);

// The bitmap painted on an opaque background of `background` (what shows through white).
QImage Flatten(const QImage &bitmap, QColor background = Qt::white);
// The QR code zxing-cpp reads from the image (with a quiet zone added); empty when none.
std::string ReadQr(const QImage &image);

// How many pixels of the rectangle are dark (luminance below 128 and opaque).
int DarkPixels(const QImage &image, const QRect &area);

} // namespace pictest
