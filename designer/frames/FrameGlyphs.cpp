#include "designer/frames/FrameGlyphs.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <functional>

namespace {

constexpr int kSide = 16;

using TPaintGlyph = std::function<void(QPainter &, const QColor &ink)>;

QPixmap Painted(const TPaintGlyph &paint, const QColor &ink)
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, ink);
    return pixmap;
}

// The glyph in the button text's colour, and for a disabled button in the palette's
// disabled text colour: the style's own greying keeps a dark glyph dark, so a locked
// button would look as live as an unlocked one.
QIcon Glyph(const TPaintGlyph &paint)
{
    const QPalette palette = QApplication::palette();
    QIcon icon;
    icon.addPixmap(Painted(paint, palette.color(QPalette::Active, QPalette::ButtonText)), QIcon::Normal);
    icon.addPixmap(Painted(paint, palette.color(QPalette::Disabled, QPalette::ButtonText)), QIcon::Disabled);
    return icon;
}

} // namespace

QIcon DirectionGlyph(int quarterTurnsCcw)
{
    return Glyph([quarterTurnsCcw](QPainter &painter, const QColor &ink) {
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(kSide / 2.0, kSide / 2.0);
        painter.rotate(-90.0 * quarterTurnsCcw);
        QFont font = painter.font();
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(-kSide / 2.0, -kSide / 2.0, kSide, kSide), Qt::AlignCenter, QStringLiteral("A"));
    });
}

QIcon AlignGlyph(bool vertical, int place)
{
    return Glyph([vertical, place](QPainter &painter, const QColor &ink) {
        if (vertical) {
            // A frame's top and bottom edge with two text lines pushed to the top, the middle
            // or the bottom between them.
            painter.setPen(QPen(ink, 1));
            painter.drawLine(1, 1, kSide - 2, 1);
            painter.drawLine(1, kSide - 2, kSide - 2, kSide - 2);
            painter.setPen(QPen(ink, 2));
            const int first = place == 0 ? 4 : place == 1 ? 6 : 9;
            painter.drawLine(4, first, kSide - 5, first);
            painter.drawLine(4, first + 3, kSide - 5, first + 3);
            return;
        }
        // Three text lines of different lengths pushed to the left, the centre or the right.
        painter.setPen(QPen(ink, 2));
        const int lengths[] = {12, 7, 10};
        for (int i = 0; i < 3; ++i) {
            const int length = lengths[i];
            const int start = place == 0 ? 2 : place == 1 ? (kSide - length) / 2 : kSide - 2 - length;
            const int y = 4 + 4 * i;
            painter.drawLine(start, y, start + length, y);
        }
    });
}

QIcon LockGlyph()
{
    return Glyph([](QPainter &painter, const QColor &ink) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ink, 1.5));
        painter.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        painter.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        painter.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        painter.fillRect(QRectF(3, 7.5, 10, 7), ink);
    });
}
