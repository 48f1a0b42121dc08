#pragma once
// Small routines the whole program shares: flags and whole numbers as text, untyped table
// values, control-character codes, the fixed date form of imported sheets, the comma-list
// sort and the detection of a text file's encoding. The persistent flags of every file go
// through BoolToStr01/StrToBool01, so their rules are part of the file formats.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

int BoolToInt(bool value);
bool IntToBool(int value);
QString BoolToStr01(bool value);
bool StrToBool01(const QString &text); // true exactly for "1"

// The whole-number rule: optional leading blanks, optional sign, then decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing after; fits 32 bits.
bool TryStrToInt(const QString &text, int *value);
int StrToIntDef(const QString &text, int Default);

int VarToInt(const QVariant &value);
int VarToIntDef(const QVariant &value, int Default);
QString VarToStrEmpty(const QVariant &value);
// The text form of a table value as the user sees it (numbers in the user's locale).
QString VarToStr(const QVariant &value);

// Code of a control-character placeholder: "0X" + hex digits (blanks ignored), else the
// whole-number rule; negative or unreadable gives 0.
int HexOrIntToInt(const QString &text);

// "yyyy-MM-dd" optionally followed by a blank and "hh:mm:ss"; raises EAppError otherwise.
QDateTime StrToDateTimeStd(const QString &text);

bool StrInArray(const QString &text, const QStringList &array);
// Trimming: every character with a code of 32 or below goes from both ends.
QStringView Trim(QStringView text);
// Sorts the comma-separated pieces (empty ones kept) by the user's collation, ignoring case.
QString SortCommaList(const QString &text);

// Windows code page of a file's text: 65001 for a UTF-8 byte-order mark, 1200 for UTF-16
// LE, 1201 for UTF-16 BE, else the ANSI code page (also for a missing or short file).
// Raises EAppError when the file exists but cannot be read.
int DetectFileEncoding(const QString &fileName);

// Locale items the program asks for.
enum class TLocaleItem { AbbrevLangName };
QString GetUserLocaleInfo(TLocaleItem item);
