#pragma once
// Helpers of the Data Matrix tests: rendering a symbol with a quiet zone, decoding it with
// zxing-cpp, and the same data encoded by libdmtx and zint as module matrices.
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "barcode/datamatrix/DataMatrixEnums.h"

class TbcBarcode2DBase;

namespace dmtest {

// A module matrix, row by row, 1 = dark.
struct TMatrix {
    int rows = 0;
    int columns = 0;
    std::vector<std::uint8_t> modules;
    bool operator==(const TMatrix &) const = default;
};

// The packed image of an encoder as a matrix.
TMatrix MatrixOf(const TbcBarcode2DBase &barcode);
// White image with `quiet` light modules around the symbol, `pixels` per module.
QImage Render(const TMatrix &matrix, int pixels = 4, int quiet = 2);

struct TDecoded {
    bool valid = false;
    std::string text;                // UTF-8, in the character set given to the reader
    std::vector<std::uint8_t> bytes; // the decoded data bytes
    std::string symbologyId;         // "]d1", "]d2", ...
};
// zxing-cpp on an image; `charset` as zxing names it ("windows-1251", "GB18030"...).
TDecoded Decode(const QImage &image, const std::string &charset = {});

// libdmtx's symbol for the data with a fixed scheme and size; nullopt when it refuses.
struct TPeerSymbol {
    TMatrix matrix;
    std::vector<std::uint8_t> codewords; // data + EC
};
std::optional<TPeerSymbol> LibdmtxEncode(const std::vector<std::uint8_t> &data, DatamatrixEncoding scheme,
                                         DatamatrixSymbolSize size);
// zint's symbol for the data (binary input mode) at a fixed size; nullopt on an error.
std::optional<TMatrix> ZintEncode(const std::vector<std::uint8_t> &data, DatamatrixSymbolSize size, bool gs1 = false);

std::vector<std::uint8_t> Bytes(const std::string &text);
std::string Hex(const std::vector<std::uint8_t> &codewords);
// A readable picture of a matrix for failure messages.
std::string Picture(const TMatrix &matrix);

} // namespace dmtest
