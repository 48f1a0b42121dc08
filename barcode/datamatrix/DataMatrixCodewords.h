#pragma once
// Codeword output of the encodations: writes into a caller's buffer from a start index up
// to the data capacity of the symbol and refuses anything past it, so every encodation
// fails exactly when its codewords do not fit.
#include <cstdint>

namespace DataMatrix {

class TCodewordWriter {
public:
    TCodewordWriter(std::uint8_t *buffer, int start, int capacity)
        : FBuffer(buffer), FStart(start), FPos(start), FCapacity(capacity)
    {
    }

    bool Put(int value)
    {
        if (FPos >= FCapacity)
            return false;
        FBuffer[FPos++] = static_cast<std::uint8_t>(value);
        return true;
    }
    bool Room(int count) const { return FCapacity - FPos >= count; }
    int Remaining() const { return FCapacity - FPos; }
    // 1-based position in the symbol of the next codeword (the randomising algorithms use it).
    int NextPosition() const { return FPos + 1; }
    // Codewords written since the start.
    int Count() const { return FPos - FStart; }
    int End() const { return FPos; }

private:
    std::uint8_t *FBuffer;
    int FStart;
    int FPos;
    int FCapacity;
};

// Codeword values of ISO/IEC 16022 (table 2).
constexpr int kPad = 129;
constexpr int kLatchC40 = 230;
constexpr int kLatchBase256 = 231;
constexpr int kFnc1 = 232;
constexpr int kUpperShift = 235;
constexpr int kLatchX12 = 238;
constexpr int kLatchText = 239;
constexpr int kLatchEdifact = 240;
constexpr int kUnlatch = 254;

// One byte in ASCII encodation: byte + 1, or the upper shift and byte - 127 from 128 on.
bool PutAsciiByte(TCodewordWriter &out, std::uint8_t byte);
// 253-state randomised pad for the 1-based codeword position (the first pad is 129).
std::uint8_t PadCodeword(int position);
// 255-state randomising of a Base 256 codeword at a 1-based position.
std::uint8_t Randomize255(int value, int position);

} // namespace DataMatrix
