#pragma once
// A list of texts a window takes whole from the chosen language: the run of one key in one
// section (the lines of an explanation, the entries of a choice).
#include <QString>
#include <QStringList>

enum class TEmptyLangList {
    Empty,   // a section without the key gives no texts
    BuiltIn, // a section without the key keeps the built-in texts (a choice needs entries)
};

// The run of `key` texts in `section` of the loaded language (gLang) replaces the whole
// built-in list; without a language or the section the built-in list stays.
QStringList LangSectionList(const QString &section, const QString &key, const QStringList &builtIn,
                            TEmptyLangList whenEmpty);
