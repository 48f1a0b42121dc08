/*
 * Reads formula results from legacy Excel files at the byte level. ReadCompoundStream parses a
 * compound file's header and builds the FAT from the header and DIFAT sector lists. It then walks
 * the directory and returns one named stream, read either from regular sectors or from the mini
 * stream. ReadXlsFormulaValues takes that stream, finds a sheet's offset among the globals'
 * records and collects its FORMULA results as text, keyed row << 16 | column.
 */
#include "data/XlsFormulaValues.h"

#include <QtEndian>
#include <bit>
#include <vector>

#include "data/WorkbookReader.h"

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;

quint16 U16(const QByteArray &b, qsizetype at)
{
    // Yields 0 when either of the two bytes lies outside the buffer, so a read past the end gives
    // zeros instead of failing.
    return at >= 0 && at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}

quint32 U32(const QByteArray &b, qsizetype at)
{
    return at >= 0 && at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}

// Follows a sector chain ([MS-CFB] 2.3) through a FAT, at most `limit` sectors.
QByteArray Chain(const QByteArray &area, qsizetype base, qsizetype sectorSize, const std::vector<quint32> &fat,
                 quint32 start, qsizetype limit)
{
    QByteArray out;
    quint32 sector = start;
    // Three stops: the end marker, a sector number beyond the FAT, and `limit` steps, which ends a
    // chain that loops back on itself.
    for (qsizetype n = 0; sector != kEndOfChain && sector < fat.size() && n < limit; ++n) {
        // Sector numbers count from `base`. For the file, `base` is one sector in because the
        // header fills the first sector, so with 512-byte sectors sector 0 lies at offset 512.
        const qsizetype at = base + static_cast<qsizetype>(sector) * sectorSize;
        if (at < 0 || at + sectorSize > area.size())
            break;
        out.append(area.constData() + at, sectorSize);
        sector = fat[sector];
    }
    return out;
}

} // namespace

QByteArray ReadCompoundStream(const QByteArray &file, const QString &name)
{
    if (file.size() < 512 || !file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return {};
    const int shift = U16(file, 30);
    const int miniShift = U16(file, 32);
    // Only 512- or 4096-byte sectors (shift 9 or 12) with 64-byte mini sectors are read; any other
    // header gives an empty result.
    if ((shift != 9 && shift != 12) || miniShift != 6)
        return {};
    const qsizetype sectorSize = qsizetype(1) << shift;
    const qsizetype maxSectors = file.size() / sectorSize + 1;
    // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
    std::vector<quint32> fatSectors;
    const quint32 fatCount = U32(file, 44);
    for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(U32(file, 76 + i * 4));
    quint32 difat = U32(file, 68);
    // Each DIFAT sector holds sectorSize / 4 - 1 FAT sector numbers (127 for 512 bytes) and ends
    // with the next DIFAT sector's number; the guard ends a looping chain.
    for (qsizetype guard = 0; difat < kEndOfChain - 1 && fatSectors.size() < fatCount && guard < maxSectors; ++guard) {
        const qsizetype at = sectorSize * (static_cast<qsizetype>(difat) + 1);
        if (at + sectorSize > file.size())
            break;
        for (qsizetype i = 0; i + 1 < sectorSize / 4 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(U32(file, at + i * 4));
        difat = U32(file, at + sectorSize - 4);
    }
    std::vector<quint32> fat;
    for (quint32 s : fatSectors) {
        const qsizetype at = sectorSize * (static_cast<qsizetype>(s) + 1);
        // The FAT stops at the first FAT sector number that is unused or outside the file, so no
        // later FAT sector is read.
        if (s >= kEndOfChain - 1 || at + sectorSize > file.size())
            break;
        for (qsizetype i = 0; i < sectorSize / 4; ++i)
            fat.push_back(U32(file, at + i * 4));
    }
    const QByteArray dir = Chain(file, sectorSize, sectorSize, fat, U32(file, 48), maxSectors);
    // The first directory entry is the root, whose start sector begins the mini stream's chain.
    const QByteArray root = dir.left(128);
    for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
        // The name length in bytes includes the terminating null: "Workbook" gives 18, and the
        // loop below runs i = 0 to 14, which reads eight UTF-16 characters.
        const int nameBytes = std::min<int>(U16(dir, e + 64), 64);
        if (nameBytes < 2 || dir[e + 66] != 2)
            continue;
        QString entry;
        for (int i = 0; i + 2 < nameBytes; i += 2)
            entry += QChar(U16(dir, e + i));
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const quint32 start = U32(dir, e + 116);
        const qsizetype size = U32(dir, e + 120);
        // Streams at least as large as the header's cutoff size live in regular sectors; the chain
        // is trimmed to the entry's size.
        if (size >= static_cast<qsizetype>(U32(file, 56))) // a regular stream
            return Chain(file, sectorSize, sectorSize, fat, start, maxSectors).left(size);
        // A small stream lives in the mini stream, whose sectors the mini FAT chains.
        const QByteArray miniFatBytes = Chain(file, sectorSize, sectorSize, fat, U32(file, 60), maxSectors);
        std::vector<quint32> miniFat;
        for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4)
            miniFat.push_back(U32(miniFatBytes, i));
        const QByteArray mini = Chain(file, sectorSize, sectorSize, fat, U32(root, 116), maxSectors);
        // Mini sectors are 64-byte slices of the mini stream, chained through the mini FAT.
        return Chain(mini, 0, 64, miniFat, start, mini.size() / 64 + 1).left(size);
    }
    return {};
}

QHash<quint32, QString> ReadXlsFormulaValues(const QByteArray &stream, int sheet)
{
    QHash<quint32, QString> values;
    // The sheet's position from its BOUNDSHEET record in the globals.
    int seen = 0;
    qsizetype sheetAt = -1;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = U16(stream, at), length = U16(stream, at + 2);
        // BOUNDSHEET records are counted in order, and the sheet-th one (counting from 0) gives
        // the sheet's offset in the stream.
        if (type == 0x0085 && seen++ == sheet)
            sheetAt = U32(stream, at + 4);
        // Type 0x000A ends the globals, so a sheet index beyond the listed sheets leaves sheetAt
        // at -1 and the result empty.
        if (type == 0x000A)
            break;
        at += 4 + length;
    }
    if (sheetAt < 0 || sheetAt >= stream.size())
        return values;
    quint32 pendingString = 0;
    bool pending = false;
    for (qsizetype at = sheetAt; at + 4 <= stream.size();) {
        const quint16 type = U16(stream, at), length = U16(stream, at + 2);
        const qsizetype data = at + 4;
        if (data + length > stream.size())
            break;
        if (type == 0x0006 && length >= 14) { // FORMULA
            // The row goes in the high 16 bits and the column in the low 16: row 3, column 2 gives
            // 0x00030002.
            const quint32 key = (static_cast<quint32>(U16(stream, data)) << 16) | U16(stream, data + 2);
            const qsizetype v = data + 6;
            // Every FORMULA clears a pending text, so a STRING record is taken only for the latest
            // text formula.
            pending = false;
            // The result occupies eight bytes at v. When its last two bytes are 0xFFFF, the byte
            // at v gives the kind of non-number; otherwise the eight bytes are a little-endian
            // double.
            if (U16(stream, v + 6) != 0xFFFF) {
                values.insert(
                    key, NumberCellText(std::bit_cast<double>(qFromLittleEndian<quint64>(stream.constData() + v))));
            } else {
                switch (static_cast<quint8>(stream[v])) {
                case 0:
                    pending = true;
                    pendingString = key;
                    break;
                case 1:
                    values.insert(key, stream[v + 2] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                    break;
                default:
                    break; // errors and empty texts stay empty
                }
            }
        } else if (type == 0x0207 && pending && length >= 3) { // STRING after a text formula
            const int chars = U16(stream, data);
            const bool wide = stream[data + 2] & 1;
            QString text;
            // Characters are one or two bytes each, depending on the flag bit. The loop stops at
            // the record's end even when the count claims more.
            for (int i = 0; i < chars && data + 3 + (i + 1) * (wide ? 2 : 1) <= data + length; ++i)
                text += wide ? QChar(U16(stream, data + 3 + i * 2)) : QChar(static_cast<uchar>(stream[data + 3 + i]));
            values.insert(pendingString, text);
            pending = false;
        } else if (type == 0x000A) {
            break;
        }
        at = data + length;
    }
    return values;
}
