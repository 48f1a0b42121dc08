#pragma once
// The glyphs of toolbar 1's small buttons, drawn rather than shipped as files: bars and
// lines on a 16 × 16 grid in the theme colour. Toolbar 1 shows them alone (the caption is
// the tooltip), so every command of the bar fits in the window in every language.
#include <QIcon>
#include <QString>

// The glyph of a command's action name; a null icon for a command without one.
QIcon CommandGlyph(const QString &actionName);
