#pragma once
// Decodes a raster picture (JPEG, PNG, GIF, BMP, or any other format Qt reads) with its memory
// bounded. The header is judged before anything is decoded (PictureHeader.h), and a picture
// larger than the room it is wanted for is held at the room's size, decoded straight to it
// where the format allows: a JPEG at a reduced scale of its blocks, a PNG row by row
// (PngShrink.h). Other formats, and interlaced PNGs, are decoded whole and then reduced.
#include <QByteArray>
#include <QImage>
#include <QSize>

enum class TRasterResult { Read, Unreadable, TooLarge, ClaimsMore };

struct TRasterDecode {
    TRasterResult Result = TRasterResult::Unreadable;
    QImage Image; // the picture as held
    QSize Size;   // the picture's own size, as its header gives it (when it gives one)
};

// The size a picture of `size` pixels is held at in `room`: its own size when it fits (or
// the room is empty), else the largest size of its proportions that fits.
QSize HeldSize(QSize size, QSize room);

// `format` names Qt's reader; nullptr lets Qt find it from the bytes.
TRasterDecode DecodeRaster(const QByteArray &bytes, const char *format, QSize room);
