/*
 * Serializes use of the shared CUPS PDF queue and reads back what it wrote. TCupsLock holds an
 * exclusive flock(2) lock on a file in /tmp for its lifetime, and does not wait when the holder,
 * looked up in /proc/locks and /proc/<pid>/stat, is one of this process's ancestors. A test takes
 * QueueFiles before printing; WaitForNewPdfs then polls for new files that pdfinfo accepts and
 * orders them by job number. ReadPrintedPages pairs each page's text from the spooled document
 * with the barcodes zbarimg finds on a 300 dpi rendering.
 */
#include "tests/e2e/PrintedPdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/CupsTestSupport.h"

namespace e2e {

namespace {

// The process holding a flock(2) lock on the file with that inode, from /proc/locks; 0 if none.
qint64 LockHolder(quint64 inode)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    // Returns the pid of the first matching line; lines whose second field is not FLOCK, such as
    // POSIX locks, are skipped. Field 5 "08:01:123456" splits at ':' into three parts, and the
    // third, 123456, is compared with the inode.
    for (const QByteArray &line : locks.readAll().split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE 4711 08:01:123456 0 EOF"
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 5 && fields[1] == "FLOCK" && fields[5].split(':').value(2).toULongLong() == inode)
            return fields[4].toLongLong();
    }
    return 0;
}

bool IsAncestor(qint64 pid)
{
    // Walks up from the parent, not from this process; the walk ends at pid 1, or when a stat file
    // can't be read or parsed. A pid of 0, as LockHolder gives when nothing is found, never
    // matches because the loop only runs while the pid is above 1.
    for (qint64 at = ::getppid(); at > 1;) {
        if (at == pid)
            return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(at));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its ")".
        const QByteArray text = stat.readAll();
        // For "42 (my app) S 17 ...", the text after ") " is "S 17 ...", and its second field, 17,
        // is the parent pid.
        at = text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
    }
    return false;
}

} // namespace

// Mode 0666 lets processes of any user open the same file. O_CLOEXEC keeps the descriptor out of
// the tools and programs a test starts, so they can't keep the lock alive after this object is
// gone.
TCupsLock::TCupsLock() : FFile(::open("/tmp/brx-cups.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666))
{
    // If the file can't be opened, the constructor goes on with no lock at all; if the
    // non-blocking attempt succeeds, the lock is held and nothing more is done.
    if (FFile < 0 || ::flock(FFile, LOCK_EX | LOCK_NB) == 0)
        return;
    // Run as `flock /tmp/brx-cups.lock ctest ...`, the queue is already ours: waiting for
    // our own parent would never end.
    struct stat info {};
    // The lock is found by this file's inode, so only a holder of this same file counts; when that
    // holder is an ancestor, returns without taking the lock.
    if (::fstat(FFile, &info) == 0 && IsAncestor(LockHolder(info.st_ino)))
        return;
    ::flock(FFile, LOCK_EX);
}

// Closing the descriptor drops the flock lock, if one was taken.
TCupsLock::~TCupsLock()
{
    if (FFile >= 0)
        ::close(FFile);
}

QStringList QueueFiles()
{
    // Only the names, sorted, so they can be compared directly with the names WaitForNewPdfs
    // finds.
    return QDir(brxtest::CupsOutputDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QStringList WaitForNewPdfs(const QStringList &before, int count)
{
    QElapsedTimer clock;
    clock.start();
    QStringList ready;
    // Polls every 200 ms for up to 60 s, rebuilding the list each round. After the time runs out,
    // whatever the last round found is returned, which may be fewer than `count`.
    while (clock.elapsed() < 60000) {
        ready.clear();
        for (const QString &name : QueueFiles()) {
            const QString path = brxtest::CupsOutputDir() + QLatin1Char('/') + name;
            // A file counts only when it is not in `before` and RunTool with pdfinfo reports
            // success on it.
            if (!before.contains(name) && brxtest::RunTool(QStringLiteral("pdfinfo"), {path}))
                ready << path;
        }
        // Stops at `count` or more, so files that arrived together are all returned.
        if (ready.size() >= count)
            break;
        QThread::msleep(200);
    }
    // cups-pdf numbers its jobs: in job order.
    std::sort(ready.begin(), ready.end(), [](const QString &a, const QString &b) {
        const auto job = [](const QString &path) {
            // "out/x-job_12.pdf" gives "12.pdf" after "job_", then 12 before the '.'. The
            // comparison is numeric, so 9 sorts before 10, unlike name order; a name without
            // "job_" gives 0 and sorts first.
            return path.section(QStringLiteral("job_"), 1).section(QLatin1Char('.'), 0, 0).toInt();
        };
        return job(a) < job(b);
    });
    return ready;
}

QStringList ReadSymbols(const QString &picture)
{
    QByteArray decoded;
    // zbarimg exits with 4 when it finds no symbol: the empty list says so.
    brxtest::RunTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), picture}, &decoded);
    QStringList symbols = QString::fromUtf8(decoded).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorting makes the list independent of the order in which zbarimg reports symbols.
    symbols.sort();
    return symbols;
}

QList<TPrintedPage> ReadPrintedPages(const QString &pdf, const QString &workFolder)
{
    QList<TPrintedPage> pages;
    const QStringList texts = brxtest::PageTexts(brxtest::SpooledDocument(pdf));
    const QString prefix = workFolder + QStringLiteral("/page");
    // Removes page images from an earlier call, so a shorter PDF doesn't pick up pages left behind
    // by a longer one.
    for (const QString &old : QDir(workFolder).entryList({QStringLiteral("page*.png")}))
        QFile::remove(workFolder + QLatin1Char('/') + old);
    brxtest::RunTool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, prefix});
    const QStringList images = QDir(workFolder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    // The page count follows the rendered images; a page with no matching text entry gets an empty
    // Text.
    for (int i = 0; i < images.size(); ++i) {
        TPrintedPage page;
        page.Text = i < texts.size() ? texts[i] : QString();
        page.Barcodes = ReadSymbols(workFolder + QLatin1Char('/') + images[i]);
        pages << page;
    }
    return pages;
}

} // namespace e2e
