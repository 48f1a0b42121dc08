#pragma once
// Packed text: bytes compressed as one zlib stream (RFC 1950, default level) and written
// as Base64 (RFC 4648, standard alphabet, "=" padding) in lines of 76 characters joined by
// CR LF, without a break after the last line. A label file keeps its record table this way
// (and its pictures). Readers skip every character outside the Base64 alphabet, so line
// breaks and blanks may stand anywhere.
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

class TRecordTable;

QString StreamToPackedText(QByteArrayView bytes);
// The whole content of the stream, from its start.
QString StreamToPackedText(QIODevice &stream);
// Raises EAppError when the text does not decode or does not inflate; nothing is written
// then.
QByteArray PackedTextToBytes(const QString &text);
void PackedTextToStream(const QString &text, QIODevice &stream);

// The table's own stream, packed; an empty table still gives its field layout.
QString SaveTableToText(const TRecordTable &table);
// Replaces the table's rows with the packed text's; the empty text empties the table. Text
// that does not decode or inflate, or a damaged stream, raises EAppError and leaves the
// table as it was. A table packed by another program cannot be read: the table is emptied
// and the log says why.
void LoadTableFromText(TRecordTable &table, const QString &text);

// Base64 in 76-character lines joined by CR LF (the outer layer alone).
QString Base64Lines(QByteArrayView bytes);
// Decodes Base64, skipping characters outside the alphabet; raises EAppError when what is
// left is not Base64.
QByteArray Base64Skipping(QStringView text);
