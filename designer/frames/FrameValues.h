#pragma once
// How the frames turn typed text into values and values into shown text. A strict entry that
// is not a number changes nothing; a lenient one stores its default. Lengths are shown in the
// user's locale without grouping or trailing zeros.
#include <QString>
#include <optional>

#include "engine/foundation/Fixed.h"

// A number, or nothing for text that is not one ("", "-", "1.2.3").
std::optional<TFixed> StrictLength(const QString &text);
// A number, or `fallback` for text that is not one.
TFixed LenientLength(const QString &text, TFixed fallback = TFixed());
// A width or height: a number above 0, nothing otherwise. A box of no or negative size
// cannot be hit, sized or fitted, so such an entry is refused like a non-number.
std::optional<TFixed> StrictSize(const QString &text);
QString ShowLength(TFixed value);
// A whole number, or `fallback` for text that is not one ("2.5", "").
int LenientCount(const QString &text, int fallback);
