#pragma once
// The ranges of what a label file may hold, in one table: the page values that every drawing
// divides or multiplies by (dots per inch, paper and label sizes, offsets, gaps, rows and
// columns), an item's place and size, a serial number's length. The label-file loader, the
// print-server request, the print loop and the designer's commit path all read this table:
// a file or request with a value outside it is refused before it changes a document, and an
// edit that would leave one is refused and taken back, so no print, preview or fitting divides
// by zero or overflows, and every file the designer saves opens again. The same check refuses
// a text value holding U+0000, which no file can keep.
#include <QString>
#include <span>
#include <variant>

#include "engine/foundation/Fixed.h"
#include "platform/AppError.h"

class TLabelItem;
class TLabelPrint;
class TLabelSN;

// Finer than any label printer or screen; a label at this resolution still fits pixel
// coordinates in an int.
constexpr int kMaxPageDpi = 2400;
// Ten metres: longer than any label roll or sheet a printer feeds.
constexpr TFixed kMaxPageLength = TFixed::FromInt(10000);
// A tenth of a millimetre: the least paper or label size. A page of no size has no label
// to draw, fit or print, so it is refused as a page too large is, in the same words.
constexpr TFixed kMinPageSize = TFixed::FromRaw(TFixed::Scale / 10);
// Labels across or down one page.
constexpr int kMaxPageLabels = 1000;
// Characters a serial number is padded to, as the serial number editor allows.
constexpr int kMaxSerialLength = 999;

struct TPageValues {
    int DPI = 300;
    TFixed PaperWidth, PaperHeight, Width, Height; // kMinPageSize to kMaxPageLength
    TFixed Left, Top, ColumnMargin, RowMargin;     // either sign, up to kMaxPageLength
    int RowCount = 1, ColumnCount = 1;             // 0 to kMaxPageLabels (0 prints nothing)
};

// One value of the table: where it lives (a page value, an item's edge or size, a serial
// number's field), the element that stores it in a label file, and the smallest and largest
// value that can be used. Lengths count ten-thousandths of a millimetre, as TFixed does.
struct TValueRange {
    using TValueOf =
        std::variant<int TPageValues::*, TFixed TPageValues::*, TFixed (TLabelItem::*)() const, int TLabelSN::*>;
    const char *Name;
    TValueOf Of;
    qint64 Low;
    qint64 High;

    bool IsLength() const;
    bool Holds(qint64 value) const { return value >= Low && value <= High; }
    // A value as the label file writes it.
    QString Text(qint64 value) const;
};

// A value outside its range, refused with the message the loader gives for it.
class EValueOutOfRange : public EAppError {
public:
    using EAppError::EAppError;
};

// Every row of the table.
std::span<const TValueRange> ValueRanges();
// The row of an item's value ("Left", "Top", "Width", "Height").
const TValueRange &ItemValueRange(const char *name);
// The row of a page value (&TPageValues::Width, &TPageValues::DPI ...).
const TValueRange &PageValueRange(TValueRange::TValueOf of);
// The refusal of `value` for the page value of `range`, in the loader's words.
EValueOutOfRange PageValueRefusal(const TValueRange &range, qint64 value);

// The document's page values.
TPageValues PageValuesOf(const TLabelPrint &document);

// Each raises EValueOutOfRange naming the first value outside its range, with the range.
void CheckPageValues(const TPageValues &values);
// One serial number as it stands.
void CheckSerialValues(const TLabelSN &sn);
// The document as it stands: its page values, items and serial numbers, and every text value
// its file would keep, none of which may hold U+0000 (the file would lose the rest of the
// value from there). The label-file loader judges the document it has made from a file with
// this, before that document replaces the open one: so every size the loader derives (a
// grid's extent from its rows) is judged as the document would save it, and an element the
// loader skips cannot refuse the file.
void CheckDocumentValues(const TLabelPrint &document);
// Only its text values, as CheckDocumentValues judges them.
void CheckDocumentTexts(const TLabelPrint &document);
// Whether its values are within their ranges (its texts aside).
bool DocumentValuesInRange(const TLabelPrint &document);
// Items a drag took past what a label file holds stop at the ranges' ends, as at a wall: a
// moved item keeps its size, a sized one its edges that are not being dragged. A drag is no
// entry to refuse with a message at every pointer move. Returns whether an item stopped.
bool StopDraggedItemsAtRanges(TLabelPrint &document);
// The refusal of `value` for the item's value `name` (a size the item would take).
EValueOutOfRange ItemValueRefusal(const TLabelItem &item, const char *name, TFixed value);
