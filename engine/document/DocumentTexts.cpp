/*
 * Ties the label document's messages to the language section "LabelDocument" through a key table
 * that lists each of the struct's ten message fields.
 */
#include "engine/document/DocumentTexts.h"

namespace {

// Each entry names one message field of TDocumentTexts, all ten of them.
const TTextKey<TDocumentTexts> kKeys[] = {
    BRX_TEXT_KEY(TDocumentTexts, sMsgPageValueUnusable),  BRX_TEXT_KEY(TDocumentTexts, sMsgFileValueUnusable),
    BRX_TEXT_KEY(TDocumentTexts, sMsgItemFileUnreadable), BRX_TEXT_KEY(TDocumentTexts, sMsgItemPdfDamaged),
    BRX_TEXT_KEY(TDocumentTexts, sMsgNoLabelOnPage),      BRX_TEXT_KEY(TDocumentTexts, sMsgAllRecordsPrinted),
    BRX_TEXT_KEY(TDocumentTexts, sMsgWriteBackFailed),    BRX_TEXT_KEY(TDocumentTexts, sMsgNothingCounted),
    BRX_TEXT_KEY(TDocumentTexts, sMsgRunStoppedAt),       BRX_TEXT_KEY(TDocumentTexts, sMsgWriteBackNotKept),
};

} // namespace

BRX_DEFINE_TEXTS(TDocumentTexts, "LabelDocument", kKeys)
