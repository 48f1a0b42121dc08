#pragma once
class QWidget;

// Shows a window in front with the focus, back from minimised where it was sent: raising and
// activating alone leave a minimised window where it is, out of reach without a task bar.
void ShowWindowInFront(QWidget &window);
