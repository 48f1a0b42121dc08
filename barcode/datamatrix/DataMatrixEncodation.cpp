#include "barcode/datamatrix/DataMatrixEncodation.h"

#include <algorithm>
#include <cstring>

#include "barcode/datamatrix/DataMatrixCodewords.h"
#include "barcode/datamatrix/DataMatrixEdifact.h"
#include "barcode/datamatrix/DataMatrixSizes.h"
#include "barcode/datamatrix/DataMatrixTriples.h"

namespace DataMatrix {
namespace {

using TEncoder = bool (*)(std::span<const std::uint8_t>, TCodewordWriter &);

TEncoder EncoderOf(DatamatrixEncoding encoding)
{
    switch (encoding) {
    case DatamatrixEncoding::Ascii:
        return EncodeAsciiRun;
    case DatamatrixEncoding::C40:
        return EncodeC40;
    case DatamatrixEncoding::Txt:
        return EncodeText;
    case DatamatrixEncoding::Base256:
        return EncodeBase256;
    case DatamatrixEncoding::X12:
        return EncodeX12;
    case DatamatrixEncoding::Edifact:
        return EncodeEdifact;
    case DatamatrixEncoding::Auto:
        break;
    }
    return nullptr;
}

constexpr DatamatrixEncoding kAutoOrder[] = {DatamatrixEncoding::Ascii, DatamatrixEncoding::Txt,
                                             DatamatrixEncoding::C40,   DatamatrixEncoding::Base256,
                                             DatamatrixEncoding::X12,   DatamatrixEncoding::Edifact};

int RunOne(TEncoder encoder, std::span<const std::uint8_t> bytes, std::uint8_t *buffer, int start, int capacity)
{
    TCodewordWriter out(buffer, start, capacity);
    return encoder(bytes, out) ? out.End() : -1;
}

} // namespace

bool EncodeBase256(std::span<const std::uint8_t> bytes, TCodewordWriter &out)
{
    // A length of 0 means "to the end of the symbol" to readers, who would take the pads for
    // data; an empty text needs no field at all.
    if (bytes.empty())
        return true;
    const int length = int(bytes.size());
    const int header = length < 250 ? 2 : 3;
    if (!out.Room(header + length))
        return false;
    out.Put(kLatchBase256);
    // The length field and the data are randomised by their position in the symbol.
    auto put = [&out](int value) { out.Put(Randomize255(value, out.NextPosition())); };
    if (length < 250) {
        put(length);
    } else {
        put(length / 250 + 249);
        put(length % 250);
    }
    for (const std::uint8_t b : bytes)
        put(b);
    return true;
}

TEncoded EncodeCodewords(DatamatrixEncoding encoding, std::span<const std::uint8_t> bytes, std::uint8_t *buffer,
                         int start, int capacity)
{
    capacity = std::min(capacity, kMaxDataCodewords);
    if (const TEncoder encoder = EncoderOf(encoding))
        return {RunOne(encoder, bytes, buffer, start, capacity), encoding};

    // Auto: each candidate writes into scratch space; a shorter result replaces the best so far.
    std::uint8_t scratch[kMaxDataCodewords];
    TEncoded best;
    for (const DatamatrixEncoding candidate : kAutoOrder) {
        // A candidate only wins by being shorter, so it need not run past the best length.
        const int limit = best.end < 0 ? capacity : best.end - 1;
        if (limit < start)
            break;
        const int end = RunOne(EncoderOf(candidate), bytes, scratch, start, limit);
        if (end < 0)
            continue;
        best = {end, candidate};
        std::memcpy(buffer + start, scratch + start, std::size_t(end - start));
    }
    return best;
}

} // namespace DataMatrix
