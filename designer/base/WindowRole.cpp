#include "designer/base/WindowRole.h"

#include <QWidget>

void SetRoleForShowing(QWidget &window)
{
    if (!window.isWindow() || window.windowModality() != Qt::NonModal || window.windowType() != Qt::Dialog)
        return;
    // Changed while the window is hidden: its native window, should it have one, is made anew.
    window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
}
