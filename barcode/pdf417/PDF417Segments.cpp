#include "barcode/pdf417/PDF417Segments.h"

#include <optional>

namespace PDF417 {

const Segment *TSegmentList::Get(int index) const
{
    return index >= 0 && index < Size() ? &FItems[std::size_t(index)] : nullptr;
}

Segment *TSegmentList::Get(int index)
{
    return index >= 0 && index < Size() ? &FItems[std::size_t(index)] : nullptr;
}

void TSegmentList::Remove(int index)
{
    if (index >= 0 && index < Size())
        FItems.erase(FItems.begin() + index);
}

bool IsTextByte(std::uint8_t b)
{
    return (b >= 32 && b <= 126) || b == 9 || b == 10 || b == 13;
}

namespace {

// Digit runs shorter than this stay inside text: a numeric latch and a return latch cost
// more than text compaction saves on them.
constexpr int kMinNumericRun = 13;
// A whole text of this many digits or more is better off numeric.
constexpr int kMinNumericWhole = 8;
// Text runs this long are worth their own latch.
constexpr int kLongText = 5;

// Cuts [start, end) into text and byte runs where the text property changes.
void AddTextAndByteRuns(const std::uint8_t *bytes, int start, int end, TSegmentList &list)
{
    int runStart = start;
    for (int i = start; i < end; ++i) {
        const bool text = IsTextByte(bytes[i]);
        if (i + 1 == end || IsTextByte(bytes[i + 1]) != text) {
            list.Add(text ? 'T' : 'B', runStart, i + 1);
            runStart = i + 1;
        }
    }
}

void CutIntoRuns(const std::uint8_t *bytes, int count, TSegmentList &list)
{
    int pending = 0; // start of the stretch not yet given to a segment
    int i = 0;
    while (i < count) {
        if (!IsDigitByte(bytes[i])) {
            ++i;
            continue;
        }
        int j = i;
        while (j < count && IsDigitByte(bytes[j]))
            ++j;
        if (j - i >= kMinNumericRun) {
            AddTextAndByteRuns(bytes, pending, i, list);
            list.Add('N', i, j);
            pending = j;
        }
        i = j;
    }
    AddTextAndByteRuns(bytes, pending, count, list);
}

void MergeInto(TSegmentList &list, int keep, int drop, char type)
{
    Segment &k = *list.Get(keep);
    const Segment &d = *list.Get(drop);
    k._start = d._start < k._start ? d._start : k._start;
    k._end = d._end > k._end ? d._end : k._end;
    k._type = type;
    list.Remove(drop);
}

// Each merge rule below scans from `from` and returns where the scan must resume after one
// merge (the segment before the merged one, whose neighbour changed), or nothing when
// nothing merged. Resuming there gives the same result as starting over from the first
// segment, since no segment further left has a changed neighbour; long inputs of many
// short runs stay fast.

// A single byte between two text runs goes into the text with a byte shift.
std::optional<int> MergeLoneByte(TSegmentList &list, int from)
{
    for (int i = from < 1 ? 1 : from; i + 1 < list.Size(); ++i) {
        const Segment &s = *list.Get(i);
        const Segment &prev = *list.Get(i - 1);
        const Segment &next = *list.Get(i + 1);
        if (s._type == 'B' && s.Length() == 1 && prev._type == 'T' && next._type == 'T' &&
            prev.Length() + next.Length() > 2) {
            MergeInto(list, i - 1, i, 'T');
            MergeInto(list, i - 1, i, 'T');
            return i - 2;
        }
    }
    return std::nullopt;
}

std::optional<int> AbsorbIntoLongText(TSegmentList &list, int from)
{
    for (int i = from < 0 ? 0 : from; i < list.Size(); ++i) {
        const Segment &s = *list.Get(i);
        if (s._type != 'T' || s.Length() < kLongText)
            continue;
        for (int n : {i - 1, i + 1}) {
            const Segment *other = list.Get(n);
            if (other && (other->_type == 'T' || (other->_type == 'B' && other->Length() == 1))) {
                MergeInto(list, i, n, 'T');
                return (n < i ? n : i) - 1;
            }
        }
    }
    return std::nullopt;
}

std::optional<int> AbsorbIntoBytes(TSegmentList &list, int from)
{
    for (int i = from < 0 ? 0 : from; i < list.Size(); ++i) {
        if (list.Get(i)->_type != 'B')
            continue;
        for (int n : {i - 1, i + 1}) {
            const Segment *other = list.Get(n);
            if (other && (other->_type == 'B' || (other->_type == 'T' && other->Length() < kLongText))) {
                MergeInto(list, i, n, 'B');
                return (n < i ? n : i) - 1;
            }
        }
    }
    return std::nullopt;
}

void RunRule(TSegmentList &list, std::optional<int> (*rule)(TSegmentList &, int))
{
    std::optional<int> from = 0;
    while (from)
        from = rule(list, *from);
}

bool AllDigits(const std::uint8_t *bytes, int start, int end)
{
    for (int i = start; i < end; ++i) {
        if (!IsDigitByte(bytes[i]))
            return false;
    }
    return true;
}

} // namespace

void SegmentBytes(const std::uint8_t *bytes, int count, PDF417CompactionMode mode, TSegmentList &list)
{
    list.Clear();
    if (count <= 0)
        return;
    switch (mode) {
    case PDF417CompactionMode::TextComp:
        list.Add('T', 0, count);
        return;
    case PDF417CompactionMode::Binary:
        list.Add('B', 0, count);
        return;
    case PDF417CompactionMode::Numeric:
        if (AllDigits(bytes, 0, count)) {
            list.Add('N', 0, count);
            return;
        }
        break;
    case PDF417CompactionMode::AutoCompaction:
        break;
    }

    CutIntoRuns(bytes, count, list);
    RunRule(list, MergeLoneByte);
    RunRule(list, AbsorbIntoLongText);
    RunRule(list, AbsorbIntoBytes);
    if (list.Size() == 1) {
        Segment &only = *list.Get(0);
        if (only._type == 'T' && only.Length() >= kMinNumericWhole && AllDigits(bytes, only._start, only._end))
            only._type = 'N';
    }
}

} // namespace PDF417
