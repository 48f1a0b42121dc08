#pragma once
// Glyphs of the frames' flat buttons, drawn rather than shipped as files so they follow the
// palette: a letter in one of four directions, and the three places of an alignment.
#include <QIcon>

// The letter "A" turned `quarterTurnsCcw` quarter turns counter-clockwise (0 to 3).
QIcon DirectionGlyph(int quarterTurnsCcw);
// Text lines at the start (0), the middle (1) or the end (2): left, centre, right, or with
// `vertical` top, middle, bottom between a frame's edges.
QIcon AlignGlyph(bool vertical, int place);
// A padlock: keep the picture's aspect ratio.
QIcon LockGlyph();
