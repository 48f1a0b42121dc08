#pragma once
// Reading a file that a user, a label file or a print client named. Only a regular file is
// read: a FIFO would keep the reader waiting for a writer for ever, and a device such as
// /dev/zero never ends. A print-server connection loads its label holding the print lock, so
// one such name would stop every later request.
#include <QByteArray>
#include <QString>

struct TFileBytes {
    QByteArray Bytes;
    // Why the file could not be read, in the user's language; empty when the whole file was
    // read.
    QString Failure;
    // Whether the failure came while reading rather than while opening.
    bool Opened = false;
    bool Read() const { return Failure.isEmpty(); }
};

TFileBytes ReadRegularFile(const QString &fileName);
// The bytes, or EAppError "Cannot open" or "Cannot read" naming the file as `shownName` (the
// file's own name when empty).
QByteArray ReadRegularFileOrRaise(const QString &fileName, const QString &shownName = QString());
