/*
 * Ties the two-dimensional barcode frame's captions to their language keys: the table names each
 * caption field, the inherited position captions first, and the definition at the end binds the
 * table to section "Property2D".
 */
#include "designer/frames/Bar2DFrameTexts.h"

namespace {

using T = TBar2DFrameTexts;
// The list-row texts, from Auto on, have keys like the captions, so a language can rename the rows
// as well as the labels.
const TTextKey<T> kKeys[] = {
    BRX_TEXT_KEY(T, GroupPositon),
    BRX_TEXT_KEY(T, MarginLeft),
    BRX_TEXT_KEY(T, MarginTop),
    BRX_TEXT_KEY(T, Width),
    BRX_TEXT_KEY(T, Height),
    BRX_TEXT_KEY(T, GroupBarcode),
    BRX_TEXT_KEY(T, Rotate),
    BRX_TEXT_KEY(T, QRProp),
    BRX_TEXT_KEY(T, PDF417Prop),
    BRX_TEXT_KEY(T, DataMatrixProp),
    BRX_TEXT_KEY(T, PDF417ErrorLevel),
    BRX_TEXT_KEY(T, PDF417CodePage),
    BRX_TEXT_KEY(T, PDF417ZipMode),
    BRX_TEXT_KEY(T, DataMatrixCodePage),
    BRX_TEXT_KEY(T, DataMatrixLevel),
    BRX_TEXT_KEY(T, DataMatrixCoding),
    BRX_TEXT_KEY(T, QRCoding),
    BRX_TEXT_KEY(T, QRErrorLevel),
    BRX_TEXT_KEY(T, Auto),
    BRX_TEXT_KEY(T, PDF417ErrorLevelRow),
    BRX_TEXT_KEY(T, PDF417ZipText),
    BRX_TEXT_KEY(T, PDF417ZipNumeric),
    BRX_TEXT_KEY(T, PDF417ZipBinary),
    BRX_TEXT_KEY(T, QRCodingNumeric),
    BRX_TEXT_KEY(T, QRCodingAlpha),
};

} // namespace

BRX_DEFINE_TEXTS(TBar2DFrameTexts, "Property2D", kKeys)
