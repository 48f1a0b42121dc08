/*
 * Builds the pieces that every desktop-entry writer shares. It reads the XDG base folders from the
 * environment, falling back on folders under the home directory. It escapes entry values and Exec
 * programs, and it writes whole files through QSaveFile so that a reader never sees a half-written
 * file.
 */
#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/AppTexts.h"

namespace {

QString EnvOrHome(const char *name, const char *belowHome)
{
    const QString fromEnv = qEnvironmentVariable(name);
    // An empty variable is treated like an unset one, so XDG_DATA_HOME set to "" still gives
    // ~/.local/share.
    return fromEnv.isEmpty() ? QDir::homePath() + QLatin1String(belowHome) : fromEnv;
}

} // namespace

QString XdgConfigHome()
{
    return EnvOrHome("XDG_CONFIG_HOME", "/.config");
}

QString XdgDataHome()
{
    return EnvOrHome("XDG_DATA_HOME", "/.local/share");
}

QString DesktopEntryValue(QString value)
{
    // Backslashes are doubled first; doing them after the line breaks would double the backslash
    // of each \n just written.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return value;
}

QString DesktopExecProgram(const QString &program)
{
    if (!program.contains(QLatin1Char(' ')) && !program.contains(QLatin1Char('"')))
        return DesktopEntryValue(program);
    QString quoted = program;
    // Inside the quotes these four characters get a backslash. For example, /opt/my app/brx
    // becomes "/opt/my app/brx", and DesktopEntryValue then doubles any backslash for the file's
    // own escaping.
    for (const char c : {'\\', '"', '`', '$'})
        quoted.replace(QLatin1Char(c), QStringLiteral("\\") + QLatin1Char(c));
    return DesktopEntryValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

void WriteDesktopFile(const QString &path, const QString &text)
{
    // A folder that cannot be made shows as the file that cannot be opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        RaiseFileError(&TAppTexts::sMsgCannotWrite, file);
    file.write(text.toUtf8());
    // commit() replaces the target only when every write went through, so a failed write also ends
    // here.
    if (!file.commit())
        RaiseFileError(&TAppTexts::sMsgCannotWrite, file);
}
