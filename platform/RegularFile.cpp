/*
 * Reads a whole file only after fstat on the opened descriptor shows that it is a regular file, so
 * the check and the read concern the same open file. ReadRegularFile returns any failure as a
 * reason in the user's language. ReadRegularFileOrRaise turns that failure into EAppError,
 * choosing "cannot open" or "cannot read" by where it failed.
 */
#include "platform/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/SystemReason.h"

TFileBytes ReadRegularFile(const QString &fileName)
{
    TFileBytes out;
    // Without O_NONBLOCK the open itself waits for a FIFO's writer; for a regular file the
    // flag changes nothing.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.Failure = SystemReason(errno);
        return out;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        out.Failure = SystemReason(errno);
    else if (!S_ISREG(status.st_mode))
        out.Failure = TAppTexts::Text(&TAppTexts::sMsgNotRegularFile);
    // A failed fstat and a file that is not regular both stop here with Opened still false, so the
    // caller reports "cannot open".
    if (!out.Read()) {
        ::close(fd);
        return out;
    }
    QFile file;
    // AutoCloseHandle makes QFile close fd from here on; the explicit close below covers only an
    // open that failed.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        out.Failure = FileReason(fileName, TFileUse::Read, file.error());
        ::close(fd);
        return out;
    }
    out.Opened = true;
    out.Bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.Failure = FileReason(fileName, TFileUse::Read, file.error());
        // Bytes read before an error are dropped, so a failure never comes with partial data.
        out.Bytes.clear();
    }
    return out;
}

QByteArray ReadRegularFileOrRaise(const QString &fileName, const QString &shownName)
{
    TFileBytes file = ReadRegularFile(fileName);
    if (!file.Read())
        RaiseFileError(file.Opened ? &TAppTexts::sMsgCannotRead : &TAppTexts::sMsgCannotOpen,
                       shownName.isEmpty() ? fileName : shownName, file.Failure);
    return std::move(file.Bytes);
}
