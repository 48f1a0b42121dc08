#pragma once
// The files a journey's user has at hand, written into the journey's own folder before the
// main window opens: the label it starts on, labels from elsewhere to open (one from another
// machine whose fonts measure its text narrower, one from a newer version with an item kind
// this one skips, PDF417 symbols the encoder refuses or that would print empty), a picture,
// a PDF page and a record file to import.
#include <QString>
#include <QStringList>

namespace brxtest {

struct TJourneyFiles {
    QString folder;
    // The label the journey starts on; also the first of `labels`.
    QString start;
    // Every label the open dialog may be answered with, each one the program must open.
    QStringList labels;
    QString picture, pdf, records;
};

// Writes the files and fills the shared record table with the start label's rows.
TJourneyFiles WriteJourneyFiles(const QString &folder);

// Rewrites the record file as another program would, with rows showing `mark`, and moves its
// time on, so an automatic import sees a new file.
void RewriteRecordFile(const QString &path, const QString &mark);

} // namespace brxtest
