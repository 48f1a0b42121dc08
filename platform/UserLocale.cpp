/*
 * Keeps the locale the program uses for the user: the system's locale until SetUserLocale sets
 * another. A mutex guards it so any thread may read it. UserLocaleAbbrevLangName gives a
 * three-letter language abbreviation, taken from a fixed table for common languages and
 * territories or else built from the locale's name.
 */
#include "platform/UserLocale.h"

#include <QMutex>
#include <optional>

namespace {
QMutex gLocaleMutex;
// Empty means follow the system; once set, the override is never cleared by this code.
std::optional<QLocale> gOverride; // guarded by gLocaleMutex
} // namespace

QLocale UserLocale()
{
    QMutexLocker lock(&gLocaleMutex);
    // The locale is copied out while the lock is held, so a concurrent SetUserLocale cannot change
    // it mid-read.
    return gOverride ? *gOverride : QLocale::system();
}

void SetUserLocale(const QLocale &locale)
{
    QMutexLocker lock(&gLocaleMutex);
    gOverride = locale;
}

QString UserLocaleAbbrevLangName(const QLocale &locale)
{
    struct TAbbrev {
        QLocale::Language language;
        QLocale::Territory territory; // AnyTerritory: the language's usual form
        const char *abbrev;
    };
    // clang-format off
    static const TAbbrev table[] = {
        {QLocale::Chinese, QLocale::China, "CHS"},
        {QLocale::Chinese, QLocale::Singapore, "ZHI"},
        {QLocale::Chinese, QLocale::Taiwan, "CHT"},
        {QLocale::Chinese, QLocale::HongKong, "ZHH"},
        {QLocale::Chinese, QLocale::Macao, "ZHM"},
        {QLocale::English, QLocale::UnitedStates, "ENU"},
        {QLocale::English, QLocale::UnitedKingdom, "ENG"},
        {QLocale::English, QLocale::Australia, "ENA"},
        {QLocale::English, QLocale::Canada, "ENC"},
        {QLocale::Portuguese, QLocale::Portugal, "PTG"},
        {QLocale::Portuguese, QLocale::Brazil, "PTB"},
        {QLocale::Korean, QLocale::AnyTerritory, "KOR"},
        {QLocale::Japanese, QLocale::AnyTerritory, "JPN"},
        {QLocale::German, QLocale::AnyTerritory, "DEU"},
        {QLocale::French, QLocale::AnyTerritory, "FRA"},
        {QLocale::Spanish, QLocale::AnyTerritory, "ESN"},
        {QLocale::Italian, QLocale::AnyTerritory, "ITA"},
        {QLocale::Russian, QLocale::AnyTerritory, "RUS"},
    };
    // clang-format on
    for (const TAbbrev &row : table) {
        // Rows are tried in order and the first match wins. Chinese in a territory missing from
        // the table matches no row and falls through to the built name.
        if (row.language == locale.language() &&
            (row.territory == QLocale::AnyTerritory || row.territory == locale.territory()))
            return QString::fromLatin1(row.abbrev);
    }
    // Windows builds the rest from the ISO language code and a territory letter.
    const QString name = locale.name(); // "xx_YY"
    // Example: "nl_BE" gives "NL" plus "B", which is "NLB". A name shorter than four characters
    // gets 'X' as its third letter.
    QString abbrev = name.left(2).toUpper();
    abbrev += name.size() >= 4 ? name.at(3).toUpper() : QLatin1Char('X');
    return abbrev;
}
