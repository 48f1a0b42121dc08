#pragma once
// Pixel helpers for the line, shape, grid and reverse-video tests: every drawing goes into a
// white RGB image and is read back as black and white pixels.
#include <QImage>
#include <QRect>
#include <QString>

#include <QPainter>

#include "engine/document/LabelItem.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Fixed.h"
#include "engine/foundation/QuarterTurn.h"
#include "tests/support/ItemPrintSupport.h"

namespace shapetest {

inline TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

inline QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

inline bool IsBlack(const QImage &image, int x, int y)
{
    return image.valid(x, y) && qGray(image.pixel(x, y)) < 128;
}

inline int CountBlack(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += IsBlack(image, x, y) ? 1 : 0;
    return n;
}

inline int CountBlack(const QImage &image)
{
    return CountBlack(image, image.rect());
}

// The smallest rectangle holding every black pixel; null when there is none.
inline QRect BlackBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsBlack(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Rows of '#' and '.', for failure messages.
inline QString Picture(const QImage &image, const QRect &area)
{
    QString text;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        text += QLatin1Char('\n');
        for (int x = area.left(); x <= area.right(); ++x)
            text += IsBlack(image, x, y) ? QLatin1Char('#') : QLatin1Char('.');
    }
    return text;
}

// A document whose screen resolution is exactly 10 pixels per millimetre (254 dots per inch),
// on paper of 50 × 24 mm; printing at dx = dy = 10 gives a paper area of 500 × 240 pixels.
inline void TenPixelsPerMm(TLabelPrint &doc)
{
    doc.FDPI = 254;
    doc.FPaperWidth = TFixed::FromInt(50);
    doc.FPaperHeight = TFixed::FromInt(24);
}
constexpr int kPaperW = 500;
constexpr int kPaperH = 240;
constexpr double kPrinterDots = 10;

inline QImage Screen(TLabelItem &item, int width = kPaperW, int height = kPaperH)
{
    QImage image = WhiteImage(width, height);
    QPainter canvas(&image);
    item.DrawSelf(canvas, TFixed(), TFixed(), 1, false);
    return image;
}

// The item printed with the label turned by `turn` quarter turns, on the whole turned paper.
inline QImage Printed(TLabelItem &item, int turn, TFixed xOff = TFixed(), TFixed yOff = TFixed())
{
    QImage image = turn % 2 ? WhiteImage(kPaperH, kPaperW) : WhiteImage(kPaperW, kPaperH);
    QPainter canvas(&image);
    brxtest::PrintTurned(item, canvas, turn, xOff, yOff, kPrinterDots, kPrinterDots);
    return image;
}

// Where a block of pixels goes when the paper turns.
inline QRect TurnedPixels(const QRect &r, int turn)
{
    TPixelRect p{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    RotateRectInArea(p, kPaperW, kPaperH, turn);
    return p.ToQRect();
}

// Equal edges within `slack` pixels: an even-width line has no middle pixel, so its pixels
// can move by one when the paper turns.
inline bool NearRect(const QRect &a, const QRect &b, int slack = 1)
{
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack &&
           std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

inline QString Xml(const TLabelItem &item)
{
    TXmlDocument xml(item.ClassName());
    item.Save2Node(xml.Root());
    return QString::fromUtf8(xml.SaveToBytes());
}

// An item element in the form label files have, with the given children.
inline QByteArray Element(const QString &className, const QString &children)
{
    return QStringLiteral("<%1>%2</%1>").arg(className, children).toUtf8();
}

} // namespace shapetest
