/*
 * Lists the TTableTexts fields as keys of the language section named "DmBar", the section the
 * header gives for these texts. BRX_DEFINE_TEXTS binds the list to the struct under that name.
 */
#include "engine/table/TableTexts.h"

namespace {

// Holds all 26 fields of TTableTexts in the order they are declared: the four captions of qrData,
// then the 22 sMsg messages. A field added to the struct needs its own BRX_TEXT_KEY entry here.
const TTextKey<TTableTexts> kKeys[] = {
    BRX_TEXT_KEY(TTableTexts, ID),
    BRX_TEXT_KEY(TTableTexts, PrintCnt),
    BRX_TEXT_KEY(TTableTexts, PrintTime),
    BRX_TEXT_KEY(TTableTexts, Field),
    BRX_TEXT_KEY(TTableTexts, sMsgNotConvertible),
    BRX_TEXT_KEY(TTableTexts, sMsgFieldsFixed),
    BRX_TEXT_KEY(TTableTexts, sMsgDuplicateField),
    BRX_TEXT_KEY(TTableTexts, sMsgFieldNotFound),
    BRX_TEXT_KEY(TTableTexts, sMsgLayoutFixed),
    BRX_TEXT_KEY(TTableTexts, sMsgFieldIndex),
    BRX_TEXT_KEY(TTableTexts, sMsgTableClosed),
    BRX_TEXT_KEY(TTableTexts, sMsgRecordOutOfRange),
    BRX_TEXT_KEY(TTableTexts, sMsgNoCurrentRecord),
    BRX_TEXT_KEY(TTableTexts, sMsgNotEditing),
    BRX_TEXT_KEY(TTableTexts, sMsgLayoutsDiffer),
    BRX_TEXT_KEY(TTableTexts, sMsgTableDamaged),
    BRX_TEXT_KEY(TTableTexts, sMsgPackedUnreadable),
    BRX_TEXT_KEY(TTableTexts, sMsgUnpackedUnwritable),
    BRX_TEXT_KEY(TTableTexts, sMsgCompressorStart),
    BRX_TEXT_KEY(TTableTexts, sMsgCompressionFailed),
    BRX_TEXT_KEY(TTableTexts, sMsgDecompressorStart),
    BRX_TEXT_KEY(TTableTexts, sMsgCompressedDamaged),
    BRX_TEXT_KEY(TTableTexts, sMsgBytesAfterCompressed),
    BRX_TEXT_KEY(TTableTexts, sMsgBase64AfterPadding),
    BRX_TEXT_KEY(TTableTexts, sMsgBase64CutShort),
    BRX_TEXT_KEY(TTableTexts, sMsgBase64Padding),
};

} // namespace

// The section name differs from the file and struct names. It is the one the header documents, so
// it must stay "DmBar" to match.
BRX_DEFINE_TEXTS(TTableTexts, "DmBar", kKeys)
