#include "engine/document/ItemRefusal.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

// Red as the two-dimensional symbols' messages have always been.
const QColor kRefusalColour(255, 0, 0);
// A note stands apart from the label's own drawing: a pale ground inside a red frame.
const QColor kNoteGround(255, 246, 246);
// Room between the item's edge and the reason, in device pixels.
constexpr qreal kRefusalMargin = 2;
// Room between a note's frame and its lines, and between the note and its item.
constexpr qreal kNotePadding = 4;
constexpr qreal kNoteGap = 2;

// A line break in a reason breaks the line; a layout takes it only as the Unicode separator.
QString WithLineSeparators(QString text)
{
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

struct TWrapped {
    QStringList Lines;
    qreal Widest = 0;
};

TWrapped LayOutLines(const QString &text, const QFont &font, qreal width)
{
    const QString laidOut = WithLineSeparators(text);
    QTextLayout layout(laidOut, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    TWrapped wrapped;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        wrapped.Lines << text.mid(line.textStart(), line.textLength());
        wrapped.Widest = std::max(wrapped.Widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return wrapped;
}

// `text` broken into lines no wider than `width` where it can be: between words, else
// anywhere. Each line keeps its own characters, spaces and breaks included, so that together
// they are the whole text. `widest` is the widest line's width.
// Every paint of the surface places the reasons of all the items it shows, a drag dozens of
// times a second, while a reason and the room for it rarely change: the layouts are kept.
QStringList WrapLines(const QString &text, const QFont &font, qreal width, qreal *widest)
{
    constexpr qsizetype kKeptLayouts = 512;
    thread_local QHash<QString, TWrapped> kept;
    const QString key = font.key() + QChar(0x1F) + QString::number(width, 'g', 17) + QChar(0x1F) + text;
    auto found = kept.constFind(key);
    if (found == kept.constEnd()) {
        if (kept.size() >= kKeptLayouts)
            kept.clear();
        found = kept.insert(key, LayOutLines(text, font, width));
    }
    *widest = found->Widest;
    return found->Lines;
}

// The width of `text` on one line.
qreal OneLineWidth(const QString &text, const QFont &font)
{
    qreal widest = 0;
    WrapLines(text, font, 1e6, &widest);
    return widest;
}

// A note's lines cut to `count`, the last one ending in an ellipsis: only for a reason longer
// than the view's room (a content error quoting thousands of characters), whose whole text
// the tooltip and the status bar still give.
void CutLines(QStringList &lines, int count, const QFont &font, qreal width)
{
    if (lines.size() <= count)
        return;
    const QString rest = lines.mid(count - 1).join(QString());
    lines = lines.mid(0, count - 1);
    lines << QFontMetricsF(font).elidedText(WithLineSeparators(rest).simplified(), Qt::ElideRight, width);
}

// `box` moved into `room` as little as it takes.
QRectF KeptIn(QRectF box, const QRectF &room)
{
    box.moveLeft(std::clamp(box.left(), room.left(), std::max(room.left(), room.right() - box.width())));
    box.moveTop(std::clamp(box.top(), room.top(), std::max(room.top(), room.bottom() - box.height())));
    return box;
}

bool Within(const QRectF &box, const QRectF &room)
{
    constexpr qreal kSlack = 0.01;
    return box.left() >= room.left() - kSlack && box.top() >= room.top() - kSlack &&
           box.right() <= room.right() + kSlack && box.bottom() <= room.bottom() + kSlack;
}

} // namespace

QFont RefusalFont(const QFont &viewFont)
{
    QFont font = viewFont;
    font.setPixelSize(kRefusalTextPixels);
    return font;
}

TRefusalPlace PlaceRefusalReason(const QRectF &item, const QString &reason, const QFont &font, const QRectF &room)
{
    TRefusalPlace place;
    if (reason.isEmpty())
        return place;
    place.Item = item.normalized();
    place.LineHeight = static_cast<int>(std::ceil(QFontMetricsF(font).lineSpacing()));
    const QRectF box = item.normalized();

    // Inside the item, where all of it fits there and the view shows all of the item.
    const QRectF inner = box.adjusted(kRefusalMargin, kRefusalMargin, -kRefusalMargin, -kRefusalMargin);
    if (inner.width() > 0 && inner.height() >= place.LineHeight && Within(inner, room)) {
        qreal widest = 0;
        const QStringList lines = WrapLines(reason, font, inner.width(), &widest);
        if (widest <= inner.width() && lines.size() * place.LineHeight <= inner.height()) {
            place.Box = box;
            place.Inside = true;
            place.Text = inner;
            place.Lines = lines;
            return place;
        }
    }

    // A note: as wide as the reason on one line, up to the note's width or the item's, and
    // as tall as its lines.
    const qreal widestNote = std::min(std::max<qreal>(kRefusalNoteWidth, box.width()), room.width());
    const qreal lineRoom = std::max<qreal>(widestNote - 2 * kNotePadding, 1);
    qreal widest = 0;
    place.Lines = WrapLines(reason, font, std::min(OneLineWidth(reason, font) + 1, lineRoom), &widest);
    const qreal tallest = std::min<qreal>(kRefusalNoteHeight, room.height());
    const int fitting = std::max(1, static_cast<int>((tallest - 2 * kNotePadding) / place.LineHeight));
    CutLines(place.Lines, fitting, font, lineRoom);
    const QSizeF size(std::ceil(std::min(widest, lineRoom)) + 2 * kNotePadding,
                      place.Lines.size() * place.LineHeight + 2 * kNotePadding);
    // Below the item, above it, right of it, left of it: the first place the view has room
    // for; otherwise over the item.
    const QRectF candidates[] = {
        KeptIn(QRectF(QPointF(box.left(), box.bottom() + kNoteGap), size),
               QRectF(room.left(), box.bottom() + kNoteGap, room.width(), size.height())),
        KeptIn(QRectF(QPointF(box.left(), box.top() - kNoteGap - size.height()), size),
               QRectF(room.left(), box.top() - kNoteGap - size.height(), room.width(), size.height())),
        KeptIn(QRectF(QPointF(box.right() + kNoteGap, box.top()), size),
               QRectF(box.right() + kNoteGap, room.top(), size.width(), room.height())),
        KeptIn(QRectF(QPointF(box.left() - kNoteGap - size.width(), box.top()), size),
               QRectF(box.left() - kNoteGap - size.width(), room.top(), size.width(), room.height())),
    };
    place.Box = KeptIn(QRectF(box.topLeft(), size), room);
    for (const QRectF &candidate : candidates) {
        if (Within(candidate, room)) {
            place.Box = candidate;
            break;
        }
    }
    place.Text = place.Box.adjusted(kNotePadding, kNotePadding, -kNotePadding, -kNotePadding);
    return place;
}

void DrawRefusalPlace(QPainter &canvas, const TRefusalPlace &place, const QFont &font)
{
    if (place.Lines.isEmpty())
        return;
    canvas.save();
    // Placed in device pixels: the painter's scale neither shrinks nor stretches the letters.
    canvas.resetTransform();
    if (!place.Inside) {
        // The item the note speaks for is outlined, so that it is seen where nothing is drawn.
        QPen outline(kRefusalColour, 1, Qt::DashLine);
        canvas.setPen(outline);
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(place.Item.adjusted(0.5, 0.5, -0.5, -0.5));
        canvas.setPen(QPen(kRefusalColour, 1));
        canvas.setBrush(kNoteGround);
        canvas.drawRect(place.Box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    canvas.setFont(font);
    canvas.setPen(kRefusalColour);
    const qreal ascent = QFontMetricsF(font).ascent();
    qreal top = place.Text.top();
    for (const QString &line : place.Lines) {
        QString shown = line;
        while (!shown.isEmpty() && (shown.back() == QLatin1Char('\n') || shown.back() == QChar::LineSeparator))
            shown.chop(1);
        canvas.drawText(QPointF(place.Text.left(), top + ascent), shown);
        top += place.LineHeight;
    }
    canvas.restore();
}

void DrawRefusalReason(QPainter &canvas, const QRectF &box, const QString &reason)
{
    if (reason.isEmpty())
        return;
    const QRectF device = canvas.combinedTransform().mapRect(box.normalized());
    if (device.isEmpty())
        return;
    canvas.save();
    // The letters are laid out in device pixels, so the painter's scale neither shrinks nor
    // stretches them.
    canvas.resetTransform();
    canvas.setClipRect(device, Qt::IntersectClip);
    QFont font = canvas.font();
    font.setPixelSize(kRefusalTextPixels);
    canvas.setFont(font);
    canvas.setPen(kRefusalColour);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    canvas.drawText(device.adjusted(kRefusalMargin, kRefusalMargin, -kRefusalMargin, -kRefusalMargin), reason, option);
    canvas.restore();
}
