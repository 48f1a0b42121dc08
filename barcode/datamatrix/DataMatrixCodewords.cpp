#include "barcode/datamatrix/DataMatrixCodewords.h"

namespace DataMatrix {

bool PutAsciiByte(TCodewordWriter &out, std::uint8_t byte)
{
    if (byte >= 128)
        return out.Put(kUpperShift) && out.Put(byte - 127);
    return out.Put(byte + 1);
}

std::uint8_t PadCodeword(int position)
{
    // ISO/IEC 16022 5.2.3: the pads after the first are randomised so that long runs of
    // equal codewords do not form patterns in the symbol.
    int value = kPad + ((149 * position) % 253) + 1;
    if (value > 254)
        value -= 254;
    return static_cast<std::uint8_t>(value);
}

std::uint8_t Randomize255(int value, int position)
{
    return static_cast<std::uint8_t>((value + ((149 * position) % 255) + 1) % 256);
}

} // namespace DataMatrix
