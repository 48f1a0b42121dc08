/*
 * Lists the fields of TBar1DFrameTexts with their keys and binds them to the language section
 * "PropertyBarcode". A field whose key a language file lacks keeps its built-in default.
 */
#include "designer/frames/Bar1DFrameTexts.h"

namespace {

using T = TBar1DFrameTexts;
const TTextKey<T> kKeys[] = {
    BRX_TEXT_KEY(T, GroupPositon), BRX_TEXT_KEY(T, MarginLeft),  BRX_TEXT_KEY(T, MarginTop),
    BRX_TEXT_KEY(T, Width),        BRX_TEXT_KEY(T, Height),      BRX_TEXT_KEY(T, GroupBarcode),
    BRX_TEXT_KEY(T, Rotate),       BRX_TEXT_KEY(T, PrintBetter), BRX_TEXT_KEY(T, ShowText),
    BRX_TEXT_KEY(T, FontSize),     BRX_TEXT_KEY(T, FontHeight),  BRX_TEXT_KEY(T, FontWidth),
    BRX_TEXT_KEY(T, FontGap),      BRX_TEXT_KEY(T, AlignStyle),  BRX_TEXT_KEY(T, FontStyle),
    BRX_TEXT_KEY(T, MsgFullAscii), BRX_TEXT_KEY(T, MsgAuto),
};

} // namespace

BRX_DEFINE_TEXTS(TBar1DFrameTexts, "PropertyBarcode", kKeys)
