/*
 * Keeps an XDG autostart desktop entry in step with the setting to start with the session.
 */
#include "platform/AutoStart.h"

#include <QFile>

#include "platform/DesktopEntry.h"

QString AutoRunEntryPath(const QString &valueName)
{
    QString fileName = valueName;
    // Slashes become underscores so the name stays a single file inside the autostart folder.
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    return XdgConfigHome() + QStringLiteral("/autostart/") + fileName + QStringLiteral(".desktop");
}

void SetAutoRun(const QString &valueName, const QString &command, bool flag)
{
    const QString path = AutoRunEntryPath(valueName);
    if (!flag) {
        // The result of QFile::remove is ignored, so an entry that is already missing is no error.
        QFile::remove(path);
        return;
    }
    WriteDesktopFile(
        path, QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nX-GNOME-Autostart-enabled=true\n")
                  .arg(DesktopEntryValue(valueName), DesktopExecProgram(command)));
}
