/*
 * Binds each of the paper frame's caption members to a key of the same name in the language
 * section "PropertyPaper".
 */
#include "designer/frames/PaperFrameTexts.h"

namespace {

using T = TPaperFrameTexts;
// There are fourteen entries, one for each member of TPaperFrameTexts, in member order.
const TTextKey<T> kKeys[] = {
    BRX_TEXT_KEY(T, GroupPaperSize),
    BRX_TEXT_KEY(T, PaperWidth),
    BRX_TEXT_KEY(T, PaperHeight),
    BRX_TEXT_KEY(T, GroupLabelSize),
    BRX_TEXT_KEY(T, LabelWidth),
    BRX_TEXT_KEY(T, LabelHeight),
    BRX_TEXT_KEY(T, Left),
    BRX_TEXT_KEY(T, Top),
    BRX_TEXT_KEY(T, GroupLayout),
    BRX_TEXT_KEY(T, Row),
    BRX_TEXT_KEY(T, Col),
    BRX_TEXT_KEY(T, GapR),
    BRX_TEXT_KEY(T, GapC),
    BRX_TEXT_KEY(T, GroupPrinter),
};

} // namespace

BRX_DEFINE_TEXTS(TPaperFrameTexts, "PropertyPaper", kKeys)
