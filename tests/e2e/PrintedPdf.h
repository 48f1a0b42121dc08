#pragma once
// What reached the CUPS queue that writes PDF files: the new files it wrote while a test held
// the queue, their pages, their texts and the barcodes a reader outside our code finds on them.
#include <QString>
#include <QStringList>

namespace e2e {

// The queue mixes up jobs that arrive together; every engineer's printing test holds this
// lock (the same flock(2) lock the `flock /tmp/brx-cups.lock` command takes) while it prints.
// When a process this one runs under already holds it, the queue is ours and it does not wait.
class TCupsLock {
public:
    TCupsLock();
    ~TCupsLock();
    TCupsLock(const TCupsLock &) = delete;
    TCupsLock &operator=(const TCupsLock &) = delete;

private:
    int FFile = -1;
};

// The PDF files in the queue's folder now, to tell the next ones from them.
QStringList QueueFiles();
// The PDFs written after `before`, once `count` of them are readable; fewer after a minute.
QStringList WaitForNewPdfs(const QStringList &before, int count);

// "TYPE:text" of every symbol zbarimg reads in a picture file, sorted.
QStringList ReadSymbols(const QString &picture);

struct TPrintedPage {
    QString Text;         // the words of the page as printed
    QStringList Barcodes; // "TYPE:text" of every symbol zbarimg reads, sorted
};
// Every page of a PDF the queue wrote: the texts from the document CUPS was given (the
// converters after it keep glyphs, not characters), the symbols zbarimg reads from the page
// rendered at 300 dpi by poppler.
QList<TPrintedPage> ReadPrintedPages(const QString &pdf, const QString &workFolder);

} // namespace e2e
