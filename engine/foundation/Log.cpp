#include "engine/foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/DataRoot.h"

TLog *gLog = nullptr;

namespace {

bool WriteFully(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A reader takes the log line by line, each line one entry with its time: a text that
// brings its own line breaks (a database driver's message runs over several lines) keeps
// its lines side by side on the one line, parted by " | ", and ends without a break.
QString OneLine(const QString &text)
{
    static const QRegularExpression breaks(
        QStringLiteral("[ ]*(?:\\r\\n|[\\n\\r\\v\\f\\x{85}\\x{2028}\\x{2029}])[ ]*"));
    if (!text.contains(breaks))
        return text;
    return text.split(breaks, Qt::SkipEmptyParts).join(QStringLiteral(" | "));
}

} // namespace

TLog::TLog() : TLog(DataRoot())
{
}

TLog::TLog(const QString &baseFolder)
    : _logPath(QDir::cleanPath(baseFolder) + QStringLiteral("/Log/")),
      FClock([] { return QDateTime::currentDateTime(); })
{
    QDir().mkpath(_logPath);
}

QString TLog::FileNameFor(const QDateTime &now) const
{
    return _logPath + now.toString(QStringLiteral("yyyy-MM-dd-HH")) + QStringLiteral(".txt");
}

QString TLog::GetFileName() const
{
    return FileNameFor(FClock());
}

bool TLog::WriteString(const QString &sTxt)
{
    if (sTxt.isEmpty())
        return true;
    return WriteLine(sTxt, true);
}

bool TLog::WriteString(const QString &sTxt1, const QString &sTxt2)
{
    return WriteLine(sTxt1 + QLatin1Char('\t') + sTxt2, true);
}

bool TLog::WriteStringNoTime(const QString &sTxt)
{
    return WriteLine(sTxt, false);
}

bool TLog::WriteLine(const QString &text, bool timed)
{
    std::lock_guard<std::mutex> guard(FLock);
    // One reading of the clock names the file and stamps the line, so a line written at the
    // turn of the hour never lands in the other hour's file.
    const QDateTime now = FClock();
    _sFileName = FileNameFor(now);
    QString line;
    if (timed) {
        line = now.toString(QStringLiteral("HH:mm:ss"));
        if (_has_msec)
            line += QLatin1Char(' ') + now.toString(QStringLiteral("zzz"));
        line += QLatin1Char('\t');
    }
    line += OneLine(text);
    line += QStringLiteral("\r\n");
    QByteArray bytes = line.toUtf8();

    const QByteArray path = QFile::encodeName(_sFileName);
    // O_EXCL tells us whether this line creates the file, and so must begin with the mark.
    int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        bytes.prepend("\xEF\xBB\xBF");
    } else if (errno == EEXIST) {
        fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    } else if (errno == ENOENT) {
        // The folder went away while we ran: make it again once.
        QDir().mkpath(_logPath);
        fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0)
            bytes.prepend("\xEF\xBB\xBF");
    }
    const bool ok = fd >= 0 && WriteFully(fd, bytes);
    const int savedErrno = errno;
    if (fd >= 0)
        ::close(fd);
    if (!ok && !FReportedFailure) {
        FReportedFailure = true;
        std::fprintf(stderr, "brindomex: cannot write the log file %s: %s\n", path.constData(),
                     std::strerror(savedErrno));
    }
    return ok;
}
