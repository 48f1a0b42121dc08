#pragma once
// A growing bit string, appended most significant bit first.
#include <cstdint>
#include <vector>

namespace qrcode {

class TBitArray {
public:
    int Size() const { return FSize; }
    int SizeInBytes() const { return (FSize + 7) / 8; }
    bool Get(int index) const { return FBytes[index >> 3] >> (7 - (index & 7)) & 1; }
    void Reserve(int bits) { FBytes.reserve((bits + 7) / 8); }
    // The low `numBits` bits of `value`, most significant first (numBits <= 32).
    void AppendBits(std::uint32_t value, int numBits);
    void AppendBit(bool bit) { AppendBits(bit ? 1 : 0, 1); }
    void AppendByte(std::uint8_t value) { AppendBits(value, 8); }
    // The bytes of the string; a last partial byte is padded with 0 bits.
    const std::vector<std::uint8_t> &Bytes() const { return FBytes; }

private:
    std::vector<std::uint8_t> FBytes;
    int FSize = 0;
};

} // namespace qrcode
