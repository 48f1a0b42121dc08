/*
 * Keeps every range a label file may hold in one table, each row naming its value by a member
 * pointer of one of four kinds, and each check walks the whole table, taking only the rows whose
 * variant alternative matches what it checks. The page, item and serial checks each return the
 * message for the first value outside its row. Refuse turns that message into EValueOutOfRange.
 * The document check runs the range checks first and then the U+0000 check, which it makes by
 * taking the saved form. Drags are not refused: StopDraggedItemsAtRanges clamps the dragged edges
 * to the item rows instead.
 */
#include "engine/document/PageValues.h"

#include <algorithm>
#include <optional>

#include "engine/binding/LabelSN.h"
#include "engine/document/DocumentTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Utils.h"
#include "engine/foundation/XmlNode.h"

namespace {

// These are raw TFixed counts, so the length rows compare raw values, while the int rows (DPI,
// counts, SNLen) compare plain numbers.
constexpr qint64 kLength = kMaxPageLength.raw;
constexpr qint64 kSize = kMinPageSize.raw;

// clang-format off
const TValueRange kRanges[] = {
    {"DPI",          &TPageValues::DPI,          1,        kMaxPageDpi},
    {"PaperWidth",   &TPageValues::PaperWidth,   kSize,    kLength},
    {"PaperHeight",  &TPageValues::PaperHeight,  kSize,    kLength},
    {"Width",        &TPageValues::Width,        kSize,    kLength},
    {"Height",       &TPageValues::Height,       kSize,    kLength},
    {"Left",         &TPageValues::Left,         -kLength, kLength},
    {"Top",          &TPageValues::Top,          -kLength, kLength},
    {"ColumnMargin", &TPageValues::ColumnMargin, -kLength, kLength},
    {"RowMargin",    &TPageValues::RowMargin,    -kLength, kLength},
    {"RowCount",     &TPageValues::RowCount,     0,        kMaxPageLabels},
    {"ColumnCount",  &TPageValues::ColumnCount,  0,        kMaxPageLabels},
    // An item may be drawn from right to left: its size may be negative.
    {"Left",         &TLabelItem::Left,          -kLength, kLength},
    {"Top",          &TLabelItem::Top,           -kLength, kLength},
    {"Width",        &TLabelItem::Width,         -kLength, kLength},
    {"Height",       &TLabelItem::Height,        -kLength, kLength},
    {"SNLen",        &TLabelSN::SNLen,           0,        kMaxSerialLength},
};
// clang-format on

template <class TOf> bool Is(const TValueRange &range)
{
    // Tells which of the four member-pointer kinds a row stores, which is how rows with the same
    // name ("Left", "Width" ...) are told apart.
    return std::holds_alternative<TOf>(range.Of);
}

using TPageInt = int TPageValues::*;
using TPageLength = TFixed TPageValues::*;
using TItemLength = TFixed (TLabelItem::*)() const;
using TSerialInt = int TLabelSN::*;

QString PageMessage(const TValueRange &range, qint64 value)
{
    return TDocumentTexts::Current().sMsgPageValueUnusable.arg(QLatin1String(range.Name), range.Text(value),
                                                               range.Text(range.Low), range.Text(range.High));
}

// A value of an item or serial number: `owner` is its name, or its kind's when unnamed.
QString OwnedMessage(const QString &name, const QString &kind, const TValueRange &range, qint64 value)
{
    return TDocumentTexts::Current().sMsgFileValueUnusable.arg(name.isEmpty() ? kind : name, QLatin1String(range.Name),
                                                               range.Text(value), range.Text(range.Low),
                                                               range.Text(range.High));
}

// An empty optional means every value passed, and nothing is thrown.
void Refuse(const std::optional<QString> &message)
{
    if (message)
        throw EValueOutOfRange(*message);
}

// An item or serial row leaves `value` empty and is skipped. Rows are tried in table order, so
// with DPI 0 and PaperWidth 0 the message names DPI.
std::optional<QString> PageRefusal(const TPageValues &values)
{
    for (const TValueRange &range : kRanges) {
        std::optional<qint64> value;
        if (const auto *count = std::get_if<TPageInt>(&range.Of))
            value = values.**count;
        else if (const auto *length = std::get_if<TPageLength>(&range.Of))
            value = (values.**length).raw;
        if (value && !range.Holds(*value))
            return PageMessage(range, *value);
    }
    return std::nullopt;
}

std::optional<QString> ItemRefusal(const TLabelItem &item)
{
    for (const TValueRange &range : kRanges) {
        if (const auto *get = std::get_if<TItemLength>(&range.Of)) {
            // The item's value is read through its const getter, and its raw count is compared.
            if (const qint64 value = (item.**get)().raw; !range.Holds(value))
                return OwnedMessage(item.Name(), item.ClassName(), range, value);
        }
    }
    return std::nullopt;
}

std::optional<QString> SerialRefusal(const TLabelSN &sn)
{
    for (const TValueRange &range : kRanges) {
        if (const auto *field = std::get_if<TSerialInt>(&range.Of)) {
            if (const qint64 value = sn.**field; !range.Holds(value))
                return OwnedMessage(sn.Name, QStringLiteral("TLabelSN"), range, value);
        }
    }
    return std::nullopt;
}

// A text value holding U+0000, which no label file can keep: taken as the saved form takes
// every value the file writes, so no value of any item kind, parameter, serial number or
// data setting is left out, and named where it stands.
std::optional<QString> NulRefusal(const TLabelPrint &document)
{
    // The saved form itself is discarded; only whether taking it throws EValueHoldsNul matters.
    try {
        (void)SavedForm(document);
    } catch (const EValueHoldsNul &e) {
        return e.Message();
    }
    return std::nullopt;
}

std::optional<QString> RangeRefusal(const TLabelPrint &document)
{
    if (std::optional<QString> page = PageRefusal(PageValuesOf(document)))
        return page;
    // Checks page values first, then items in FItems order, then serial numbers, and returns at
    // the first refusal.
    for (const auto &item : document.FItems) {
        if (std::optional<QString> refusal = ItemRefusal(*item))
            return refusal;
    }
    for (const auto &sn : document.FSNs) {
        if (std::optional<QString> refusal = SerialRefusal(*sn))
            return refusal;
    }
    return std::nullopt;
}

TFixed Low(const char *name)
{
    return TFixed::FromRaw(ItemValueRange(name).Low);
}

TFixed High(const char *name)
{
    return TFixed::FromRaw(ItemValueRange(name).High);
}

// One axis of a dragged item, by its near edge (Left, Top) and far edge (Right, Bottom):
// moving, both travel together and stop where the near edge meets its range's end; sizing,
// the edge that left where the drag began stops where its edge or the size meets an end.
// Returns whether it stopped.
bool StopAxis(TFixed &nearEdge, TFixed &farEdge, TFixed nearAtStart, bool moving, const char *edge, const char *size)
{
    // When moving, the near edge leads. When sizing, the near edge is the dragged one only if it
    // has left its start; otherwise the far edge is.
    TFixed &dragged = moving || nearEdge != nearAtStart ? nearEdge : farEdge;
    TFixed low = Low(edge), high = High(edge);
    // For a sized near edge, far − near must stay inside the size row, so near must lie in [far −
    // High(size), far − Low(size)], intersected with the edge's own row.
    if (!moving && &dragged == &nearEdge) {
        low = std::max(low, farEdge - High(size));
        high = std::min(high, farEdge - Low(size));
    } else if (!moving) {
        low = nearEdge + Low(size);
        high = nearEdge + High(size);
    }
    // An empty range (low > high) has no place to stop at, so the edge is left where it is.
    if (low > high || (dragged >= low && dragged <= high))
        return false;
    const TFixed stopped = std::clamp(dragged, low, high);
    // A moved item keeps its size. With Left's high at 10000 mm, a left edge dragged to 10002 with
    // its right edge at 10050 stops at 10000, and the right edge goes to 10048.
    if (moving)
        farEdge = farEdge + (stopped - dragged);
    dragged = stopped;
    return true;
}

} // namespace

// Every row that is not an int member is a length, so Text prints it as a TFixed and prints the
// int rows as plain numbers.
bool TValueRange::IsLength() const
{
    return !Is<TPageInt>(*this) && !Is<TSerialInt>(*this);
}

QString TValueRange::Text(qint64 value) const
{
    return IsLength() ? FixedToStr(TFixed::FromRaw(value)) : QString::number(value);
}

std::span<const TValueRange> ValueRanges()
{
    return kRanges;
}

// The page rows share these names, so the search also requires the item kind. `name` must be one
// of the four item rows, since no match is checked for.
const TValueRange &ItemValueRange(const char *name)
{
    return *std::find_if(std::begin(kRanges), std::end(kRanges), [name](const TValueRange &range) {
        return Is<TItemLength>(range) && qstrcmp(range.Name, name) == 0;
    });
}

// Matches on both page kinds by comparing the member pointer itself. `of` must point to a member
// that has a row.
const TValueRange &PageValueRange(TValueRange::TValueOf of)
{
    return *std::find_if(std::begin(kRanges), std::end(kRanges), [&of](const TValueRange &range) {
        return (Is<TPageInt>(range) || Is<TPageLength>(range)) && range.Of == of;
    });
}

EValueOutOfRange PageValueRefusal(const TValueRange &range, qint64 value)
{
    return EValueOutOfRange(PageMessage(range, value));
}

TPageValues PageValuesOf(const TLabelPrint &document)
{
    // Brace order follows the field order of TPageValues.
    return {document.FDPI,       document.FPaperWidth, document.FPaperHeight, document.FWidth,
            document.FHeight,    document.FLeft,       document.FTop,         document.FColumnMargin,
            document.FRowMargin, document.FRowCount,   document.FColumnCount};
}

void CheckPageValues(const TPageValues &values)
{
    Refuse(PageRefusal(values));
}

void CheckSerialValues(const TLabelSN &sn)
{
    Refuse(SerialRefusal(sn));
}

void CheckDocumentValues(const TLabelPrint &document)
{
    // Ranges are judged before texts, so a document with both faults is refused for its range
    // value.
    Refuse(RangeRefusal(document));
    Refuse(NulRefusal(document));
}

void CheckDocumentTexts(const TLabelPrint &document)
{
    Refuse(NulRefusal(document));
}

bool DocumentValuesInRange(const TLabelPrint &document)
{
    return !RangeRefusal(document);
}

bool StopDraggedItemsAtRanges(TLabelPrint &document)
{
    bool stopped = false;
    for (const auto &item : document.FItems) {
        // Moving applies to the selected items, and only while the document is moving. Sizing
        // follows each item's own flag.
        const bool moving = document.IsMoving && item->Selected();
        if (!moving && !item->IsSizing)
            continue;
        TFixed left = item->Left(), right = item->Right(), top = item->Top(), bottom = item->Bottom();
        const bool across = StopAxis(left, right, item->startLeft, moving, "Left", "Width");
        const bool down = StopAxis(top, bottom, item->startTop, moving, "Top", "Height");
        if (!across && !down)
            continue;
        // All four edges are written back when either axis stopped. Those of an axis that did not
        // stop are the item's unchanged values.
        item->SetLeft(left);
        item->SetRight(right);
        item->SetTop(top);
        item->SetBottom(bottom);
        stopped = true;
    }
    return stopped;
}

EValueOutOfRange ItemValueRefusal(const TLabelItem &item, const char *name, TFixed value)
{
    // The message names the item, or its class when it has no name, with the item row's bounds.
    return EValueOutOfRange(OwnedMessage(item.Name(), item.ClassName(), ItemValueRange(name), value.raw));
}
