/*
 * Lists the text frame's caption fields for BRX_DEFINE_TEXTS under the language section
 * "PropertyText".
 */
#include "designer/frames/TextFrameTexts.h"

namespace {

using T = TTextFrameTexts;
// The list includes the five inherited position captions, so the whole frame is read from one
// section.
const TTextKey<T> kKeys[] = {
    BRX_TEXT_KEY(T, GroupPositon), BRX_TEXT_KEY(T, MarginLeft), BRX_TEXT_KEY(T, MarginTop), BRX_TEXT_KEY(T, Width),
    BRX_TEXT_KEY(T, Height),       BRX_TEXT_KEY(T, GroupFont),  BRX_TEXT_KEY(T, FontSize),  BRX_TEXT_KEY(T, FontHeight),
    BRX_TEXT_KEY(T, FontWidth),    BRX_TEXT_KEY(T, FontGap),    BRX_TEXT_KEY(T, LineGap),   BRX_TEXT_KEY(T, WordWrap),
    BRX_TEXT_KEY(T, Orientation),  BRX_TEXT_KEY(T, AlignH),     BRX_TEXT_KEY(T, AlignV),    BRX_TEXT_KEY(T, FontStyle),
    BRX_TEXT_KEY(T, AutoWidth),    BRX_TEXT_KEY(T, AutoHeight), BRX_TEXT_KEY(T, AutoSmall),
};

} // namespace

BRX_DEFINE_TEXTS(TTextFrameTexts, "PropertyText", kKeys)
