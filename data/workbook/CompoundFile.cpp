/*
 * Writes and reads compound files that hold a single workbook stream. BuildCompoundFile uses
 * 512-byte sectors in the order DIFAT, FAT, stream, directory. It sizes the FAT and DIFAT
 * together, since their own sectors need FAT entries too. ReadCompoundStream gathers the FAT from
 * the header and the DIFAT chain and scans the directory for a stream entry whose name matches
 * case-insensitively. It then follows that entry's chain through the regular sectors or the mini
 * stream. Offsets and counts read from the file are clamped to its size, and a bad signature or a
 * missing name yields an empty array.
 */
#include "data/workbook/CompoundFile.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

#include "data/workbook/WorkbookTexts.h"
#include "platform/AppError.h"

namespace {

constexpr int kSector = 512;
constexpr quint32 kEntriesPerSector = kSector / 4;
constexpr quint32 kHeaderDifat = 109;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kMiniStreamCutoff = 4096;

// An out-of-range read yields 0 instead of failing, so a damaged offset turns into zeros that the
// chain and size checks then stop on.
quint16 U16(const QByteArray &b, qsizetype at)
{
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
    // The walk ends at end of chain, at a sector with no FAT entry, or after `limit` steps, so a
    // chain that loops still ends.
    for (qsizetype n = 0; sector != kEndOfChain && sector < fat.size() && n < limit; ++n) {
        const qsizetype at = base + static_cast<qsizetype>(sector) * sectorSize;
        // `base` is where sector 0 starts: one sector in past the header in the file, and 0 inside
        // the mini stream.
        if (at < 0 || at + sectorSize > area.size())
            break;
        out.append(area.constData() + at, sectorSize);
        sector = fat[sector];
    }
    return out;
}

void Put16(QByteArray &b, qsizetype at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void Put32(QByteArray &b, qsizetype at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// One 128-byte directory entry.
QByteArray DirEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    if (!name.isEmpty()) {
        const QString n = name.left(31);
        for (int i = 0; i < n.size(); ++i)
            Put16(e, i * 2, n.at(i).unicode());
        // The stored name length counts the terminating zero in bytes: "Workbook" has 8 characters
        // and gives 18.
        Put16(e, 64, static_cast<quint16>((n.size() + 1) * 2));
    }
    e[66] = static_cast<char>(type);
    e[67] = type ? 1 : 0; // black: a one-entry tree is trivially balanced; unused entries stay zero
    // No left or right sibling: each entry is alone at its level of the tree.
    Put32(e, 68, kNoStream);
    Put32(e, 72, kNoStream);
    Put32(e, 76, child);
    Put32(e, 116, start);
    Put32(e, 120, size);
    return e;
}

} // namespace

QByteArray BuildCompoundFile(const QString &streamName, QByteArray stream)
{
    // Padding up to the cutoff keeps the stream in regular sectors, so the file needs no mini FAT
    // or mini stream.
    if (stream.size() < kMiniStreamCutoff)
        stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
    if (stream.size() > 0x7FFFFE00)
        throw EAppError(TWorkbookTexts::Current().sMsgXlsTooLarge);
    // Rounds up to whole sectors: 4,096 bytes become 8 sectors and 4,097 become 9.
    const quint32 streamSectors = static_cast<quint32>((stream.size() + kSector - 1) / kSector);
    const quint32 dirSectors = 1;
    // FAT and DIFAT sectors hold entries for themselves too: grow until everything fits.
    quint32 fatSectors = 1, difatSectors = 0;
    // Example: an 8-sector stream gives a total of 1 + 0 + 8 + 1 = 10, so one FAT sector is enough
    // and the loop stops at once. Each FAT sector covers 128 sectors; past 109 FAT sectors, each
    // DIFAT sector lists 127 more.
    while (true) {
        const quint32 total = fatSectors + difatSectors + streamSectors + dirSectors;
        const quint32 needFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        const quint32 needDifat =
            needFat > kHeaderDifat ? (needFat - kHeaderDifat + kEntriesPerSector - 2) / (kEntriesPerSector - 1) : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = std::max(fatSectors, needFat);
        difatSectors = std::max(difatSectors, needDifat);
    }
    // Sector order: DIFAT, FAT, the stream, the directory.
    const quint32 firstFat = difatSectors;
    const quint32 firstStream = firstFat + fatSectors;
    const quint32 dirSector = firstStream + streamSectors;
    const quint32 total = dirSector + dirSectors;

    // The FAT fills its sectors exactly with 128 entries each; entries for no sector stay free.
    std::vector<quint32> fat(static_cast<size_t>(fatSectors) * kEntriesPerSector, kFreeSect);
    for (quint32 i = 0; i < difatSectors; ++i)
        fat[i] = kDifSect;
    for (quint32 i = 0; i < fatSectors; ++i)
        fat[firstFat + i] = kFatSect;
    for (quint32 i = 0; i < streamSectors; ++i)
        fat[firstStream + i] = i + 1 < streamSectors ? firstStream + i + 1 : kEndOfChain;
    // The directory takes a single sector, which holds the four 128-byte entries written below.
    fat[dirSector] = kEndOfChain;

    // One extra sector holds the header, so sector n starts at 512 * (n + 1), as sectorAt
    // computes.
    QByteArray out(static_cast<qsizetype>(kSector) * (1 + total), '\0');
    // Header.
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(out.data(), kSignature, 8);
    Put16(out, 24, 0x003E);
    Put16(out, 26, 0x0003);
    Put16(out, 28, 0xFFFE);
    // Shift 9 gives 512-byte sectors (1 << 9); the reader accepts 9 or 12.
    Put16(out, 30, 9);
    Put16(out, 32, 6);
    Put32(out, 44, fatSectors);
    Put32(out, 48, dirSector);
    Put32(out, 56, kMiniStreamCutoff);
    // No mini FAT; the reader only turns to it for streams below the cutoff, and the padding rules
    // those out here.
    Put32(out, 60, kEndOfChain);
    Put32(out, 64, 0);
    Put32(out, 68, difatSectors ? 0 : kEndOfChain);
    Put32(out, 72, difatSectors);
    // The header lists the first 109 FAT sectors; the DIFAT sectors list the rest.
    for (quint32 i = 0; i < kHeaderDifat; ++i)
        Put32(out, 76 + i * 4, i < fatSectors ? firstFat + i : kFreeSect);

    auto sectorAt = [](quint32 sector) { return static_cast<qsizetype>(kSector) * (1 + sector); };
    // DIFAT sectors: 127 FAT locations each, then the next DIFAT sector.
    for (quint32 d = 0; d < difatSectors; ++d) {
        const qsizetype at = sectorAt(d);
        for (quint32 i = 0; i < kEntriesPerSector - 1; ++i) {
            const quint32 fatIndex = kHeaderDifat + d * (kEntriesPerSector - 1) + i;
            Put32(out, at + i * 4, fatIndex < fatSectors ? firstFat + fatIndex : kFreeSect);
        }
        // The last slot of each DIFAT sector links to the next DIFAT sector, or ends the chain.
        Put32(out, at + (kEntriesPerSector - 1) * 4, d + 1 < difatSectors ? d + 1 : kEndOfChain);
    }
    for (quint32 i = 0; i < fat.size(); ++i)
        Put32(out, sectorAt(firstFat) + i * 4, fat[i]);
    std::memcpy(out.data() + sectorAt(firstStream), stream.constData(), static_cast<size_t>(stream.size()));

    const qsizetype dir = sectorAt(dirSector);
    // The root's child is entry 1, the stream. It has no sectors and size 0 because no mini stream
    // exists.
    const QByteArray root = DirEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    const QByteArray entry = DirEntry(streamName, 2, kNoStream, firstStream, static_cast<quint32>(stream.size()));
    std::memcpy(out.data() + dir, root.constData(), 128);
    std::memcpy(out.data() + dir + 128, entry.constData(), 128);
    // The other two slots of the directory sector hold empty entries.
    for (int i = 2; i < 4; ++i) {
        const QByteArray unused = DirEntry(QString(), 0, kNoStream, 0, 0);
        std::memcpy(out.data() + dir + 128 * i, unused.constData(), 128);
    }
    return out;
}

QByteArray ReadCompoundStream(const QByteArray &file, const QString &name)
{
    // A file shorter than one 512-byte header, or without the signature, is treated as not found.
    if (file.size() < 512 || !file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return {};
    const int shift = U16(file, 30);
    const int miniShift = U16(file, 32);
    if ((shift != 9 && shift != 12) || miniShift != 6)
        return {};
    const qsizetype sectorSize = qsizetype(1) << shift;
    // maxSectors bounds every walk below, so counts taken from the file cannot drive loops past
    // its size.
    const qsizetype maxSectors = file.size() / sectorSize + 1;
    // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
    std::vector<quint32> fatSectors;
    // A FAT never needs more sectors than the file has; a larger count is damage.
    const size_t fatCount = std::min<size_t>(U32(file, 44), static_cast<size_t>(maxSectors));
    for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(U32(file, 76 + i * 4));
    quint32 difat = U32(file, 68);
    // Values at or above kEndOfChain - 1 are chain markers, not sectors, and end the DIFAT walk;
    // the guard stops a looping DIFAT chain.
    for (qsizetype guard = 0; difat < kEndOfChain - 1 && fatSectors.size() < fatCount && guard < maxSectors; ++guard) {
        const qsizetype at = sectorSize * (static_cast<qsizetype>(difat) + 1);
        if (at + sectorSize > file.size())
            break;
        // Each DIFAT sector holds FAT locations in all but its last 4 bytes, which link to the
        // next DIFAT sector.
        for (qsizetype i = 0; i + 1 < sectorSize / 4 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(U32(file, at + i * 4));
        difat = U32(file, at + sectorSize - 4);
    }
    std::vector<quint32> fat;
    for (quint32 s : fatSectors) {
        const qsizetype at = sectorSize * (static_cast<qsizetype>(s) + 1);
        // The first FAT sector that is a marker, or lies beyond the file, ends the FAT; later
        // entries are not read.
        if (s >= kEndOfChain - 1 || at + sectorSize > file.size())
            break;
        for (qsizetype i = 0; i < sectorSize / 4; ++i)
            fat.push_back(U32(file, at + i * 4));
    }
    const QByteArray dir = Chain(file, sectorSize, sectorSize, fat, U32(file, 48), maxSectors);
    const QByteArray root = dir.left(128);
    for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
        const int nameBytes = std::min<int>(U16(dir, e + 64), 64);
        // Only stream entries (type 2) with a name are considered. The name length includes the
        // terminating zero, which the loop below leaves out.
        if (nameBytes < 2 || dir[e + 66] != 2)
            continue;
        QString entry;
        for (int i = 0; i + 2 < nameBytes; i += 2)
            entry += QChar(U16(dir, e + i));
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const quint32 start = U32(dir, e + 116);
        const qsizetype size = U32(dir, e + 120);
        // The header's cutoff decides whether the stream lives in regular sectors or in the mini
        // stream.
        if (size >= static_cast<qsizetype>(U32(file, 56))) // a regular stream
            return Chain(file, sectorSize, sectorSize, fat, start, maxSectors).left(size);
        // A small stream lives in the mini stream, whose sectors the mini FAT chains.
        const QByteArray miniFatBytes = Chain(file, sectorSize, sectorSize, fat, U32(file, 60), maxSectors);
        std::vector<quint32> miniFat;
        for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4)
            miniFat.push_back(U32(miniFatBytes, i));
        // The mini stream is the chain that starts at the root entry.
        const QByteArray mini = Chain(file, sectorSize, sectorSize, fat, U32(root, 116), maxSectors);
        // Mini sectors are 64 bytes from offset 0 of the mini stream; the limit is one more than
        // the mini sectors it holds.
        return Chain(mini, 0, 64, miniFat, start, mini.size() / 64 + 1).left(size);
    }
    return {};
}
