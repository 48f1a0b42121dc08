#pragma once
// Splitting the input bytes into runs for the three compaction modes of PDF417 (ISO/IEC
// 15438 5.4 and Annex on compaction choice): text, numeric and byte.
#include "barcode/pdf417/PDF417Enums.h"

#include <cstdint>
#include <vector>

namespace PDF417 {

// One run of the input: `_type` 'T' text, 'N' numeric or 'B' byte; byte positions, end
// exclusive.
struct Segment {
    char _type;
    int _start;
    int _end;
    int Length() const { return _end - _start; }
};

class TSegmentList {
public:
    void Add(char type, int start, int end) { FItems.push_back({type, start, end}); }
    // Nothing (nullptr) outside the list.
    const Segment *Get(int index) const;
    Segment *Get(int index);
    void Remove(int index);
    int Size() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<Segment> FItems;
};

// Bytes 32 to 126, tab, line feed and carriage return can be written in text compaction.
bool IsTextByte(std::uint8_t b);
inline bool IsDigitByte(std::uint8_t b)
{
    return b >= '0' && b <= '9';
}

// Fills `list` with the segments of `bytes` for the compaction mode. The three fixed modes
// make the whole input one segment; a numeric mode over bytes that are not all digits is
// segmented automatically instead, so the symbol still carries the text.
void SegmentBytes(const std::uint8_t *bytes, int count, PDF417CompactionMode mode, TSegmentList &list);

} // namespace PDF417
