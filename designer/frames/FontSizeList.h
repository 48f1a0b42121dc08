#pragma once
// The traditional Chinese type sizes offered for text: the name, the size in points and the
// character height in millimetres that choosing it sets.
#include <QString>
#include <optional>

#include "engine/foundation/Fixed.h"
#include "platform/LocalText.h"

struct TFontSizeRow {
    const char16_t *Name;
    const char *Points;
    TFixed Height;
};

// Rows 0 (一英寸, 72 pt) to 17 (八号, 4.5 pt).
constexpr int kFontSizeRowCount = 18;
const TFontSizeRow &FontSizeRow(int row);
// "一英寸 72", "特号   54": the name in the chosen language, padded so the points line up.
QString FontSizeRowText(int row);
// The row for a stored index, nothing for one outside the list (from a file or an old
// version) that has no height.
std::optional<int> FontSizeRowOf(int index);
// The size names' language keys, section "FontSize": every language names the sizes its own way.
TTextSection FontSizeNameKeys();
