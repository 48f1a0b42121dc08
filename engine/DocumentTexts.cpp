/*
 * Builds the document's message texts from a language section: each key in kTextKeys overwrites
 * its field only where the section has it. Current reads the "LabelDocument" section of the
 * current language.
 */
#include "engine/DocumentTexts.h"

#include "engine/GLang.h"

namespace {

struct TTextKey {
    const char *Key;
    QString TDocumentTexts::*Field;
};

// clang-format off
#define BRX_TEXT(name) {#name, &TDocumentTexts::name}
// clang-format on
const TTextKey kTextKeys[] = {
    BRX_TEXT(sMsgPageValueUnusable),
    BRX_TEXT(sMsgItemFileUnreadable),
    BRX_TEXT(sMsgItemPdfDamaged),
};
#undef BRX_TEXT

} // namespace

TDocumentTexts TDocumentTexts::FromSection(const TLangSection &section)
{
    TDocumentTexts t;
    for (const TTextKey &k : kTextKeys)
        t.*k.Field = section.Text(QLatin1String(k.Key), t.*k.Field);
    return t;
}

TDocumentTexts TDocumentTexts::Current()
{
    return FromSection(CurrentLang().Section(QStringLiteral("LabelDocument")));
}
