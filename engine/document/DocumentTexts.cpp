#include "engine/document/DocumentTexts.h"

namespace {

const TTextKey<TDocumentTexts> kKeys[] = {
    BRX_TEXT_KEY(TDocumentTexts, sMsgPageValueUnusable),  BRX_TEXT_KEY(TDocumentTexts, sMsgFileValueUnusable),
    BRX_TEXT_KEY(TDocumentTexts, sMsgItemFileUnreadable), BRX_TEXT_KEY(TDocumentTexts, sMsgItemPdfDamaged),
    BRX_TEXT_KEY(TDocumentTexts, sMsgNoLabelOnPage),      BRX_TEXT_KEY(TDocumentTexts, sMsgAllRecordsPrinted),
};

} // namespace

BRX_DEFINE_TEXTS(TDocumentTexts, "LabelDocument", kKeys)
