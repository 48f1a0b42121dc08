/*
 * Converts between texts and flags, whole numbers, table values, control-character codes and
 * fixed-form date-times, and also sorts comma lists and detects a file's byte-order mark.
 * TryStrToInt is the core number parser: StrToIntDef, VarToIntDef, VarToInt and the decimal branch
 * of HexOrIntToInt all rest on it, and VarToStr supplies the text that the VarTo routines parse.
 * Date parsing uses two small cursor helpers that advance a shared position through the text.
 */
#include "engine/foundation/Utils.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

#include "engine/foundation/EngineTexts.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/CodePage.h"
#include "platform/UserLocale.h"

int BoolToInt(bool value)
{
    return value ? 1 : 0;
}

bool IntToBool(int value)
{
    return value != 0;
}

QString BoolToStr01(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool StrToBool01(const QString &text)
{
    return text == QLatin1String("1");
}

bool TryStrToInt(const QString &text, int *value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces are skipped at the front; a tab anywhere, or any character after the digits,
    // makes the text unreadable.
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    // The sign comes before any hex prefix: "-$10" gives -16, while "$-10" fails.
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // A lone "0" stays decimal because the "0x" check needs a second character; a prefix with no
    // digits after it, such as "0x" or "$", fails below.
    int base = 10;
    if (i < n && (text.at(i) == QLatin1Char('$') || text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0') &&
               (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    // The negative limit is one larger, so "-2147483648" is accepted while "2147483648" fails.
    const qint64 limit = negative ? -static_cast<qint64>(std::numeric_limits<int>::min())
                                  : static_cast<qint64>(std::numeric_limits<int>::max());
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        magnitude = magnitude * base + digit;
        // Checking after every digit keeps magnitude far inside 64 bits, since it never exceeds
        // 2^31 before being multiplied by at most 16.
        if (magnitude > limit)
            return false;
    }
    if (value)
        *value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

int StrToIntDef(const QString &text, int Default)
{
    int value = 0;
    return TryStrToInt(text, &value) ? value : Default;
}

QString VarToStr(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Up to 15 significant digits in the user's locale, with any thousands separator removed
        // so the text has only digits, sign and the locale's decimal mark.
        return UserLocale().toString(value.toDouble(), 'g', 15).remove(UserLocale().groupSeparator());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    default:
        return value.toString();
    }
}

int VarToIntDef(const QVariant &value, int Default)
{
    // A fractional value's text contains a decimal mark that the whole-number rule rejects, so it
    // gives the default.
    return StrToIntDef(VarToStr(value), Default);
}

int VarToInt(const QVariant &value)
{
    return VarToIntDef(value, 0);
}

QString VarToStrEmpty(const QVariant &value)
{
    return VarToStr(value);
}

int HexOrIntToInt(const QString &text)
{
    int result = 0;
    // Only the upper-case "0X" prefix takes this branch; "0x1F" goes to the whole-number rule,
    // which also reads it as 31.
    if (text.startsWith(QLatin1String("0X"))) {
        QString digits = text;
        digits.remove(QLatin1Char(' '));
        digits = digits.toUpper().mid(2);
        // Anything but hex digits, or a value past 32 bits, is no code at all.
        bool ok = false;
        // No digits or more than eight counts as unreadable; "0X FF" gives 255, while "0XFFFFFFFF"
        // passes the length check but exceeds the int range and gives 0.
        const qint64 value = digits.isEmpty() || digits.size() > 8 ? -1 : digits.toLongLong(&ok, 16);
        result = ok && value <= std::numeric_limits<int>::max() ? static_cast<int>(value) : 0;
    } else {
        result = StrToIntDef(text, 0);
    }
    // Negative results, such as "-5" or "0X-1", come out as 0.
    return std::max(result, 0);
}

namespace {

// Reads up to `maxDigits` decimal digits at `pos`; false when there is none.
bool ReadNumber(const QString &text, qsizetype &pos, int maxDigits, int *value)
{
    int digits = 0;
    int result = 0;
    while (pos < text.size() && digits < maxDigits && text.at(pos).unicode() >= '0' && text.at(pos).unicode() <= '9') {
        result = result * 10 + (text.at(pos).unicode() - '0');
        ++pos;
        ++digits;
    }
    *value = result;
    return digits > 0;
}

bool Expect(const QString &text, qsizetype &pos, QChar c)
{
    if (pos < text.size() && text.at(pos) == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

QDateTime StrToDateTimeStd(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Each part may have fewer digits than its field width, so a one-digit month or day is
    // accepted.
    bool ok = ReadNumber(trimmed, pos, 4, &year) && Expect(trimmed, pos, QLatin1Char('-')) &&
              ReadNumber(trimmed, pos, 2, &month) && Expect(trimmed, pos, QLatin1Char('-')) &&
              ReadNumber(trimmed, pos, 2, &day);
    if (ok && pos < trimmed.size()) {
        // Exactly one space must follow the date, then further spaces are skipped before the hour.
        ok = Expect(trimmed, pos, QLatin1Char(' '));
        while (ok && pos < trimmed.size() && trimmed.at(pos) == QLatin1Char(' '))
            ++pos;
        ok = ok && ReadNumber(trimmed, pos, 2, &hour) && Expect(trimmed, pos, QLatin1Char(':')) &&
             ReadNumber(trimmed, pos, 2, &minute);
        // Seconds are optional and stay 0 when only hours and minutes are given; anything left
        // after the last part fails.
        if (ok && pos < trimmed.size())
            ok = Expect(trimmed, pos, QLatin1Char(':')) && ReadNumber(trimmed, pos, 2, &second);
        ok = ok && pos == trimmed.size();
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Out-of-range parts, such as month 13 or hour 24, make QDate or QTime invalid and raise the
    // same error as bad syntax.
    if (!ok || !date.isValid() || !time.isValid())
        throw EAppError(TEngineTexts::Current().sMsgNotDateTime.arg(text));
    return QDateTime(date, time);
}

QStringView Trim(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    // Code 32 and below covers the space and the ASCII control characters; Unicode blanks above
    // that are kept.
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

bool StrInArray(const QString &text, const QStringList &array)
{
    return array.contains(text, Qt::CaseSensitive);
}

QString SortCommaList(const QString &text)
{
    if (text.isEmpty())
        return text;
    QStringList pieces = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    QCollator collator(UserLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps pieces that compare equal, such as one word in different case, in
    // their original order.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return pieces.join(QLatin1Char(','));
}

int DetectFileEncoding(const QString &fileName)
{
    // A missing file is no error and gives the ANSI code page; only a file that exists but cannot
    // be opened raises.
    if (!QFileInfo::exists(fileName))
        return AnsiCodePage();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError(&TAppTexts::sMsgCannotOpen, file);
    switch (DetectBom(file.read(3))) {
    case TTextBom::Utf8:
        return CP_UTF8_ID;
    case TTextBom::Utf16LE:
        return CP_UTF16LE_ID;
    case TTextBom::Utf16BE:
        return CP_UTF16BE_ID;
    case TTextBom::None:
        break;
    }
    return AnsiCodePage();
}

QString GetUserLocaleInfo(TLocaleItem item)
{
    switch (item) {
    case TLocaleItem::AbbrevLangName:
        return UserLocaleAbbrevLangName();
    }
    return {};
}
