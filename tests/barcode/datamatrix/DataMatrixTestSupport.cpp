/*
 * Bridges the project's Data Matrix encoder and three outside libraries for the tests. MatrixOf
 * and both peer encoders reduce a symbol to the same row-major TMatrix, so results compare with
 * operator== and print with Picture. Render turns a matrix into a grayscale image that Decode
 * hands to zxing-cpp. Each peer encoder creates its library object, sets scheme and size, copies
 * the modules out and frees the object before returning.
 */
#include "DataMatrixTestSupport.h"

#include <QPainter>
#include <ZXing/ReadBarcode.h>
#include <dmtx.h>
#include <zint.h>

#include "barcode/twod/Barcode2DBase.h"

namespace dmtest {

// Asks the barcode module by module, so the matrix has no padding; row 1, column 3 of a 12 x 12
// symbol lands at index 15.
TMatrix MatrixOf(const TbcBarcode2DBase &barcode)
{
    TMatrix m;
    m.rows = barcode.ModuleRows();
    m.columns = barcode.ModuleColumns();
    m.modules.resize(std::size_t(m.rows) * std::size_t(m.columns));
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.columns; ++c)
            m.modules[std::size_t(r * m.columns + c)] = barcode.IsDark(r, c) ? 1 : 0;
    return m;
}

QImage Render(const TMatrix &matrix, int pixels, int quiet)
{
    // The size includes the quiet zone on both sides: a 10 x 10 matrix at 4 pixels with 2 quiet
    // modules is (10 + 4) * 4 = 56 pixels square.
    QImage image((matrix.columns + 2 * quiet) * pixels, (matrix.rows + 2 * quiet) * pixels, QImage::Format_Grayscale8);
    image.fill(255);
    for (int r = 0; r < matrix.rows; ++r)
        for (int c = 0; c < matrix.columns; ++c)
            if (matrix.modules[std::size_t(r * matrix.columns + c)])
                for (int y = 0; y < pixels; ++y)
                    for (int x = 0; x < pixels; ++x)
                        image.setPixel((quiet + c) * pixels + x, (quiet + r) * pixels + y, qRgb(0, 0, 0));
    return image;
}

TDecoded Decode(const QImage &source, const std::string &charset)
{
    // Grayscale8 gives one byte per pixel, the layout ImageFormat::Lum expects.
    const QImage image = source.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    if (!charset.empty())
        hints.setCharacterSet(charset);
    // bytesPerLine is passed as the row stride because QImage pads each row to four bytes; a 57
    // pixel wide image has 60 bytes per line.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                int(image.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    TDecoded decoded;
    decoded.valid = result.isValid();
    if (decoded.valid) {
        decoded.text = result.text();
        decoded.bytes.assign(result.bytes().begin(), result.bytes().end());
        decoded.symbologyId = result.symbologyIdentifier();
    }
    return decoded;
}

namespace {

// Peer size numbers: libdmtx's enumeration and zint's option_2 list the squares first, then
// the rectangles.
int PeerSizeIndex(DatamatrixSymbolSize size)
{
    using S = DatamatrixSymbolSize;
    // A size's position here is its peer number: Size10x10 is 0, Size144x144 23, Size8x18 24.
    static const S order[] = {S::Size10x10,   S::Size12x12,   S::Size14x14,   S::Size16x16,   S::Size18x18,
                              S::Size20x20,   S::Size22x22,   S::Size24x24,   S::Size26x26,   S::Size32x32,
                              S::Size36x36,   S::Size40x40,   S::Size44x44,   S::Size48x48,   S::Size52x52,
                              S::Size64x64,   S::Size72x72,   S::Size80x80,   S::Size88x88,   S::Size96x96,
                              S::Size104x104, S::Size120x120, S::Size132x132, S::Size144x144, S::Size8x18,
                              S::Size8x32,    S::Size12x26,   S::Size12x36,   S::Size16x36,   S::Size16x48};
    for (int i = 0; i < int(std::size(order)); ++i)
        if (order[i] == size)
            return i;
    // AutoSize and any size not listed give -1, which reaches both peers as it is, apart from
    // zint's +1.
    return -1;
}

int DmtxScheme(DatamatrixEncoding scheme)
{
    switch (scheme) {
    case DatamatrixEncoding::Ascii:
        return DmtxSchemeAscii;
    case DatamatrixEncoding::C40:
        return DmtxSchemeC40;
    case DatamatrixEncoding::Txt:
        return DmtxSchemeText;
    case DatamatrixEncoding::X12:
        return DmtxSchemeX12;
    case DatamatrixEncoding::Edifact:
        return DmtxSchemeEdifact;
    case DatamatrixEncoding::Base256:
        return DmtxSchemeBase256;
    case DatamatrixEncoding::Auto:
        break;
    }
    return DmtxSchemeAutoBest;
}

} // namespace

std::optional<TPeerSymbol> LibdmtxEncode(const std::vector<std::uint8_t> &data, DatamatrixEncoding scheme,
                                         DatamatrixSymbolSize size)
{
    DmtxEncode *enc = dmtxEncodeCreate();
    dmtxEncodeSetProp(enc, DmtxPropScheme, DmtxScheme(scheme));
    dmtxEncodeSetProp(enc, DmtxPropSizeRequest, PeerSizeIndex(size));
    // One pixel per module and no margin make the image exactly the symbol, so its width and
    // height are the column and row counts.
    dmtxEncodeSetProp(enc, DmtxPropModuleSize, 1);
    dmtxEncodeSetProp(enc, DmtxPropMarginSize, 0);
    std::vector<unsigned char> copy(data.begin(), data.end());
    std::optional<TPeerSymbol> out;
    if (dmtxEncodeDataMatrix(enc, int(copy.size()), copy.data()) == DmtxPass) {
        TPeerSymbol peer;
        const int width = dmtxImageGetProp(enc->image, DmtxPropWidth);
        const int height = dmtxImageGetProp(enc->image, DmtxPropHeight);
        peer.matrix.rows = height;
        peer.matrix.columns = width;
        peer.matrix.modules.resize(std::size_t(width) * std::size_t(height));
        // libdmtx counts image rows from the bottom.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int value = 255;
                dmtxImageGetPixelValue(enc->image, x, y, 0, &value);
                // A pixel below 128 is a dark module; if the read fails value keeps 255 and the
                // module is light. With height 10, image row y = 0 becomes matrix row 9.
                peer.matrix.modules[std::size_t((height - 1 - y) * width + x)] = value < 128 ? 1 : 0;
            }
        peer.codewords.assign(enc->message->code, enc->message->code + enc->message->codeSize);
        out = std::move(peer);
    }
    dmtxEncodeDestroy(&enc);
    return out;
}

std::optional<TMatrix> ZintEncode(const std::vector<std::uint8_t> &data, DatamatrixSymbolSize size, bool gs1)
{
    zint_symbol *symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->input_mode = gs1 ? GS1_MODE : DATA_MODE;
    // zint numbers sizes from 1, so Size10x10 is 1 and Size8x18 is 25.
    symbol->option_2 = PeerSizeIndex(size) + 1;
    std::optional<TMatrix> out;
    // Return values below ZINT_ERROR are warnings, so a symbol encoded with a warning is still
    // taken.
    if (ZBarcode_Encode(symbol, data.data(), int(data.size())) < ZINT_ERROR) {
        TMatrix m;
        m.rows = symbol->rows;
        m.columns = symbol->width;
        m.modules.resize(std::size_t(m.rows) * std::size_t(m.columns));
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.columns; ++c)
                m.modules[std::size_t(r * m.columns + c)] = (symbol->encoded_data[r][c >> 3] >> (c & 7)) & 1;
        out = std::move(m);
    }
    ZBarcode_Delete(symbol);
    return out;
}

std::vector<std::uint8_t> Bytes(const std::string &text)
{
    // Each char becomes one byte, so "\xE9" gives 233 whether char is signed or not.
    return {text.begin(), text.end()};
}

std::string Hex(const std::vector<std::uint8_t> &codewords)
{
    // Writes decimal values separated by single spaces: {66, 230} gives "66 230"; no codewords
    // give an empty string.
    std::string s;
    for (const std::uint8_t c : codewords) {
        if (!s.empty())
            s += ' ';
        s += std::to_string(c);
    }
    return s;
}

std::string Picture(const TMatrix &matrix)
{
    std::string s;
    for (int r = 0; r < matrix.rows; ++r) {
        for (int c = 0; c < matrix.columns; ++c)
            s += matrix.modules[std::size_t(r * matrix.columns + c)] ? '#' : '.';
        s += '\n';
    }
    return s;
}

} // namespace dmtest
