/*
 * Finds a free name by counting up from the row count plus one.
 */
#include "designer/dialogs/ProposedName.h"

QString ProposedName(const QString &stem, const QStringList &names)
{
    // For names {序号2} the count starts at 2, finds that name taken and returns 序号3.
    for (qsizetype n = names.size() + 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (!names.contains(name))
            return name;
    }
}
