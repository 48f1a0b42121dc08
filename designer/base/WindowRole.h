#pragma once
// What a window is to the window manager: a window of its own, or a dialog of its owner.
//
// To a window manager a dialog belongs to its owner, and a dialog without one (Qt then names
// the program's group leader as its owner) to every window of the program: openbox keeps it
// above them and raises it with them whenever one of them comes up, as one does when a message
// box opens over it. A record table or print-server window that the user had sent behind the
// main window then came up over the label with every box the main window showed; and
// minimising a dialog takes its owner along. A window that does not block the others is
// therefore a plain window of its own, beside the main window and raised only when the user
// or its own command raises it. A window that blocks the others (a dialog run modally, a
// message box) stays a dialog of its owner, above it.
class QWidget;

// Before `window` shows: a window shown without blocking the others becomes a window of its
// own, a blocking one a dialog of its owner. The program's window base calls it on every
// showing, so it holds for every window however it was made and however it was shown before.
void SetRoleForShowing(QWidget &window);
