#pragma once
// Date and time codes of label texts: the fixed codes ("week", "ma", "da_34", ...) and, for
// any other code, a date-time format pattern in the notation label files have always used
// (yyyy, mm, dd, hh, nn, ss, zzz, am/pm, "/" and ":" as the locale's separators, text in
// quotes taken literally). The pattern notation is ours to interpret, so it is formatted
// here rather than through Qt's own patterns, whose letters mean other things.
#include <QDateTime>
#include <QLocale>
#include <QString>

// The value of a date code at `now`.
QString DateCodeValue(const QString &code, const QDateTime &now, const QLocale &locale = QLocale());
// `pattern` applied to `now`.
QString FormatDateTimePattern(const QString &pattern, const QDateTime &now, const QLocale &locale = QLocale());
