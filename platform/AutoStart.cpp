#include "platform/AutoStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/AppTexts.h"

namespace {

QString ConfigHome()
{
    const QString fromEnv = qEnvironmentVariable("XDG_CONFIG_HOME");
    return fromEnv.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : fromEnv;
}

// Desktop-entry values escape backslashes and line breaks; an Exec key additionally
// quotes arguments that hold blanks.
QString EscapeValue(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return value;
}

QString ExecValue(const QString &command)
{
    if (!command.contains(QLatin1Char(' ')) && !command.contains(QLatin1Char('"')))
        return EscapeValue(command);
    QString quoted = command;
    for (const char c : {'\\', '"', '`', '$'})
        quoted.replace(QLatin1Char(c), QStringLiteral("\\") + QLatin1Char(c));
    return EscapeValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

} // namespace

QString AutoRunEntryPath(const QString &valueName)
{
    QString fileName = valueName;
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    return ConfigHome() + QStringLiteral("/autostart/") + fileName + QStringLiteral(".desktop");
}

void SetAutoRun(const QString &valueName, const QString &command, bool flag)
{
    const QString path = AutoRunEntryPath(valueName);
    if (!flag) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        RaiseFileError(&TAppTexts::sMsgCannotWrite, path, file.errorString());
    const QString entry =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nX-GNOME-Autostart-enabled=true\n")
            .arg(EscapeValue(valueName), ExecValue(command));
    file.write(entry.toUtf8());
    if (!file.commit())
        RaiseFileError(&TAppTexts::sMsgCannotWrite, path, file.errorString());
}
