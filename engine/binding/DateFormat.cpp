/*
 * Formats the date codes of label texts. DateCodeValue first checks a fixed set of named codes
 * that give parts of the date as digits, letters, base-36 or hexadecimal. It hands any other code
 * to FormatDateTimePattern, which scans the pattern left to right. That scan copies quoted text,
 * expands am/pm markers, and replaces each run of one repeated letter with the matching part of
 * `now`; the run length chooses between a number, a padded number and a locale name. Twelve-hour
 * form is decided once for the whole pattern, while whether "m" means minutes depends on the
 * letters before it.
 */
#include "engine/binding/DateFormat.h"

#include <algorithm>

#include "engine/binding/LabelSN.h"

namespace {

// Indexed directly by month or day number, so 1 to 31 each give one character: month 12 gives 'C',
// day 31 gives 'V'.
const QString kBase36 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kBase34 = QStringLiteral("0123456789ABCDEFGHJKLMNPQRSTUVWXYZ");
const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

QString Pad(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// How many times the letter at `pos` repeats (without regard to case).
int RunLength(const QString &pattern, qsizetype pos)
{
    // Case does not count, so "MMmm" is one run of 4.
    const QChar c = pattern.at(pos).toLower();
    int n = 1;
    while (pos + n < pattern.size() && pattern.at(pos + n).toLower() == c)
        ++n;
    return n;
}

bool StartsWithNoCase(const QString &pattern, qsizetype pos, const char *word)
{
    return pattern.mid(pos, qstrlen(word)).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString DateSeparator(const QLocale &locale)
{
    // The first character of the short date format that is not a letter.
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && c != QLatin1Char('\''))
            return c;
    }
    return QStringLiteral("/");
}

QString TimeSeparator(const QLocale &locale)
{
    for (const QChar c : locale.timeFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && c != QLatin1Char('\'') && c != QLatin1Char(' '))
            return c;
    }
    return QStringLiteral(":");
}

// This is checked on the whole pattern, so an "am/pm" at its end still turns an earlier "hh" into
// twelve-hour form.
bool PatternUsesAmPm(const QString &pattern)
{
    return pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
           pattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
           pattern.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

} // namespace

QString FormatDateTimePattern(const QString &pattern, const QDateTime &now, const QLocale &locale)
{
    const QDate date = now.date();
    const QTime time = now.time();
    const bool twelveHour = PatternUsesAmPm(pattern);
    QString out;
    bool lastWasHour = false; // "m" right after an hour means minutes
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        // Quoted text is copied without its quotes, and an unclosed quote takes the rest of the
        // pattern.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "am/pm")) {
            // The marker's own letters are output, so their case follows the pattern: "AM/PM"
            // gives "AM" or "PM", and "am/pm" gives "am" or "pm".
            out += time.hour() < 12 ? pattern.mid(i, 2) : pattern.mid(i + 3, 2);
            i += 5;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "a/p")) {
            out += time.hour() < 12 ? pattern.mid(i, 1) : pattern.mid(i + 2, 1);
            i += 3;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "ampm")) {
            out += time.hour() < 12 ? locale.amText() : locale.pmText();
            i += 4;
            continue;
        }
        // Non-letters are taken one at a time, letters by their whole run, so "yyy" is a run of 3
        // and gives four digits.
        const int run = lower.isLetter() ? RunLength(pattern, i) : 1;
        bool hour = false;
        if (lower == QLatin1Char('y')) {
            // A run of 1 or 2 gives two digits, so 2024 gives "24" for both "y" and "yy".
            out += run <= 2 ? Pad(date.year() % 100, 2) : Pad(date.year(), 4);
        } else if (lower == QLatin1Char('m')) {
            // Example: "hh:mm" gives minutes, because ':' is no letter and leaves lastWasHour set,
            // while "dd/mm" gives the month; a run of 3 or more after an hour is still a month
            // name.
            if (lastWasHour && run <= 2)
                out += run == 1 ? QString::number(time.minute()) : Pad(time.minute(), 2);
            else if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += Pad(date.month(), 2);
            else if (run == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += locale.monthName(date.month(), QLocale::LongFormat);
        } else if (lower == QLatin1Char('d')) {
            // Runs of 5, and of 6 or more, give the whole date in the locale's short and long
            // forms.
            switch (run) {
            case 1:
                out += QString::number(date.day());
                break;
            case 2:
                out += Pad(date.day(), 2);
                break;
            case 3:
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
                break;
            case 4:
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
                break;
            case 5:
                out += locale.toString(date, QLocale::ShortFormat);
                break;
            default:
                out += locale.toString(date, QLocale::LongFormat);
                break;
            }
        } else if (lower == QLatin1Char('h')) {
            int h = time.hour();
            // In twelve-hour form, hour 0 shows as 12 and hour 13 as 1.
            if (twelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += run == 1 ? QString::number(h) : Pad(h, 2);
            hour = true;
        } else if (lower == QLatin1Char('n')) {
            out += run == 1 ? QString::number(time.minute()) : Pad(time.minute(), 2);
        } else if (lower == QLatin1Char('s')) {
            out += run == 1 ? QString::number(time.second()) : Pad(time.second(), 2);
        } else if (lower == QLatin1Char('z')) {
            // Runs of 1 and 2 print milliseconds unpadded; only a run of 3 or more pads to three
            // digits.
            out += run < 3 ? QString::number(time.msec()) : Pad(time.msec(), 3);
        } else if (lower == QLatin1Char('c')) {
            out += locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
                   locale.toString(time, QLocale::LongFormat);
        } else if (lower == QLatin1Char('t')) {
            out += locale.toString(time, run == 1 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (c == QLatin1Char('/')) {
            out += DateSeparator(locale);
        } else if (c == QLatin1Char(':')) {
            out += TimeSeparator(locale);
        } else {
            // Other characters, and letter runs without a meaning, are copied unchanged.
            out += pattern.mid(i, run);
        }
        // Blanks and separators between an hour and "mm" keep the minute reading alive.
        if (hour)
            lastWasHour = true;
        else if (lower.isLetter())
            lastWasHour = false;
        i += run;
    }
    return out;
}

QString DateCodeValue(const QString &code, const QDateTime &now, const QLocale &locale)
{
    const QDate date = now.date();
    // weekNumber is the ISO 8601 week, so early January may fall in week 52 or 53 of the year
    // before.
    if (code == QLatin1String("week"))
        return Pad(date.weekNumber(), 2);
    // Only the last digit of the year: 2024 gives "4".
    if (code == QLatin1String("y"))
        return QString::number(date.year() % 10);
    if (code == QLatin1String("ma"))
        return kBase36.at(date.month());
    if (code == QLatin1String("m_AL"))
        return kLetters.at(date.month() - 1);
    if (code == QLatin1String("da"))
        return kBase36.at(date.day());
    if (code == QLatin1String("da_34"))
        return kBase34.at(date.day());
    if (code == QLatin1String("dayofweek"))
        return QString::number(date.dayOfWeek());
    if (code == QLatin1String("dayofyear"))
        return Pad(date.dayOfYear(), 3);
    if (code == QLatin1String("date_cnt_20170101_36")) {
        // Calendar days: a day of summer time is still one day.
        const qint64 days = std::clamp<qint64>(QDate(2017, 1, 1).daysTo(date), 0, 46655);
        // Days before the start date count as 0. 46655 is 36³ − 1, the largest number three
        // base-36 digits hold.
        return IntToBase36x3(static_cast<int>(days));
    }
    if (code == QLatin1String("hex_year"))
        return QString::number(date.year(), 16).toUpper();
    if (code == QLatin1String("hex_day"))
        return QStringLiteral("%1").arg(date.day(), 2, 16, QLatin1Char('0')).toUpper();
    // Any code not listed is read as a pattern, so a code such as "yyyymmdd" still yields a date.
    return FormatDateTimePattern(code, now, locale);
}
