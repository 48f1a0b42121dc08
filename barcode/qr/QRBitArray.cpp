/*
 * Packs bits most significant first into bytes, starting a new zero byte at each multiple of eight
 * bits.
 */
#include "barcode/qr/QRBitArray.h"

namespace qrcode {

void TBitArray::AppendBits(std::uint32_t value, int numBits)
{
    for (int bit = numBits - 1; bit >= 0; --bit) {
        if ((FSize & 7) == 0)
            FBytes.push_back(0);
        if (value >> bit & 1)
            FBytes.back() |= static_cast<std::uint8_t>(0x80u >> (FSize & 7));
        ++FSize;
    }
}

} // namespace qrcode
