#pragma once
// The record walk of an Excel 97-2003 (BIFF8) or Excel 5/95 (BIFF5) workbook stream
// ([MS-XLS] 2.1.4): each record is a 16-bit type, a 16-bit length and that many bytes; a
// record too long for one is carried on in CONTINUE records. Everything the file says about
// lengths and offsets is checked here: reading past a record's end or a stream's end raises
// EAppError with a message that names the damage, never reads outside the bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

#include "data/workbook/WorkbookTexts.h"

// The data of one record, possibly followed by the data of its CONTINUE records, read front
// to back. Plain reads run on from one piece into the next; characters follow the rule for
// strings split over CONTINUE records, where each new piece starts with a fresh flags byte.
class TBiffRecordReader {
public:
    explicit TBiffRecordReader(std::vector<QByteArrayView> pieces, int codePage = 1252);

    qsizetype Remaining() const { return FLeft; }
    bool AtEnd() const { return Remaining() == 0; }
    quint8 U8();
    quint16 U16();
    quint32 U32();
    double F64();
    void Skip(qsizetype bytes);

    // `count` characters, one byte (Latin-1) or two (UTF-16) each as `wide` says to begin
    // with; at the start of every following piece a flags byte says it again (2.5.293).
    QString Chars(int count, bool wide);
    // A BIFF8 string with a 16-bit (XLUnicodeString) or an 8-bit (ShortXLUnicodeString)
    // length, then the flags byte and the characters.
    QString UnicodeString16() { return UnicodeString(U16()); }
    QString UnicodeString8() { return UnicodeString(U8()); }
    // A BIFF5 string: `count` bytes in the workbook's code page.
    QString CodePageString(int count);

private:
    QString UnicodeString(int count);
    // Moves past exhausted pieces; false at the very end.
    bool Settle();

    std::vector<QByteArrayView> FPieces;
    size_t FPiece = 0;
    qsizetype FAt = 0;   // within the current piece
    qsizetype FLeft = 0; // bytes not yet read in all pieces
    int FCodePage;
};

class TBiffStream {
public:
    explicit TBiffStream(QByteArrayView stream) : FStream(stream) {}

    // Moves to the record header at `offset`; raises when there is no record there.
    void Seek(qsizetype offset);
    // Reads the next record; false at the end of the stream. Raises when its data would run
    // past the end.
    bool Next();
    quint16 Type() const { return FType; }
    qsizetype Offset() const { return FOffset; }
    QByteArrayView Data() const { return FData; }
    // The current record's data for reading, joined with the CONTINUE records that follow
    // it when `continued` (they are then passed over by Next()).
    TBiffRecordReader Reader(bool continued = false, int codePage = 1252);

private:
    QByteArrayView FStream;
    qsizetype FNext = 0; // the next record header
    qsizetype FOffset = 0;
    quint16 FType = 0;
    QByteArrayView FData;
};
