// Measuring renderings: where the ink lies, and comparing two renderings of one thing pixel
// by pixel, allowing for a pixel of difference in where anti-aliased edges fall.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdlib>

namespace brxtest {

// Bounding box of the pixels darker than mid-grey.
inline QRect InkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Counts clearly different pixels of two images of one size that have no close match within
// one pixel in the other image: 0 means "the same within a pixel".
inline int MismatchesBeyondOnePixel(const QImage &a, const QImage &b)
{
    int mismatches = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int ga = qGray(a.pixel(x, y));
            if (std::abs(ga - qGray(b.pixel(x, y))) <= 64)
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    if (b.valid(x + dx, y + dy))
                        near = std::abs(ga - qGray(b.pixel(x + dx, y + dy))) <= 64;
            mismatches += near ? 0 : 1;
        }
    return mismatches;
}

} // namespace brxtest
