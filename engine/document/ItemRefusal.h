#pragma once
// An item that cannot draw its content (a symbol its encoder refuses, a drawing that
// failed) shows why instead, in red, in letters of one size on the device whatever scale the
// painter draws at, so it reads as the screen's own texts do and not as a stretched symbol.
//
// A view the user reads the reason in (the design surface) shows it whole whatever the size of
// the item: inside the item when it fits there, else in a note beside the item (below, above,
// right or left of it, where the view has room) or, failing all of them, over it. A reason cut
// at the item's edge hid the very part that says what the item gives, and the smaller the
// item, the less of it was read.
#include <QRectF>
#include <QString>
#include <QStringList>

class QFont;
class QPainter;
class TLabelItem;

// The height of the reason's letters in device pixels.
constexpr int kRefusalTextPixels = 12;
// The widest a note grows for a long reason (an item wider than this gives its own width), and
// the tallest, in device pixels; a note never reaches farther from its item than these.
constexpr int kRefusalNoteWidth = 320;
constexpr int kRefusalNoteHeight = 200;

// An item the document could not draw and why, for a view that shows the reasons itself.
struct TItemRefusal {
    const TLabelItem *Item = nullptr;
    QString Reason;
};

// Where a reason is shown and how it is broken into lines, in device pixels.
struct TRefusalPlace {
    QRectF Item;         // the item's rectangle, outlined beside a note
    QRectF Box;          // the item's rectangle, or the note's
    bool Inside = false; // within the item; otherwise a note of its own
    QRectF Text;         // where the lines stand within Box
    QStringList Lines;   // the reason, one entry a line: together the whole reason
    int LineHeight = 0;  // from one line's top to the next one's
};

// The letters reasons are written in, from the view's own font.
QFont RefusalFont(const QFont &viewFont);
// Places `reason` for an item at `item` (device pixels) within `room`, the view's extent.
TRefusalPlace PlaceRefusalReason(const QRectF &item, const QString &reason, const QFont &font, const QRectF &room);
// Draws a placed reason (in device pixels, whatever the painter's transformation).
void DrawRefusalPlace(QPainter &canvas, const TRefusalPlace &place, const QFont &font);

// Writes `reason` into `box` (in the painter's current coordinates), clipped to it: for a
// picture or a page of the label, which has no room beside the item.
void DrawRefusalReason(QPainter &canvas, const QRectF &box, const QString &reason);
