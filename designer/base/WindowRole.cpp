#include "designer/base/WindowRole.h"

#include <QWidget>

void SetRoleForShowing(QWidget &window)
{
    // Popups, tool windows and the like keep what they are.
    const Qt::WindowType type = window.windowType();
    if (!window.isWindow() || (type != Qt::Dialog && type != Qt::Window))
        return;
    const Qt::WindowType role = window.windowModality() == Qt::NonModal ? Qt::Window : Qt::Dialog;
    // Changed while the window is hidden: its native window, should it have one, is made anew.
    if (type != role)
        window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | role);
}
