/*
 * Binds each caption member of the grid frame's texts, including the five inherited position
 * captions, to a key of the same name in the language section "PropertyGrid".
 */
#include "designer/frames/GridFrameTexts.h"

namespace {

using T = TGridFrameTexts;
// There are eighteen entries, one per member: the five from TPositionTexts first, then the grid's
// own thirteen in member order.
const TTextKey<T> kKeys[] = {
    BRX_TEXT_KEY(T, GroupPositon), BRX_TEXT_KEY(T, MarginLeft),  BRX_TEXT_KEY(T, MarginTop),
    BRX_TEXT_KEY(T, Width),        BRX_TEXT_KEY(T, Height),      BRX_TEXT_KEY(T, GroupOther),
    BRX_TEXT_KEY(T, FrameWidth),   BRX_TEXT_KEY(T, LineWidth),   BRX_TEXT_KEY(T, Rows),
    BRX_TEXT_KEY(T, Cols),         BRX_TEXT_KEY(T, RowHeights),  BRX_TEXT_KEY(T, ColWidths),
    BRX_TEXT_KEY(T, FrameTop),     BRX_TEXT_KEY(T, FrameBottom), BRX_TEXT_KEY(T, FrameLeft),
    BRX_TEXT_KEY(T, FrameRight),   BRX_TEXT_KEY(T, RowEqual),    BRX_TEXT_KEY(T, ColEqual),
};

} // namespace

BRX_DEFINE_TEXTS(TGridFrameTexts, "PropertyGrid", kKeys)
