#include "tests/e2e/PrintedPdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/support/CupsTestSupport.h"

namespace e2e {

TCupsLock::TCupsLock() : FFile(::open("/tmp/brx-cups.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666))
{
    if (FFile >= 0)
        ::flock(FFile, LOCK_EX);
}

TCupsLock::~TCupsLock()
{
    if (FFile >= 0)
        ::close(FFile);
}

QStringList QueueFiles()
{
    return QDir(brxtest::CupsOutputDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QStringList WaitForNewPdfs(const QStringList &before, int count)
{
    QElapsedTimer clock;
    clock.start();
    QStringList ready;
    while (clock.elapsed() < 60000) {
        ready.clear();
        for (const QString &name : QueueFiles()) {
            const QString path = brxtest::CupsOutputDir() + QLatin1Char('/') + name;
            if (!before.contains(name) && brxtest::RunTool(QStringLiteral("pdfinfo"), {path}))
                ready << path;
        }
        if (ready.size() >= count)
            break;
        QThread::msleep(200);
    }
    // cups-pdf numbers its jobs: in job order.
    std::sort(ready.begin(), ready.end(), [](const QString &a, const QString &b) {
        const auto job = [](const QString &path) {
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
    symbols.sort();
    return symbols;
}

QList<TPrintedPage> ReadPrintedPages(const QString &pdf, const QString &workFolder)
{
    QList<TPrintedPage> pages;
    const QStringList texts = brxtest::PageTexts(brxtest::SpooledDocument(pdf));
    const QString prefix = workFolder + QStringLiteral("/page");
    for (const QString &old : QDir(workFolder).entryList({QStringLiteral("page*.png")}))
        QFile::remove(workFolder + QLatin1Char('/') + old);
    brxtest::RunTool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, prefix});
    const QStringList images = QDir(workFolder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (int i = 0; i < images.size(); ++i) {
        TPrintedPage page;
        page.Text = i < texts.size() ? texts[i] : QString();
        page.Barcodes = ReadSymbols(workFolder + QLatin1Char('/') + images[i]);
        pages << page;
    }
    return pages;
}

} // namespace e2e
