/*
 * Turns system failures into reasons in the user's language. SystemReason maps an errno through
 * kReasons to a TSystemReasonTexts text, or else wraps the error's name. FileReason first asks
 * ErrorShown what the file system shows now and falls back on Qt's error code only after that.
 * ProgramReason classifies a QProcess that did not do its work. Every text is looked up in the
 * language chosen at the moment of the call.
 */
#include "platform/SystemReason.h"

#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

#include "platform/SystemReasonTexts.h"

namespace {

// Errors with the same remedy for the user share one text, such as EACCES with EPERM and ENOSPC
// with EDQUOT.
const struct {
    int error;
    QString TSystemReasonTexts::*text;
} kReasons[] = {
    {ENOENT, &TSystemReasonTexts::sNoSuchFile},
    {EISDIR, &TSystemReasonTexts::sIsFolder},
    {ENOTDIR, &TSystemReasonTexts::sNotFolder},
    {EACCES, &TSystemReasonTexts::sNoPermission},
    {EPERM, &TSystemReasonTexts::sNoPermission},
    {ENOSPC, &TSystemReasonTexts::sDiskFull},
    {EDQUOT, &TSystemReasonTexts::sDiskFull},
    {EROFS, &TSystemReasonTexts::sReadOnly},
    {EEXIST, &TSystemReasonTexts::sExists},
    {ENAMETOOLONG, &TSystemReasonTexts::sNameTooLong},
    {EMFILE, &TSystemReasonTexts::sTooManyOpen},
    {ENFILE, &TSystemReasonTexts::sTooManyOpen},
    {ENOMEM, &TSystemReasonTexts::sNoMemory},
    {EIO, &TSystemReasonTexts::sDeviceError},
    {EBUSY, &TSystemReasonTexts::sBusy},
    {ETXTBSY, &TSystemReasonTexts::sBusy},
    {EADDRINUSE, &TSystemReasonTexts::sAddressInUse},
    {EADDRNOTAVAIL, &TSystemReasonTexts::sAddressUnavailable},
};

// The error number the file system's state gives for the failure; 0 when it shows none.
int ErrorShown(const QString &fileName, TFileUse use)
{
    const QFileInfo info(fileName);
    const QFileInfo folder(info.absolutePath());
    // The folder is tested first, so a missing folder gives ENOENT even for a write, where the
    // file itself is expected to be absent.
    if (!folder.exists())
        return ENOENT;
    if (!folder.isDir())
        return ENOTDIR;
    const QStorageInfo disk(folder.absoluteFilePath());
    switch (use) {
    case TFileUse::Read:
        if (!info.exists())
            return ENOENT;
        if (info.isDir())
            return EISDIR;
        return info.isReadable() ? 0 : EACCES;
    case TFileUse::Remove:
        // A dangling symbolic link does not exist for QFileInfo but can still be removed, so it is
        // not reported as missing.
        if (!info.exists() && !info.isSymLink())
            return ENOENT;
        if (disk.isValid() && disk.isReadOnly())
            return EROFS;
        // Removing needs write permission on the folder, not on the file.
        return folder.isWritable() ? 0 : EACCES;
    case TFileUse::Write:
        if (info.isDir())
            return EISDIR;
        if (disk.isValid() && disk.isReadOnly())
            return EROFS;
        // An existing file must itself be writable, while a new file needs a writable folder.
        if (info.exists() ? !info.isWritable() : !folder.isWritable())
            return EACCES;
        // Only a disk with exactly zero bytes free counts as full. A write that failed with 10
        // bytes left gets 0 here and falls through to Qt's code.
        return disk.isValid() && disk.bytesAvailable() == 0 ? ENOSPC : 0;
    }
    return 0;
}

} // namespace

QString SystemReason(int error)
{
    for (const auto &row : kReasons)
        if (row.error == error)
            return TSystemReasonTexts::Text(row.text);
    // strerrorname_np gives the symbolic name, for example "EXDEV"; when it returns null, the
    // number is shown instead.
    const char *name = strerrorname_np(error);
    return TSystemReasonTexts::Text(&TSystemReasonTexts::sSystemError)
        .arg(name ? QString::fromLatin1(name) : QString::number(error));
}

QString FileReason(const QString &fileName, TFileUse use, QFileDevice::FileError error)
{
    // Qt's error code is consulted only when the file system shows no cause.
    if (const int shown = ErrorShown(fileName, use))
        return SystemReason(shown);
    switch (error) {
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
    case QFileDevice::PositionError:
        // A failure while reading, writing, resizing or seeking an open file is shown as a device
        // error.
        return SystemReason(EIO);
    case QFileDevice::PermissionsError:
        return SystemReason(EACCES);
    default:
        return TSystemReasonTexts::Text(&TSystemReasonTexts::sRefused);
    }
}

QString FileReason(const QFileDevice &file, TFileUse use)
{
    return FileReason(file.fileName(), use, file.error());
}

QString DeviceReason(const QIODevice &device, TFileUse use)
{
    // Only a QFileDevice has a name whose state can be examined; any other device gets the generic
    // refusal.
    if (const auto *file = qobject_cast<const QFileDevice *>(&device))
        return FileReason(*file, use);
    return TSystemReasonTexts::Text(&TSystemReasonTexts::sRefused);
}

QString ProgramReason(const QProcess &process)
{
    const TSystemReasonTexts texts = TSystemReasonTexts::Current();
    if (process.error() == QProcess::FailedToStart)
        return texts.sProgramNotStarted;
    // A process still running after the wait, or one Qt reports as timed out, counts as timed out.
    // This is checked before the exit status, which means nothing while the process runs.
    if (process.state() != QProcess::NotRunning || process.error() == QProcess::Timedout)
        return texts.sProgramTimedOut;
    if (process.exitStatus() == QProcess::CrashExit)
        return texts.sProgramCrashed;
    return texts.sProgramFailed.arg(process.exitCode());
}
