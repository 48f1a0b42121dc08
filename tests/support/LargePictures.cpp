/*
 * Writes oversized test pictures on demand and measures memory peaks. Each public maker builds a
 * file name from its parameters and hands a writer to Made, which caches paths, so asking again
 * with the same parameters reuses the file. PngBomb assembles its PNG by hand: an IHDR chunk, an
 * IDAT chunk fed by a streaming deflate, and an IEND chunk, each written through AppendChunk.
 * PeakGrowthMiB resets the kernel's peak counter, runs the action, then subtracts the resident
 * size before from the high-water mark after.
 */
#include "tests/support/LargePictures.h"

#include <QFile>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <zlib.h>

namespace brxtest {

namespace {

// The path of the picture `name`, written by `write` the first time it is asked for.
QString Made(const QString &name, const std::function<bool(const QString &)> &write)
{
    // Function statics: made on the first call, and the directory with its files is removed when
    // the program exits.
    static QTemporaryDir dir;
    static QMap<QString, QString> made;
    if (const auto found = made.constFind(name); found != made.constEnd())
        return *found;
    const QString path = dir.filePath(name);
    // A failed write caches nothing and returns an empty path, so a later call for the same name
    // tries again.
    if (!write(path))
        return {};
    made.insert(name, path);
    return path;
}

QImage HalfBlack(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    if (format == QImage::Format_Mono) {
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // Index 0 is white in the table, so the zero fill whitens everything. Format_Mono is
        // MSB-first: pixel x sits in byte x>>3 under mask 0x80>>(x&7), e.g. x=10 sets 0x20 of byte
        // 1 (black).
        image.fill(0);
        for (int y = 0; y < height; ++y) {
            uchar *line = image.scanLine(y);
            // width / 2 rounds down: width 7 blackens columns 0 to 2.
            for (int x = 0; x < width / 2; ++x)
                line[x >> 3] |= uchar(0x80 >> (x & 7));
        }
        return image;
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width / 2, height), Qt::black);
    return image;
}

void AppendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    char length[4];
    // The length counts only the data, not the type or the CRC.
    qToBigEndian<quint32>(quint32(data.size()), length);
    png.append(length, 4);
    const QByteArray typed = QByteArray(type, 4) + data;
    png += typed;
    char crc[4];
    // The CRC covers the type and data bytes, not the length.
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))),
                          crc);
    png.append(crc, 4);
}

} // namespace

QString LargeJpeg(int width, int height)
{
    return Made(QStringLiteral("photo-%1x%2.jpg").arg(width).arg(height), [=](const QString &path) {
        return HalfBlack(width, height, QImage::Format_Grayscale8).save(path, "JPEG", 75);
    });
}

QString LargePng(int width, int height, QImage::Format format)
{
    return Made(QStringLiteral("scan-%1x%2-%3.png").arg(width).arg(height).arg(int(format)),
                [=](const QString &path) { return HalfBlack(width, height, format).save(path, "PNG"); });
}

QString PngBomb(int side)
{
    return Made(QStringLiteral("bomb-%1.png").arg(side), [side](const QString &path) {
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        QByteArray header(13, '\0');
        // Width and height are big-endian; compression, filter and interlace bytes stay zero.
        qToBigEndian<quint32>(quint32(side), header.data());
        qToBigEndian<quint32>(quint32(side), header.data() + 4);
        header[8] = 1; // bit depth
        header[9] = 0; // grey
        AppendChunk(png, "IHDR", header);
        // Each row: filter byte 0 and all pixels white (bits set).
        QByteArray row(1 + (side + 7) / 8, char(0xFF));
        // Each row is 1 + ceil(side/8) bytes: side 30000 gives 3751. Identical rows are why the
        // output stays small.
        row[0] = 0;
        z_stream stream{};
        deflateInit(&stream, Z_BEST_COMPRESSION);
        QByteArray idat;
        char out[1 << 16];
        // One extra pass with no input finishes the stream with Z_FINISH.
        for (int y = 0; y <= side; ++y) {
            const bool last = y == side;
            stream.next_in = last ? nullptr : reinterpret_cast<Bytef *>(row.data());
            stream.avail_in = last ? 0 : uInt(row.size());
            int status = Z_OK;
            // Drains output whenever the 64 KiB buffer fills; on the last pass it keeps going
            // until Z_STREAM_END.
            do {
                stream.next_out = reinterpret_cast<Bytef *>(out);
                stream.avail_out = sizeof out;
                status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
                idat.append(out, qsizetype(sizeof out - stream.avail_out));
            } while (stream.avail_out == 0 || (last && status != Z_STREAM_END));
        }
        deflateEnd(&stream);
        AppendChunk(png, "IDAT", idat);
        AppendChunk(png, "IEND", {});
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
    });
}

namespace {

// A field of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Returns 0 where the file cannot be read, so the growth then reads as 0.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Lines read like "VmRSS:   1234 kB": the first token after the field is in kB, and dividing
    // by 1024 gives MiB.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

} // namespace

double PeakGrowthMiB(const std::function<void()> &action)
{
    // Writing 5 to clear_refs sets the peak back to what is resident now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const double before = StatusMiB("VmRSS:");
    action();
    return StatusMiB("VmHWM:") - before;
}

} // namespace brxtest
