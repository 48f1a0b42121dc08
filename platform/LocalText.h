#pragma once
// Every text a user reads comes from the language file of the chosen language: a key in a
// section, with a built-in Simplified Chinese text where the file, the section or the key is
// missing. The language object lives above this layer, so it hands its lookup down here; the
// layers below it ask through LocalText when they raise or show a message, so the text is the
// one of the language chosen at that moment, on whatever thread asks.
//
// Each subject keeps its texts as a struct whose fields are initialised with the built-in
// texts, and a table of keys naming those fields; LocalTexts fills a fresh struct from the
// chosen language, key by key.
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <cstddef>

// The text of `key` in `section` of the chosen language, `Default` where there is none. Must
// be safe to call from any thread.
using TTextLookup = QString (*)(QLatin1StringView section, QLatin1StringView key, const QString &Default);

// A message pieced together from texts and names ("File" + path + "does not exist"): language
// files lose the blanks at the ends of their texts, so the pieces are joined by a blank, except
// where Chinese joins without one (beside a Han character) or a Korean particle follows (a
// piece starting in Hangul).
QString JoinedWords(const QStringList &pieces);

// The language object installs its lookup once it exists; until then every text is built in.
void InstallTextLookup(TTextLookup lookup);
QString LocalText(QLatin1StringView section, QLatin1StringView key, const QString &Default);

// One row of a texts table: the language key and the field it fills.
template <class TTexts> struct TTextKey {
    const char *Key;
    QString TTexts::*Field;
};

// A row whose key is the field's own name, as the language files name them.
// clang-format off
#define BRX_TEXT_KEY(Texts, name) {#name, &Texts::name}
// clang-format on

// A texts struct filled through `lookup(key, builtIn)`, key by key.
template <class TTexts, std::size_t N, class TLookup>
TTexts FillTexts(const TTextKey<TTexts> (&keys)[N], TLookup &&lookup)
{
    TTexts texts;
    for (const TTextKey<TTexts> &k : keys)
        texts.*k.Field = lookup(QLatin1StringView(k.Key), texts.*k.Field);
    return texts;
}

// The texts of `section` in the language chosen now.
template <class TTexts, std::size_t N> TTexts LocalTexts(QLatin1StringView section, const TTextKey<TTexts> (&keys)[N])
{
    return FillTexts(
        keys, [section](QLatin1StringView key, const QString &builtIn) { return LocalText(section, key, builtIn); });
}

// One text of `section` in the language chosen now: a single lookup, for messages raised
// and caught many times over.
template <class TTexts, std::size_t N>
QString LocalTextOf(QLatin1StringView section, const TTextKey<TTexts> (&keys)[N], QString TTexts::*field)
{
    static const TTexts builtIn;
    for (const TTextKey<TTexts> &k : keys)
        if (k.Field == field)
            return LocalText(section, QLatin1StringView(k.Key), builtIn.*field);
    return builtIn.*field;
}

// A section, the keys a texts table reads from it and their built-in texts: what every
// language file must carry.
struct TTextSection {
    QString Section;
    QStringList Keys;
    QStringList BuiltIn; // position by position with Keys
};

template <class TTexts, std::size_t N>
TTextSection TextSection(QLatin1StringView section, const TTextKey<TTexts> (&keys)[N])
{
    const TTexts builtIn;
    TTextSection result{section, {}, {}};
    for (const TTextKey<TTexts> &k : keys) {
        result.Keys << QLatin1StringView(k.Key);
        result.BuiltIn << builtIn.*k.Field;
    }
    return result;
}

// Defines a texts struct's Current() (its texts in the language chosen now), Text() (one of
// them) and Keys() over its section and key table.
// clang-format off
#define BRX_DEFINE_TEXTS(Texts, section, keys) \
    Texts Texts::Current() { return LocalTexts(QLatin1StringView(section), keys); } \
    QString Texts::Text(QString Texts::*field) { return LocalTextOf(QLatin1StringView(section), keys, field); } \
    TTextSection Texts::Keys() { return TextSection(QLatin1StringView(section), keys); }
// clang-format on
