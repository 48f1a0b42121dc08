#pragma once
// A length limit of a list's field applies to what the user types, never to a value the
// document already holds: a value another program wrote longer (a 600-character URL for a
// QR code, a serial number counted in two characters) is shown and kept whole, and OK
// without a change changes nothing. A value longer than both the limit and the value it
// replaces is refused, and the user is told the longest it may be; nothing is cut silently.
#include <QString>

// Raises EAppError with `pattern` (%1 the field's caption, %2 the length it may have) when
// `typed` is longer than `limit` and than `held`.
void CheckTypedLength(const QString &typed, const QString &held, int limit, const QString &caption,
                      const QString &pattern);
