#include "engine/document/DocumentTexts.h"

#include "engine/foundation/GLang.h"

namespace {

// clang-format off
#define BRX_TEXT(name) {#name, &TDocumentTexts::name}
// clang-format on
const TTextKey<TDocumentTexts> kTextKeys[] = {
    BRX_TEXT(sMsgPageValueUnusable),
    BRX_TEXT(sMsgItemFileUnreadable),
    BRX_TEXT(sMsgItemPdfDamaged),
};
#undef BRX_TEXT

} // namespace

TDocumentTexts TDocumentTexts::FromSection(const TLangSection &section)
{
    TDocumentTexts t;
    ApplyTextKeys(section, kTextKeys, t);
    return t;
}

TDocumentTexts TDocumentTexts::Current()
{
    return FromSection(CurrentLang().Section(QStringLiteral("LabelDocument")));
}
