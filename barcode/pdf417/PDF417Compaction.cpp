/*
 * Turns the segments of the input bytes into PDF417 data codewords. CompactSegments walks the
 * segments in order and picks byte, numeric or text compaction by each segment's type, appending
 * to one vector. It checks the size after every segment. Byte compaction packs six bytes as a
 * 48-bit number into five base-900 codewords. Numeric compaction converts groups of up to 44
 * digits, with a leading 1, by repeated long division.
 */
#include "barcode/pdf417/PDF417Compaction.h"

#include "barcode/pdf417/PDF417TextCompaction.h"
#include "barcode/refusal/BarcodeRefusal.h"

#include <array>

namespace PDF417 {

namespace {

constexpr int kBytesPerGroup = 6;
constexpr int kCodewordsPerByteGroup = 5;
// 44 digits with the leading 1 make 45 digits, which is 15 base-1000 limbs. Even the largest such
// number, 1 followed by 44 nines, stays below 900^15, so 44 / 3 + 1 = 15 codewords hold it.
constexpr int kDigitsPerGroup = 44;

// Base-900 digits of a number held as base-1000 limbs, most significant limb first; the
// limbs are divided in place.
int DivideLimbs(int *limbs, int count, int divisor)
{
    // This is long division of the limbs by `divisor`. Each step is at most 899 * 1000 + 999, so
    // it fits in an int. The returned remainder is the lowest base-900 digit of the number.
    int remainder = 0;
    for (int i = 0; i < count; ++i) {
        const int v = remainder * 1000 + limbs[i];
        limbs[i] = v / divisor;
        remainder = v % divisor;
    }
    return remainder;
}

void CompactNumericGroup(const std::uint8_t *digits, int length, std::vector<int> &out)
{
    // The number "1" + digits as base-1000 limbs; the leading 1 keeps leading zeros.
    std::array<int, (kDigitsPerGroup + 1 + 2) / 3> limbs{};
    const int total = length + 1;
    int limbCount = 0;
    int value = 1;
    int inLimb = 1;
    // The first limb takes total % 3 digits, or 3, so that every later limb holds exactly three.
    // For example, "12345" becomes 1 12345, which splits into the limbs 112 and 345.
    const int firstLimbDigits = total % 3 == 0 ? 3 : total % 3;
    int limbDigits = firstLimbDigits;
    for (int i = 0; i < length; ++i) {
        if (inLimb == limbDigits) {
            limbs[std::size_t(limbCount++)] = value;
            value = 0;
            inLimb = 0;
            limbDigits = 3;
        }
        value = value * 10 + (digits[i] - '0');
        ++inLimb;
    }
    limbs[std::size_t(limbCount++)] = value;

    // Division yields the lowest base-900 digit first, so the codewords are filled from the end.
    // For example, 112345 = 124 * 900 + 745 gives 5 / 3 + 1 = 2 codewords, 124 then 745.
    const int codewords = length / 3 + 1;
    const std::size_t at = out.size();
    out.resize(at + std::size_t(codewords));
    for (int k = codewords - 1; k >= 0; --k)
        out[at + std::size_t(k)] = DivideLimbs(limbs.data(), limbCount, 900);
}

} // namespace

void CompactBytes(const std::uint8_t *bytes, int start, int end, std::vector<int> &out)
{
    const int length = end - start;
    // Latch 924 marks a run that is a whole number of six-byte groups. Any other length takes 901,
    // so 8 bytes become 901, five group codewords and two single-byte codewords.
    out.push_back(length % kBytesPerGroup == 0 ? kByteLatch6 : kByteLatch);
    int i = start;
    for (; i + kBytesPerGroup <= end; i += kBytesPerGroup) {
        // Six bytes make a 48-bit number, below 900^5, so five base-900 digits always hold it.
        std::uint64_t v = 0;
        for (int k = 0; k < kBytesPerGroup; ++k)
            v = (v << 8) | bytes[i + k];
        const std::size_t at = out.size();
        out.resize(at + kCodewordsPerByteGroup);
        for (int k = kCodewordsPerByteGroup - 1; k >= 0; --k) {
            out[at + std::size_t(k)] = int(v % 900);
            v /= 900;
        }
    }
    for (; i < end; ++i)
        out.push_back(bytes[i]);
}

void CompactNumeric(const std::uint8_t *bytes, int start, int end, std::vector<int> &out)
{
    out.push_back(kNumericLatch);
    for (int i = start; i < end; i += kDigitsPerGroup) {
        const int length = end - i < kDigitsPerGroup ? end - i : kDigitsPerGroup;
        CompactNumericGroup(bytes + i, length, out);
    }
}

void CompactSegments(const std::uint8_t *bytes, const TSegmentList &segments, std::vector<int> &out)
{
    for (int s = 0; s < segments.Size(); ++s) {
        const Segment &seg = *segments.Get(s);
        switch (seg._type) {
        case 'N':
            CompactNumeric(bytes, seg._start, seg._end, out);
            break;
        case 'B':
            CompactBytes(bytes, seg._start, seg._end, out);
            break;
        default:
            // A text segment after numeric or byte data has to latch back to text compaction.
            if (s > 0)
                out.push_back(kTextLatch);
            CompactText(bytes, seg._start, seg._end, out);
            break;
        }
        // The latch counts too: without it a full symbol could lose its last
        // error-correction codeword.
        if (int(out.size()) > kMaxDataCodewords)
            throw EBarcodeError({TBarcodeReason::TextTooBig, {RefusalName()}});
    }
}

} // namespace PDF417
