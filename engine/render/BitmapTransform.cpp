/*
 * Turns, mirrors and thresholds QImages in place, with pure white as the transparent colour.
 * TransformBitmap picks a table entry that maps each result pixel back to its source pixel, and
 * exchanges width and height for quarter turns. It and MakeWhiteTransparent give white pixels
 * alpha 0 in ARGB32, while ToBlackAndWhite builds a one-bit image whose colour table holds the
 * transparent white.
 */
#include "engine/render/BitmapTransform.h"

#include <array>

namespace {

// Where the pixel at column i, row j of the result comes from, for a source of width W and
// height H; `turns` tells whether the result's sides are exchanged.
struct TSourceMap {
    bool turns;
    int (*x)(int i, int j, int W, int H);
    int (*y)(int i, int j, int W, int H);
};

// Indexed by TBitmapTransform code. For code 1 with W=4, H=3 the result is 3 wide and 4 tall, and
// its pixel (0,0) reads source x = 4-1-0 = 3, y = 0, so the top-right corner moves to the
// top-left.
constexpr std::array<TSourceMap, 6> kMaps{{
    {false, [](int i, int, int, int) { return i; }, [](int, int j, int, int) { return j; }},
    {true, [](int, int j, int W, int) { return W - 1 - j; }, [](int i, int, int, int) { return i; }},
    {false, [](int i, int, int W, int) { return W - 1 - i; }, [](int, int j, int, int H) { return H - 1 - j; }},
    {true, [](int, int j, int, int) { return j; }, [](int i, int, int, int H) { return H - 1 - i; }},
    {false, [](int i, int, int W, int) { return W - 1 - i; }, [](int, int j, int, int) { return j; }},
    {false, [](int i, int, int, int) { return i; }, [](int, int j, int, int H) { return H - 1 - j; }},
}};

constexpr QRgb kTransparentWhite = 0x00FFFFFFu;

// Alpha is ignored: only the three colour channels must all be 255.
bool IsWhite(QRgb pixel)
{
    return (pixel & 0x00FFFFFFu) == 0x00FFFFFFu;
}

} // namespace

void MakeWhiteTransparent(QImage &bitmap)
{
    if (bitmap.isNull())
        return;
    if (bitmap.format() != QImage::Format_ARGB32)
        bitmap.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            if (IsWhite(line[x]))
                line[x] = kTransparentWhite;
        }
    }
}

void TransformBitmap(QImage &bitmap, int code)
{
    if (bitmap.isNull())
        return;
    // Codes outside the table fall back to the btNone entry, so the table is never indexed past
    // its end.
    const TSourceMap &map = kMaps[code >= 0 && code < static_cast<int>(kMaps.size()) ? code : btNone];
    QImage source = bitmap.convertToFormat(QImage::Format_ARGB32);
    const int W = source.width();
    const int H = source.height();
    QImage result(map.turns ? H : W, map.turns ? W : H, QImage::Format_ARGB32);
    // A result that cannot be allocated leaves the caller a null bitmap instead of the untouched
    // original.
    if (result.isNull()) {
        bitmap = QImage();
        return;
    }
    for (int j = 0; j < result.height(); ++j) {
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(j));
        for (int i = 0; i < result.width(); ++i) {
            const QRgb pixel =
                reinterpret_cast<const QRgb *>(source.constScanLine(map.y(i, j, W, H)))[map.x(i, j, W, H)];
            out[i] = IsWhite(pixel) ? kTransparentWhite : pixel;
        }
    }
    bitmap = std::move(result);
}

void ToBlackAndWhite(QImage &bitmap)
{
    if (bitmap.isNull())
        return;
    const QImage source = bitmap.convertToFormat(QImage::Format_ARGB32);
    QImage mono(source.size(), QImage::Format_Mono);
    if (mono.isNull()) {
        bitmap = QImage();
        return;
    }
    // Pixels set to 0 below show as transparent white, pixels set to 1 as opaque black.
    mono.setColorTable({kTransparentWhite, qRgb(0, 0, 0)});
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = in[x];
            // Integer weights with +500 round to the nearest whole value: grey (128,128,128) gives
            // (128000+500)/1000 = 128, which is not below 128 and so turns white.
            const int luminance = (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p) + 500) / 1000;
            mono.setPixel(x, y, qAlpha(p) != 0 && luminance < 128 ? 1 : 0);
        }
    }
    bitmap = std::move(mono);
}
