/*
 * Pairs each message field of TEngineTexts with its key in a table, and gives that table with the
 * language section "LabelEngine" to BRX_DEFINE_TEXTS.
 */
#include "engine/foundation/EngineTexts.h"

namespace {

// A field left out of this table is missing from what BRX_DEFINE_TEXTS is given, so a new message
// in the header needs its entry here too; the entries need not follow the struct's order, as the
// picture and serial-length texts show.
const TTextKey<TEngineTexts> kKeys[] = {
    BRX_TEXT_KEY(TEngineTexts, sMsgUnknownEncoding),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlNotWellFormed),
    BRX_TEXT_KEY(TEngineTexts, sMsgNotDateTime),
    BRX_TEXT_KEY(TEngineTexts, sMsgNotInteger),
    BRX_TEXT_KEY(TEngineTexts, sMsgPdfDataNotOpened),
    BRX_TEXT_KEY(TEngineTexts, sMsgPdfFileNotOpened),
    BRX_TEXT_KEY(TEngineTexts, sMsgPdfUnreadable),
    BRX_TEXT_KEY(TEngineTexts, sMsgPdfProtected),
    BRX_TEXT_KEY(TEngineTexts, sMsgPdfNoPage),
    BRX_TEXT_KEY(TEngineTexts, sMsgPdfPageNotFound),
    BRX_TEXT_KEY(TEngineTexts, sMsgPdfPageNoSize),
    BRX_TEXT_KEY(TEngineTexts, sMsgExpandedTooLong),
    BRX_TEXT_KEY(TEngineTexts, sMsgSNIllegalChar),
    BRX_TEXT_KEY(TEngineTexts, sMsgSNOutOfRange),
    BRX_TEXT_KEY(TEngineTexts, sMsgSNBadAlphabet),
    BRX_TEXT_KEY(TEngineTexts, sMsgContentError),
    BRX_TEXT_KEY(TEngineTexts, sMsgCannotEncode),
    BRX_TEXT_KEY(TEngineTexts, sMsgSqlOtherThread),
    BRX_TEXT_KEY(TEngineTexts, sMsgSqlQueryNotOpen),
    BRX_TEXT_KEY(TEngineTexts, sMsgSqlNotConnected),
    BRX_TEXT_KEY(TEngineTexts, sMsgSqlNoAnswer),
    BRX_TEXT_KEY(TEngineTexts, sMsgSqlWriteNotPrepared),
    BRX_TEXT_KEY(TEngineTexts, sMsgPictureTooLarge),
    BRX_TEXT_KEY(TEngineTexts, sMsgPictureClaimsMore),
    BRX_TEXT_KEY(TEngineTexts, sMsgSNOutgrowsLength),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlNulReference),
    BRX_TEXT_KEY(TEngineTexts, sMsgValueHoldsNul),
    BRX_TEXT_KEY(TEngineTexts, sMsgOwnedValueHoldsNul),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlFileNotFound),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlIoError),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlOutOfMemory),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlInternalError),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlUnrecognizedTag),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlBadPi),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlBadComment),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlBadCdata),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlBadDoctype),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlBadPcdata),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlBadStartElement),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlBadAttribute),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlBadEndElement),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlEndElementMismatch),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlAppendInvalidRoot),
    BRX_TEXT_KEY(TEngineTexts, sMsgXmlNoDocumentElement),
};

} // namespace

// The struct, the section name and the key table meet only here, so renaming the section or
// swapping the table is a change to this one line.
BRX_DEFINE_TEXTS(TEngineTexts, "LabelEngine", kKeys)
