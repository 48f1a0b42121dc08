#pragma once
// A window's or a subsystem's texts as a table: a struct whose members carry the built-in
// defaults, and one row per language key naming the member it fills. Loading a section is
// then one loop; a missing section or key keeps the built-in text.
#include <QString>

#include "engine/foundation/GLang.h"

template <typename Texts> struct TLangTextKey {
    const char *Key;
    QString Texts::*Field;
};

// The texts of `section`, each key's default being the member's built-in value.
template <typename Texts, typename Keys> Texts TextsFromSection(const TLangSection &section, const Keys &keys)
{
    Texts texts;
    for (const TLangTextKey<Texts> &key : keys)
        texts.*key.Field = section.Text(QLatin1String(key.Key), texts.*key.Field);
    return texts;
}

// The same from the section of that name in the program's current language.
template <typename Texts, typename Keys> Texts TextsFromCurrentLang(const QString &sectionName, const Keys &keys)
{
    return TextsFromSection<Texts>(CurrentLang().Section(sectionName), keys);
}
