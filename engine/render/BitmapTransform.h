#pragma once
// The pixel routines of the picture and PDF items. Their bitmaps treat pure white as
// transparent, as a GDI bitmap with a transparent colour would: white parts of a picture
// let through whatever lies beneath the item, on the screen and on paper. In a QImage this
// is alpha 0 on exactly white pixels (ARGB32, not premultiplied, so the colour stays
// readable), or a transparent white entry in the colour table of a one-bit image.
#include <QImage>

// Turn and mirror codes of TransformBitmap.
enum TBitmapTransform : int {
    btNone = 0,
    btTurn90 = 1,  // a quarter turn counter-clockwise
    btTurn180 = 2, // a half turn
    btTurn270 = 3, // three quarter turns counter-clockwise
    btMirrorH = 4, // mirrored left to right
    btMirrorV = 5, // mirrored top to bottom
};

// Replaces the bitmap by its turned or mirrored copy (codes above; any other code behaves
// as 0). Codes 1 and 3 exchange width and height. The result is ARGB32 with white as its
// transparent colour.
void TransformBitmap(QImage &bitmap, int code);

// Gives exactly white pixels alpha 0 and makes the bitmap ARGB32 (a null bitmap stays null).
void MakeWhiteTransparent(QImage &bitmap);

// One bit per pixel: a pixel turns black when its luminance (ITU-R BT.601 weights) is below
// 128 and it is not transparent; everything else turns white. Index 0 of the colour table
// is transparent white, index 1 opaque black.
void ToBlackAndWhite(QImage &bitmap);
