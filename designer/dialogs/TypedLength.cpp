/*
 * Refuses typed text longer than both the limit and the held value: limit 20 with 600 held
 * characters allows 600.
 */
#include "designer/dialogs/TypedLength.h"

#include <algorithm>

#include "platform/AppError.h"

void CheckTypedLength(const QString &typed, const QString &held, int limit, const QString &caption,
                      const QString &pattern)
{
    const qsizetype allowed = std::max<qsizetype>(limit, held.size());
    if (typed.size() > allowed)
        throw EAppError(pattern.arg(caption).arg(allowed));
}
