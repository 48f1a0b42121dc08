/*
 * Zip archives are built and read back in memory, with zlib doing the compression. WriteZip
 * raw-deflates each part and takes its CRC, writes a local header and the data per part, then a
 * central directory and an end record. ReadZip finds the end record, walks the central directory
 * and follows each entry to its local header to fetch and inflate the data. The sign of windowBits
 * picks a zlib stream or raw deflate.
 */
#pragma once
// Zip archives and zlib streams made and taken apart in memory, for tests and fuzz targets
// that need a container with valid checksums around bytes of their own: a workbook's parts,
// a packed table or picture. Header-only on zlib; no zip64, no encryption.
#include <QByteArray>
#include <QtEndian>
#include <optional>
#include <vector>
#include <zlib.h>

namespace zipparts {

struct TPart {
    QByteArray Name;
    QByteArray Data;
};

// Windowbits: MAX_WBITS for a zlib stream, -MAX_WBITS for raw deflate as zip holds it.
inline std::optional<QByteArray> Inflate(const QByteArray &in, int windowBits, qsizetype limit = qsizetype(16) << 20)
{
    // Output is collected 16 KiB at a time; once more than limit bytes have come out, the loop
    // stops with rc still Z_OK, so a result over the limit (16 MiB by default) gives nothing
    // rather than a cut-off buffer.
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK)
        return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    zs.avail_in = static_cast<uInt>(in.size());
    QByteArray out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK && out.size() <= limit) {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - zs.avail_out));
        // Z_BUF_ERROR with no input left means the stream ended early; breaking keeps the loop
        // from spinning, and the missing Z_STREAM_END then yields nothing.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0)
            break;
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

inline QByteArray Deflate(const QByteArray &in, int windowBits)
{
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives a size the whole output fits in, so one Z_FINISH call completes the
    // stream and total_out trims the buffer to what was written.
    QByteArray out(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(in.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(static_cast<qsizetype>(zs.total_out));
    deflateEnd(&zs);
    return out;
}

namespace detail {

// Only the low 16 bits of v are written.
inline void Put16(QByteArray &out, quint32 v)
{
    char b[2];
    qToLittleEndian(static_cast<quint16>(v), b);
    out.append(b, 2);
}

inline void Put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// ReadZip checks that the bytes read lie inside the array before each call.
inline quint32 Get16(const QByteArray &in, qsizetype at)
{
    return qFromLittleEndian<quint16>(in.constData() + at);
}

inline quint32 Get32(const QByteArray &in, qsizetype at)
{
    return qFromLittleEndian<quint32>(in.constData() + at);
}

} // namespace detail

// Every part deflated, with its CRC, in the order given.
inline QByteArray WriteZip(const std::vector<TPart> &parts)
{
    using namespace detail;
    QByteArray zip, directory;
    for (const TPart &part : parts) {
        const QByteArray packed = Deflate(part.Data, -MAX_WBITS);
        const quint32 crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef *>(part.Data.constData()), static_cast<uInt>(part.Data.size())));
        // Writes the fields the local header and the central entry share; the central entry adds a
        // made-by version in front, and after the lengths it adds comment length, disk, attributes
        // and the local header's offset.
        const auto header = [&](QByteArray &out, bool central) {
            Put32(out, central ? 0x02014b50 : 0x04034b50);
            if (central)
                Put16(out, 20);
            Put16(out, 20);
            Put16(out, 0); // flags
            Put16(out, 8); // deflate
            Put16(out, 0);
            Put16(out, 0x21); // 1980-01-01
            Put32(out, crc);
            Put32(out, static_cast<quint32>(packed.size()));
            Put32(out, static_cast<quint32>(part.Data.size()));
            Put16(out, static_cast<quint32>(part.Name.size()));
            Put16(out, 0);
            if (central) {
                Put16(out, 0);
                Put16(out, 0);
                Put16(out, 0);
                Put32(out, 0);
                Put32(out, static_cast<quint32>(zip.size()));
            }
            out.append(part.Name);
        };
        // The central entry is written before the local header, so zip.size() inside it is still
        // the offset where this part's local header begins.
        header(directory, true);
        header(zip, false);
        zip.append(packed);
    }
    const qsizetype directoryAt = zip.size();
    zip.append(directory);
    // End of central directory record: both disk numbers zero, the entry count on this disk and in
    // total, the directory's size and offset, and an empty comment.
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<quint32>(parts.size()));
    Put16(zip, static_cast<quint32>(parts.size()));
    Put32(zip, static_cast<quint32>(directory.size()));
    Put32(zip, static_cast<quint32>(directoryAt));
    Put16(zip, 0);
    return zip;
}

// The parts of a zip archive with stored or deflated members, or nothing when it is none.
inline std::optional<std::vector<TPart>> ReadZip(const QByteArray &zip)
{
    using namespace detail;
    // The last end-record signature counts as the end record, and its fixed 22 bytes must fit
    // after it.
    const qsizetype end = zip.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0 || zip.size() - end < 22)
        return std::nullopt;
    const quint32 count = Get16(zip, end + 10);
    qsizetype at = Get32(zip, end + 16);
    std::vector<TPart> parts;
    for (quint32 i = 0; i < count; ++i) {
        if (at < 0 || at + 46 > zip.size() || Get32(zip, at) != 0x02014b50)
            return std::nullopt;
        const quint32 method = Get16(zip, at + 10);
        const qsizetype packedSize = Get32(zip, at + 20);
        const qsizetype nameSize = Get16(zip, at + 28);
        const qsizetype skip = nameSize + Get16(zip, at + 30) + Get16(zip, at + 32);
        const qsizetype local = Get32(zip, at + 42);
        // 46 and 30 are the fixed sizes of a central and a local header.
        if (at + 46 + nameSize > zip.size() || local + 30 > zip.size())
            return std::nullopt;
        TPart part{zip.mid(at + 46, nameSize), {}};
        // The local header's own name and extra lengths are used here, not the central entry's,
        // since the two may differ.
        const qsizetype dataAt = local + 30 + Get16(zip, local + 26) + Get16(zip, local + 28);
        if (dataAt + packedSize > zip.size())
            return std::nullopt;
        const QByteArray packed = zip.mid(dataAt, packedSize);
        if (method == 0) {
            part.Data = packed;
        } else if (method == 8) {
            std::optional<QByteArray> data = Inflate(packed, -MAX_WBITS);
            if (!data)
                return std::nullopt;
            part.Data = std::move(*data);
        } else {
            // Any method other than stored or deflate rejects the whole archive.
            return std::nullopt;
        }
        parts.push_back(std::move(part));
        // The next central entry follows this one's name, extra field and comment.
        at += 46 + skip;
    }
    return parts;
}

} // namespace zipparts
