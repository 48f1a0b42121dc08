#pragma once
// The glyphs of the toolbars' buttons, drawn rather than shipped as files: bars, lines and
// letters on a 16 × 16 grid in the theme colour. Toolbar 1 shows them alone (the caption is
// the tooltip), so every command of the bar fits in the window in every language; toolbar 2
// shows them beside its captions.
#include <QIcon>
#include <QString>

// The glyph of a command's action name; a null icon for a command without one.
QIcon CommandGlyph(const QString &actionName);
