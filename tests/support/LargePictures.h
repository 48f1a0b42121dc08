#pragma once
// Pictures far larger than the fixtures may be, written at run time: each is made once per
// test program, in a directory that lives as long as the program, and only its path is kept.
// The raster ones are white with their left half black, so a printed page shows where they
// landed and which way round.
#include <QImage>
#include <QString>
#include <functional>

namespace brxtest {

// A grey JPEG (a 40-megapixel one is a few hundred kilobytes).
QString LargeJpeg(int width, int height);
// A PNG in `format`: Format_Grayscale8 for a scanned page, Format_Mono for a 1-bit one.
QString LargePng(int width, int height, QImage::Format format);
// A white 1-bit PNG of side × side pixels, deflated row by row as it is written, so that no
// picture of that size is ever in memory: 30000 × 30000 takes about 110 KB.
QString PngBomb(int side);

// How far, in MiB, the resident memory rose above what it was while `action` ran.
double PeakGrowthMiB(const std::function<void()> &action);

} // namespace brxtest
