/*
 * Turns record text into file names that stay inside one folder and never repeat within one
 * TUniqueFileNames.
 */
#include "data/output/MetafileNames.h"

QString SafeFileStem(const QString &text)
{
    QString stem = text;
    for (QChar &c : stem) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char('_');
    }
    if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String(".."))
        return QStringLiteral("_");
    return stem;
}

QString TUniqueFileNames::Next(const QString &stem, const QString &ending)
{
    QString name = stem + ending;
    // With "A.emf" given earlier, stem "a" tries "a.emf" first, then returns "a (2).emf".
    for (int n = 2; FGiven.contains(name.toLower()); ++n)
        name = stem + QStringLiteral(" (%1)").arg(n) + ending;
    FGiven.insert(name.toLower());
    return name;
}
