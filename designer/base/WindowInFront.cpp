/*
 * Clears the minimised state, then shows, raises and activates the window.
 */
#include "designer/base/WindowInFront.h"

#include <QWidget>

void ShowWindowInFront(QWidget &window)
{
    // Only the minimised flag is taken away, so a maximised window stays maximised.
    if (window.windowState() & Qt::WindowMinimized)
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}
