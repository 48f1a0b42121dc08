/*
 * Registers and unregisters *.qzd label files with the free desktop for the current user.
 * LinkLabelFiles writes the MIME package, the hidden application entry and the mimeapps.list
 * default, in that order, and then refreshes the desktop's caches. UnlinkLabelFiles deletes the
 * first two files and takes the entry out of mimeapps.list. MimeAppsWithDefault does the
 * line-by-line edit of mimeapps.list for both directions, touching only the one key in [Default
 * Applications]. A failed file step raises EAppError and skips the steps after it.
 */
#include "platform/FileAssociation.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/DesktopEntry.h"
#include "platform/SystemReason.h"

namespace {

const QLatin1StringView kDefaultGroup("[Default Applications]");

QString MimePackagePath()
{
    return XdgDataHome() + QStringLiteral("/mime/packages/brindomex-label.xml");
}

QString DesktopEntryPath()
{
    return XdgDataHome() + QStringLiteral("/applications/") + kLabelDesktopId;
}

QString MimeAppsPath()
{
    return XdgConfigHome() + QStringLiteral("/mimeapps.list");
}

QString MimePackage()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Brindomex label</comment>\n"
                          "    <glob pattern=\"*.qzd\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(kLabelMimeType);
}

QString ApplicationEntry(const QString &program)
{
    // %f hands the opened file over as one argument, and NoDisplay keeps this entry out of the
    // application menus.
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Brindomex\nExec=%1 %f\nMimeType=%2;\n"
                          "NoDisplay=true\nTerminal=false\n")
        .arg(DesktopExecProgram(program), kLabelMimeType);
}

// The desktop reads its caches, not our files: refresh them. A desktop without the tools
// has no caches to refresh.
void RefreshCache(const QString &tool, const QString &folder)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return;
    QProcess process;
    // Merged channels let readAll below collect both standard output and errors for the warning.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, {folder});
    // A tool still running after 60 s leaves the state other than NotRunning, which ProgramReason
    // reports as timed out.
    const bool finished = process.waitForFinished(60000);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // What the tool itself wrote is in its own language: for the developer.
        qWarning("%s: %s", qPrintable(tool), qPrintable(QString::fromLocal8Bit(process.readAll()).trimmed()));
        throw EAppError(
            TAppTexts::Text(&TAppTexts::sMsgCannotRun).arg(tool + QLatin1Char(' ') + folder, ProgramReason(process)));
    }
}

void RefreshCaches()
{
    RefreshCache(QStringLiteral("update-mime-database"), XdgDataHome() + QStringLiteral("/mime"));
    RefreshCache(QStringLiteral("update-desktop-database"), XdgDataHome() + QStringLiteral("/applications"));
}

void RemoveIfThere(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        RaiseFileError(&TAppTexts::sMsgCannotDelete, file);
}

QString ReadMimeApps()
{
    // A missing file reads as empty text, so the first association creates mimeapps.list from
    // scratch.
    QFile file(MimeAppsPath());
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError(&TAppTexts::sMsgCannotRead, file);
    return QString::fromUtf8(file.readAll());
}

bool IsGroupLine(QStringView line)
{
    // Any line whose first non-blank character is '[' opens a group and so ends [Default
    // Applications].
    return line.trimmed().startsWith(u'[');
}

} // namespace

QString MimeAppsWithDefault(const QString &text, const QString &mimeType, const QString &desktopId, bool set)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // Dropping the empty piece after a final newline stops blank lines from piling up, because the
    // result always gets exactly one trailing newline.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString entry = mimeType + QLatin1Char('=') + desktopId + QLatin1Char(';');

    qsizetype group = -1;
    // Only the first [Default Applications] group is edited; the loop stops as soon as it is
    // found.
    for (qsizetype i = 0; i < lines.size() && group < 0; ++i) {
        if (lines[i].trimmed() == kDefaultGroup)
            group = i;
    }
    if (group < 0) {
        // Without the group, setting appends the header and the entry at the end, and unsetting
        // changes nothing. An empty text yields an empty result rather than a lone newline.
        if (set)
            lines << kDefaultGroup << entry;
        return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    // end becomes the first line past the group: the next header, or the number of lines.
    qsizetype end = group + 1;
    while (end < lines.size() && !IsGroupLine(lines[end]))
        ++end;
    bool written = false;
    // Walking backwards lets removeAt drop a line without shifting the indices still to be
    // visited. With set, every matching line in the group is replaced.
    for (qsizetype i = end - 1; i > group; --i) {
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        if (eq < 0 || QStringView(lines[i]).left(eq).trimmed() != mimeType)
            continue;
        if (set) {
            // The whole value is replaced, so other handlers listed for this type on that line are
            // dropped.
            lines[i] = entry;
            written = true;
            continue;
        }
        // Example: "application/x-brindomex-label=a.desktop;brindomex-label.desktop;" becomes
        // "application/x-brindomex-label=a.desktop;". When only our id was listed, the line goes.
        QStringList ids = lines[i].mid(eq + 1).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        ids.removeAll(desktopId);
        if (ids.isEmpty())
            lines.removeAt(i);
        else
            lines[i] = mimeType + QLatin1Char('=') + ids.join(QLatin1Char(';')) + QLatin1Char(';');
    }
    if (set && !written)
        lines.insert(end, entry);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void LinkLabelFiles(const QString &program)
{
    WriteDesktopFile(MimePackagePath(), MimePackage());
    WriteDesktopFile(DesktopEntryPath(), ApplicationEntry(program));
    WriteDesktopFile(MimeAppsPath(), MimeAppsWithDefault(ReadMimeApps(), kLabelMimeType, kLabelDesktopId, true));
    // Caches are refreshed last so that they see all three files.
    RefreshCaches();
}

void UnlinkLabelFiles()
{
    RemoveIfThere(MimePackagePath());
    RemoveIfThere(DesktopEntryPath());
    // Without mimeapps.list there is nothing to take out, and rewriting would create the file.
    if (QFile::exists(MimeAppsPath()))
        WriteDesktopFile(MimeAppsPath(), MimeAppsWithDefault(ReadMimeApps(), kLabelMimeType, kLabelDesktopId, false));
    RefreshCaches();
}
