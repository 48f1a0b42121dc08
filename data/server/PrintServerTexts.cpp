/*
 * Binds each field of the print server's texts to a key of the language section FmPrintServer. One
 * table of keys serves both reading the texts (FromSection) and listing them (Keys), so the keys
 * read and the keys listed are always the same set.
 */
#include "data/server/PrintServerTexts.h"

#include "engine/foundation/GLang.h"

namespace {

// One entry per text field. A field left out of this table is neither looked up in the section nor
// listed by Keys; it keeps its built-in text.
const TTextKey<TPrintServerTexts> kTextKeys[] = {
    BRX_TEXT_KEY(TPrintServerTexts, Title),
    BRX_TEXT_KEY(TPrintServerTexts, Port),
    BRX_TEXT_KEY(TPrintServerTexts, ActionStart),
    BRX_TEXT_KEY(TPrintServerTexts, ActionStop),
    BRX_TEXT_KEY(TPrintServerTexts, ActionSetting),
    BRX_TEXT_KEY(TPrintServerTexts, AutoRun),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgPort1000),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgSNCannotEmpty),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgSNError),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgSNOver),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgSNTooLong),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgFile),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgNotExist),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgSN),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgClient),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgConnected),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgDisConnected),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgRecv),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgFormatError),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgFileNameEmpty),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgStartPrint),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgPrintCompleted),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgNotLabelFile),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgNoValue),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgPortOver),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgCannotListen),
    BRX_TEXT_KEY(TPrintServerTexts, sMsgMemberHoldsNul),
};

} // namespace

TPrintServerTexts TPrintServerTexts::FromSection(const TLangSection &section)
{
    // FillTexts hands the lambda each key with the text to fall back on, and the lambda asks the
    // section for that key. The section object is only read, and only for the length of this call.
    return FillTexts(kTextKeys,
                     [&section](QLatin1StringView key, const QString &builtIn) { return section.Text(key, builtIn); });
}

TTextSection TPrintServerTexts::Keys()
{
    // The section name and key table here are the same ones FromSection reads, so whatever lists
    // the keys sees exactly the texts the server can load.
    return TextSection(QLatin1StringView("FmPrintServer"), kTextKeys);
}
