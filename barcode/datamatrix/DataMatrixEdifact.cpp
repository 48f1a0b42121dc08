#include "barcode/datamatrix/DataMatrixEdifact.h"

namespace DataMatrix {
namespace {

constexpr int kEdifactUnlatch = 31;

bool IsEdifact(std::uint8_t b)
{
    return b >= 32 && b <= 94;
}

// Collects six-bit values; four make three codewords.
class TEdifactGroup {
public:
    bool Add(TCodewordWriter &out, int value)
    {
        FBits = (FBits << 6) | std::uint32_t(value & 63);
        return ++FCount == 4 ? Flush(out) : true;
    }
    // Writes only the codewords the values so far have started, the last one padded with 0 bits.
    bool Flush(TCodewordWriter &out)
    {
        const int bits = 6 * FCount;
        const int codewords = (bits + 7) / 8;
        const std::uint32_t aligned = FBits << (24 - bits);
        for (int k = 0; k < codewords; ++k) {
            if (!out.Put(int((aligned >> (16 - 8 * k)) & 0xFF)))
                return false;
        }
        FBits = 0;
        FCount = 0;
        return true;
    }

    bool Empty() const { return FCount == 0; }

private:
    std::uint32_t FBits = 0;
    int FCount = 0;
};

bool PutAsciiRest(std::span<const std::uint8_t> rest, TCodewordWriter &out)
{
    for (const std::uint8_t b : rest) {
        if (!PutAsciiByte(out, b))
            return false;
    }
    return true;
}

bool Encode(std::span<const std::uint8_t> bytes, TCodewordWriter &out, bool symbolEnd)
{
    bool open = false;
    TEdifactGroup group;
    // Readers leave EDIFACT on their own where a group would start with at most two
    // codewords left, and read the rest as ASCII.
    auto readerLeaves = [&] { return symbolEnd && open && group.Empty() && out.Remaining() <= 2; };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        if (IsEdifact(b)) {
            if (!open && !out.Put(kLatchEdifact))
                return false;
            open = true;
            if (readerLeaves())
                return PutAsciiRest(bytes.subspan(i), out);
            if (!group.Add(out, b))
                return false;
            continue;
        }
        if (readerLeaves())
            return PutAsciiRest(bytes.subspan(i), out);
        if (open) {
            if (!group.Add(out, kEdifactUnlatch) || !group.Flush(out))
                return false;
            open = false;
        }
        if (!PutAsciiByte(out, b))
            return false;
    }
    if (readerLeaves())
        return true;
    // The end of the data closes an open part like any other byte would.
    if (open && !(group.Add(out, kEdifactUnlatch) && group.Flush(out)))
        return false;
    return true;
}

} // namespace

bool EncodeEdifact(std::span<const std::uint8_t> bytes, TCodewordWriter &out)
{
    return Encode(bytes, out, false);
}

bool EncodeEdifactForSymbol(std::span<const std::uint8_t> bytes, TCodewordWriter &out)
{
    return Encode(bytes, out, true);
}

} // namespace DataMatrix
