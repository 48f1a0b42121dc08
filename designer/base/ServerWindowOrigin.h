#pragma once
// Where the X server has a top-level window. A window manager that puts a frameless window
// into a frame of its own and then moves that frame (openbox does, right after the window
// first shows) need not tell the window: Qt then keeps the position it had before, and
// everything placed from it (a menu under its caption, a window beside it) lands away from
// the window until it is next moved. Asking the server is the one sure way to know.
#include <QPoint>
#include <optional>

class QWindow;

// The window's top left corner on the screen, in Qt's device-independent pixels; none off
// X11 or for a window without its native window yet.
std::optional<QPoint> ServerWindowOrigin(const QWindow &window);
