/*
 * Gives the language keys of two caption sets: those of the picture and PDF frames in section
 * "PropertyImage", and those of the reverse-video frame in "PropertyReverse".
 */
#include "designer/frames/BitmapFrameTexts.h"

namespace {

using I = TImageFrameTexts;
const TTextKey<I> kImageKeys[] = {
    BRX_TEXT_KEY(I, GroupPositon), BRX_TEXT_KEY(I, MarginLeft),       BRX_TEXT_KEY(I, MarginTop),
    BRX_TEXT_KEY(I, Width),        BRX_TEXT_KEY(I, Height),           BRX_TEXT_KEY(I, GroupOther),
    BRX_TEXT_KEY(I, JustShow),     BRX_TEXT_KEY(I, RotateLeft),       BRX_TEXT_KEY(I, RotateRight),
    BRX_TEXT_KEY(I, Convert),      BRX_TEXT_KEY(I, GroupBoxPathPara), BRX_TEXT_KEY(I, ButtonSelectPara),
};

using R = TReverseFrameTexts;
// The reverse-video frame has only position captions, so its table is just the five inherited
// keys.
const TTextKey<R> kReverseKeys[] = {
    BRX_TEXT_KEY(R, GroupPositon), BRX_TEXT_KEY(R, MarginLeft), BRX_TEXT_KEY(R, MarginTop),
    BRX_TEXT_KEY(R, Width),        BRX_TEXT_KEY(R, Height),
};

} // namespace

BRX_DEFINE_TEXTS(TImageFrameTexts, "PropertyImage", kImageKeys)
BRX_DEFINE_TEXTS(TReverseFrameTexts, "PropertyReverse", kReverseKeys)
