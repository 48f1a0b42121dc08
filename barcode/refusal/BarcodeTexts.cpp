/*
 * Binds each field of TBarcodeTexts to a key in the language section "BarcodeRefusal" through
 * BRX_DEFINE_TEXTS, so the refusal texts can be looked up in the chosen language.
 */
#include "barcode/refusal/BarcodeTexts.h"

namespace {

// Nineteen entries, one per field of TBarcodeTexts, in the same order as the reasons in
// BRX_BARCODE_REASONS; a new text field needs its entry here as well.
const TTextKey<TBarcodeTexts> kKeys[] = {
    BRX_TEXT_KEY(TBarcodeTexts, sMsgNotNumeric),        BRX_TEXT_KEY(TBarcodeTexts, sMsgUnknownSymbology),
    BRX_TEXT_KEY(TBarcodeTexts, sMsgPatternFault),      BRX_TEXT_KEY(TBarcodeTexts, sMsgTooManyDigits),
    BRX_TEXT_KEY(TBarcodeTexts, sMsgDigitPairs),        BRX_TEXT_KEY(TBarcodeTexts, sMsgBadCharacter),
    BRX_TEXT_KEY(TBarcodeTexts, sMsgStartStopInside),   BRX_TEXT_KEY(TBarcodeTexts, sMsgCannotEncodeAs),
    BRX_TEXT_KEY(TBarcodeTexts, sMsgEmptyText),         BRX_TEXT_KEY(TBarcodeTexts, sMsgTextTooBig),
    BRX_TEXT_KEY(TBarcodeTexts, sMsgTextTooBigForSize), BRX_TEXT_KEY(TBarcodeTexts, sMsgCodePageUnsupported),
    BRX_TEXT_KEY(TBarcodeTexts, sMsgCodePageLacks),     BRX_TEXT_KEY(TBarcodeTexts, sMsgShiftJisLacks),
    BRX_TEXT_KEY(TBarcodeTexts, sMsgModuleSize),        BRX_TEXT_KEY(TBarcodeTexts, sMsgNoRoom),
    BRX_TEXT_KEY(TBarcodeTexts, sMsgWrongCheckDigit),   BRX_TEXT_KEY(TBarcodeTexts, sMsgBarsTooNarrow),
    BRX_TEXT_KEY(TBarcodeTexts, sMsgPastLabelEdge),
};

} // namespace

BRX_DEFINE_TEXTS(TBarcodeTexts, "BarcodeRefusal", kKeys)
