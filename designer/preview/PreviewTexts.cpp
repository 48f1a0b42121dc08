/*
 * Pairs each of the preview window's six text keys with its TPreviewTexts member, under the
 * section "FmPreview".
 */
#include "designer/preview/PreviewTexts.h"

namespace {

const TTextKey<TPreviewTexts> kKeys[] = {
    BRX_TEXT_KEY(TPreviewTexts, Caption),      BRX_TEXT_KEY(TPreviewTexts, Action_Print),
    BRX_TEXT_KEY(TPreviewTexts, Action_Close), BRX_TEXT_KEY(TPreviewTexts, Action_Prev),
    BRX_TEXT_KEY(TPreviewTexts, Action_Next),  BRX_TEXT_KEY(TPreviewTexts, Action_Auto),
};

} // namespace

BRX_DEFINE_TEXTS(TPreviewTexts, "FmPreview", kKeys)
