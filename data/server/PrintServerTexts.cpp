#include "data/server/PrintServerTexts.h"

#include "engine/foundation/LangTextTable.h"

namespace {

// clang-format off
#define BRX_TEXT(name) {#name, &TPrintServerTexts::name}
// clang-format on
const TLangTextKey<TPrintServerTexts> kTextKeys[] = {
    BRX_TEXT(Title),
    BRX_TEXT(Port),
    BRX_TEXT(ActionStart),
    BRX_TEXT(ActionStop),
    BRX_TEXT(ActionSetting),
    BRX_TEXT(AutoRun),
    BRX_TEXT(sMsgPort1000),
    BRX_TEXT(sMsgSNCannotEmpty),
    BRX_TEXT(sMsgSNError),
    BRX_TEXT(sMsgSNOver),
    BRX_TEXT(sMsgSNTooLong),
    BRX_TEXT(sMsgFile),
    BRX_TEXT(sMsgNotExist),
    BRX_TEXT(sMsgSN),
    BRX_TEXT(sMsgClient),
    BRX_TEXT(sMsgConnected),
    BRX_TEXT(sMsgDisConnected),
    BRX_TEXT(sMsgRecv),
    BRX_TEXT(sMsgFormatError),
    BRX_TEXT(sMsgFileNameEmpty),
    BRX_TEXT(sMsgStartPrint),
    BRX_TEXT(sMsgPrintCompleted),
    BRX_TEXT(sMsgNotLabelFile),
    BRX_TEXT(sMsgNoValue),
};
#undef BRX_TEXT

} // namespace

TPrintServerTexts TPrintServerTexts::FromSection(const TLangSection &section)
{
    return TextsFromSection<TPrintServerTexts>(section, kTextKeys);
}
