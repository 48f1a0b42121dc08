#pragma once
// The user's locale as the program sees it. Tests and the first-run logic read it through
// here so that a test can pose as a user in Shanghai or Boston without touching the
// process environment.
#include <QLocale>
#include <QString>

QLocale UserLocale();
void SetUserLocale(const QLocale &locale);

// The three-letter abbreviated language name Windows gives a locale ("CHS" for Chinese as
// used in mainland China, "ENU" for US English, "PTG" for Portugal...). The first-run
// language choice only needs "CHS" to be right; the others follow the same pattern.
QString UserLocaleAbbrevLangName(const QLocale &locale = UserLocale());
