#pragma once
#include <QByteArray>
#include <QString>

// Compound files ([MS-CFB]), the container of Excel 97-2003 workbooks.

// The stream of that name (case-insensitive) below the root; empty when there is none. Every
// sector number and size is checked against the file and every chain is bounded, so a
// damaged file gives a short or empty result, never a read out of bounds or a loop.
QByteArray ReadCompoundStream(const QByteArray &file, const QString &name);

// A compound file holding one stream below the root: version 3, 512-byte sectors, the FAT
// grown through DIFAT sectors when it needs more than the header's 109 entries. The stream must be at least 4096 bytes
// (the mini-stream cutoff) so that it lives in regular sectors; shorter streams are padded.
QByteArray BuildCompoundFile(const QString &streamName, QByteArray stream);
