#pragma once
// Reads a PNG straight into a smaller image: libpng gives the rows one at a time and each is
// averaged into the image at once, so a picture of a hundred megapixels never lies in memory
// whole: a few rows and the smaller image do.
#include <QByteArray>
#include <QImage>
#include <QSize>

enum class TPngShrink {
    Read,
    Interlaced, // the rows come in seven passes: read it whole instead
    DataShort,  // the rows the header claims are not all there
    Failed,     // anything else libpng refused
};

// Reads `bytes` (a PNG of `size` pixels, as its header says) into `image`, `to` pixels large
// (each no larger than `size`): ARGB32 premultiplied, every pixel the average of the pixels it
// covers. `image` is left null unless the result is Read.
TPngShrink ReadPngShrunk(const QByteArray &bytes, QSize size, QSize to, QImage &image);
