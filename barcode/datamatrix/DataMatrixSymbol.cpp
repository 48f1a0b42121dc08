#include "barcode/datamatrix/DataMatrixSymbol.h"

#include <algorithm>

#include "barcode/datamatrix/DataMatrixCodewords.h"
#include "barcode/datamatrix/DataMatrixEdifact.h"
#include "barcode/datamatrix/DataMatrixEncodation.h"
#include "barcode/datamatrix/DataMatrixPlacement.h"
#include "barcode/datamatrix/DataMatrixReedSolomon.h"

namespace DataMatrix {

void FinishSymbol(const TSymbolSize &size, std::uint8_t *codewords, int count, std::uint8_t *modules)
{
    const int capacity = size.dataCodewords;
    if (count < capacity)
        codewords[count++] = kPad;
    for (; count < capacity; ++count)
        codewords[count] = PadCodeword(count + 1);

    // Block b holds data codewords b, b + blocks, ...; its EC codewords interleave the same
    // way. Where the blocks differ in length (only 144 x 144: eight blocks of 156 data
    // codewords, two of 155), ISO/IEC 16022:2006 5.8.2 puts the EC codewords of the shorter
    // blocks first in each round of the interleave, which is where readers look for them.
    const int blocks = size.Blocks();
    const int longer = capacity % blocks;
    for (int b = 0; b < blocks; ++b) {
        const int blockData = (capacity - b + blocks - 1) / blocks;
        const int ecSlot = (b - longer + blocks) % blocks;
        ReedSolomonBlock(codewords + b, blockData, blocks, size.blockEc, codewords + capacity + ecSlot);
    }

    const TSymbolLayout &layout = LayoutOf(size);
    std::copy(layout.base.begin(), layout.base.end(), modules);
    for (const TSymbolLayout::TBit &bit : layout.bits) {
        if (codewords[bit.codeword] & bit.mask)
            modules[bit.module] = 1;
    }
}

TSymbolError BuildSymbol(std::span<const std::uint8_t> bytes, const TSymbolOptions &options, TSymbol &symbol)
{
    std::uint8_t buffer[kMaxTotalCodewords];
    const int start = options.fnc1 ? 1 : 0;
    if (options.fnc1)
        buffer[0] = kFnc1;

    const TEncoded encoded = EncodeCodewords(options.encoding, bytes, buffer, start, kMaxDataCodewords);
    if (encoded.end < 0)
        return TSymbolError::TooBig;
    int end = encoded.end;

    // The codeword count of an encodation does not depend on the capacity it was given, so
    // the run for the largest symbol also decides whether a fixed size holds the data.
    const TSymbolSize *size = SymbolSizeOf(options.size);
    if (size) {
        if (end > size->dataCodewords)
            return TSymbolError::TooBigForSize;
    } else {
        size = SmallestSizeFor(end);
    }
    if (encoded.encoding == DatamatrixEncoding::Edifact) {
        // Only now is the end of the symbol known, which decides how EDIFACT may end.
        TCodewordWriter out(buffer, start, size->dataCodewords);
        if (EncodeEdifactForSymbol(bytes, out))
            end = out.End();
        else
            EncodeCodewords(DatamatrixEncoding::Edifact, bytes, buffer, start, kMaxDataCodewords);
    }

    symbol.size = size;
    symbol.rows = size->rows;
    symbol.columns = size->columns;
    symbol.dataCodewords = end;
    symbol.modules.resize(std::size_t(size->rows) * std::size_t(size->columns));
    FinishSymbol(*size, buffer, end, symbol.modules.data());
    symbol.codewords.assign(buffer, buffer + size->TotalCodewords());
    return TSymbolError::None;
}

} // namespace DataMatrix
