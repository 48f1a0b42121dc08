/*
 * Locates the CUPS queue that turns jobs into PDFs and the folder it writes them to, each
 * overridable through an environment variable, and reads the results back with poppler's pdfinfo
 * and pdftotext. A test fixes the clock with FixRandomJobTitle to get a job title of its own,
 * prints, and waits with WaitForPdf for the file named after that title. It then parses the page
 * count and size from pdfinfo's report. TCupsJobTest's SetUp checks the queue, wires the table to
 * the document and fixes the title; its TearDown releases the fixed clock, so the two run as a
 * pair.
 */
#include "tests/support/CupsTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include "engine/foundation/Clock.h"
#include "engine/render/HelperPrint.h"
#include "engine/table/DmBar.h"

namespace brxtest {

QString CupsQueueName()
{
    return qEnvironmentVariable("BRX_CUPS_QUEUE", QStringLiteral("BrindomexPDF"));
}

QString CupsOutputDir()
{
    return qEnvironmentVariable("BRX_CUPS_PDF_DIR", QStringLiteral("/var/spool/cups-pdf/brindomex"));
}

bool RunTool(const QString &program, const QStringList &args, QByteArray *out)
{
    QProcess process;
    process.start(program, args);
    // On failure, or after 60 seconds, it returns false and leaves `out` untouched, so ToolOutput
    // returns an empty string.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (out)
        *out = process.readAllStandardOutput();
    return true;
}

QString ToolOutput(const QString &program, const QStringList &args)
{
    QByteArray out;
    return RunTool(program, args, &out) ? QString::fromUtf8(out) : QString();
}

QString WaitForPdf(const QString &title)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        const QStringList found = QDir(CupsOutputDir()).entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
        if (!found.isEmpty()) {
            const QString path = CupsOutputDir() + QLatin1Char('/') + found.first();
            // A file can appear before cups-pdf has finished writing it, so it counts only once
            // pdfinfo reads it; until then polling goes on every 100 ms.
            if (RunTool(QStringLiteral("pdfinfo"), {path}))
                return path;
        }
        QThread::msleep(100);
    }
    return {};
}

int PdfPageCount(const QString &info)
{
    // Without a Pages line the capture is empty and the count is 0.
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

TPdfPage PdfPageSize(const QString &info)
{
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    // Points to millimetres: 283.46 pt × 25.4 / 72 = 100 mm.
    return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
}

QString FixRandomJobTitle()
{
    const QDateTime start = QDateTime::currentDateTime().addMSecs(QRandomGenerator::global()->bounded(86400000));
    SetClock([start] { return start; });
    return PrintJobTitle(start);
}

QString SpooledDocument(const QString &pdf)
{
    const auto job = QRegularExpression(QStringLiteral("job_(\\d+)")).match(pdf);
    // job_42 in the file name gives /var/spool/cups/d00042-001, with the job number padded to five
    // digits.
    return QStringLiteral("/var/spool/cups/d%1-001").arg(job.captured(1).toInt(), 5, 10, QLatin1Char('0'));
}

QStringList PageTexts(const QString &pdf)
{
    QStringList pages = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so the last piece of the split is empty and is
    // dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page = page.simplified();
    return pages;
}

void TCupsJobTest::SetUp()
{
    ASSERT_TRUE(cups.PrinterNames().contains(CupsQueueName()))
        << "CUPS queue " << CupsQueueName().toStdString() << " is missing: run scripts/start-cups";
    DefineRecordFields(table);
    table.Open();
    doc.SetTable(&table);
    doc.FIsDefPrinter = false;
    doc.FPrinterName = CupsQueueName();
    title = FixRandomJobTitle();
}

void TCupsJobTest::TearDown()
{
    SetClock({});
}

} // namespace brxtest
