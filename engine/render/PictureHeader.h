#pragma once
// What a raster picture's header claims, judged before anything is decoded: a picture is read
// only when it has at most kMaxPicturePixels and its file can hold the pixels it claims. A
// few hundred bytes can claim a picture of billions of pixels (a "decompression bomb"); the
// codecs would allocate all of them before finding the data missing.
#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

// The most pixels a raster picture may have: an A3 page scanned at 600 dpi has 70 million.
constexpr qint64 kMaxPicturePixels = 100'000'000;

enum class THeaderVerdict {
    Fits,       // within kMaxPicturePixels, and the file can hold what it claims
    TooLarge,   // more pixels than kMaxPicturePixels
    ClaimsMore, // more pixels than any data of the file's length can give
};

// `reader` is the name of Qt's reader that takes the bytes ("png", "gif", "bmp", "jpeg" ...).

// The size a picture's decoding allocates, from the size Qt's reader tells: the same, except
// for a GIF, whose reader tells its first image's size but decodes onto its whole screen.
QSize ClaimedPictureSize(QByteArrayView bytes, const QByteArray &reader, QSize readerSize);
// Whether the bytes are a PNG of 16 bits a channel (Qt decodes it at 8 bytes a pixel).
bool IsDeepPng(QByteArrayView bytes);

// Judges `size` (the size the picture claims) against the file's bytes. The bound on what a
// file can hold is the format's best compression: 1032 to 1 for PNG's deflate, about 2730
// pixels a byte for GIF's LZW (after a first table of 4096 strings), no compression at all for
// an uncompressed BMP. JPEG has no such bound (a progressive scan can skip any number of
// blocks), so a JPEG is only held to kMaxPicturePixels: it is decoded at a reduced scale.
THeaderVerdict JudgePictureHeader(QByteArrayView bytes, const QByteArray &reader, QSize size);
