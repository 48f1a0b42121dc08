#pragma once
// Tests that run on a real X server with and without a window manager (brx_add_xvfb_test's
// WM_TEST; BRX_WINDOW_MANAGER names the manager): the pointer as a user moves it, and the
// whole screen kept in the build folder under the manager's name. Needs Qt Gui and xdotool.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <gtest/gtest.h>

namespace brxtest {

// The window manager the test runs under; "nowm" without one.
inline QString WindowManager()
{
    return qEnvironmentVariable("BRX_WINDOW_MANAGER", QStringLiteral("nowm"));
}

// A left click where the X server has the point, as the user's pointer gives it (not a
// synthetic event placed from what a window believes its position to be).
inline void ClickOnScreen(QPoint at)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                 QStringLiteral("click"), QStringLiteral("1")}),
              0);
}

// The whole screen saved as `folder`/`name`-<window manager>.png, to be looked at.
inline void SaveScreen(const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name + QLatin1Char('-') +
                                                         WindowManager() + QStringLiteral(".png"));
}

} // namespace brxtest
