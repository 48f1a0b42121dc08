#pragma once
// A compound file (the container of Excel 97-2003 workbooks, [MS-CFB]) holding one stream
// below the root: version 3, 512-byte sectors, the FAT grown through DIFAT sectors when it
// needs more than the header's 109 entries. The stream must be at least 4096 bytes (the
// mini-stream cutoff) so that it lives in regular sectors; shorter streams are padded.
#include <QByteArray>
#include <QString>

QByteArray BuildCompoundFile(const QString &streamName, QByteArray stream);
