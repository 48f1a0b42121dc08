#include "tests/support/ZplTestSupport.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <cctype>
#include <cups/cups.h>
#include <memory>

namespace brxtest {

QString ZplQueueName(int dpi)
{
    return QStringLiteral("BrindomexZPL%1").arg(dpi);
}

// For example, dpi 300 gives port 19300.
quint16 ZplQueuePort(int dpi)
{
    // The ports scripts/start-cups gives the queues' socket devices.
    return static_cast<quint16>(19000 + dpi);
}

bool TRawSocketPrinter::ListenAsQueue(int dpi)
{
    cupsCancelJob2(CUPS_HTTP_DEFAULT, ZplQueueName(dpi).toUtf8().constData(), CUPS_JOBID_ALL, 1);
    return FServer.listen(QHostAddress::LocalHost, ZplQueuePort(dpi));
}

QByteArray TRawSocketPrinter::ReceiveJob(int timeoutMs)
{
    // The clock starts before the wait for a connection, so timeoutMs bounds waiting and reading
    // together.
    QElapsedTimer clock;
    clock.start();
    if (!FServer.waitForNewConnection(timeoutMs))
        return {};
    std::unique_ptr<QTcpSocket> socket(FServer.nextPendingConnection());
    QByteArray job;
    // Reads until the sender disconnects or time runs out, waiting at most a second at a time; the
    // readAll after the loop collects what arrived with the disconnect.
    while (clock.elapsed() < timeoutMs) {
        job += socket->readAll();
        if (socket->state() != QAbstractSocket::ConnectedState)
            break;
        socket->waitForReadyRead(1000);
    }
    job += socket->readAll();
    return job;
}

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// ZPL's repeat counts: G to Y stand for 1 to 19, g to z for 20 to 400 in steps of 20, and a
// count is the sum of the letters before the digit it repeats.
int RepeatValue(char c)
{
    // Zero marks a character that is no repeat letter, which DecodeZplHex tests as false; 'I'
    // gives 3 and 'h' gives 40.
    if (c >= 'G' && c <= 'Y')
        return c - 'G' + 1;
    if (c >= 'g' && c <= 'z')
        return (c - 'g' + 1) * 20;
    return 0;
}

QImage RowsToImage(const std::vector<QByteArray> &rows, int bytesPerRow)
{
    if (rows.empty())
        return {};
    QImage image(bytesPerRow * 8, int(rows.size()), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        const QByteArray &row = rows[size_t(y)];
        for (int x = 0; x < image.width(); ++x)
            line[x] = (static_cast<uchar>(row[x / 8]) >> (7 - x % 8)) & 1 ? 0 : 255;
    }
    return image;
}

// The field's data runs to the next command.
QByteArray FieldData(const QByteArray &zpl, qsizetype from)
{
    qsizetype end = from;
    while (end < zpl.size() && zpl[end] != '^' && zpl[end] != '~')
        ++end;
    return zpl.mid(from, end - from);
}

// The first `count` comma-separated parameters after `from`, and where the data begins.
QList<QByteArray> Parameters(const QByteArray &zpl, qsizetype from, int count, qsizetype *dataStart)
{
    QList<QByteArray> params;
    qsizetype pos = from;
    while (params.size() < count) {
        // Fewer commas than count give an empty list and leave dataStart untouched.
        const qsizetype comma = zpl.indexOf(',', pos);
        if (comma < 0)
            return {};
        params.push_back(zpl.mid(pos, comma - pos).trimmed());
        pos = comma + 1;
    }
    *dataStart = pos;
    return params;
}

} // namespace

std::vector<QByteArray> DecodeZplHex(const QByteArray &data, int bytesPerRow, int rowCount)
{
    if (bytesPerRow <= 0 || rowCount <= 0)
        return {};
    const int nibblesPerRow = bytesPerRow * 2;
    std::vector<QByteArray> rows;
    QByteArray nibbles;
    int repeat = 0;
    // Pads the partial row with fill to its full nibble count and packs nibble pairs into bytes; a
    // row that is already full gets no padding.
    const auto endRow = [&](char fill) {
        nibbles.append(nibblesPerRow - nibbles.size(), fill);
        QByteArray row(bytesPerRow, '\0');
        for (int i = 0; i < bytesPerRow; ++i)
            row[i] = static_cast<char>(HexValue(nibbles[2 * i]) << 4 | HexValue(nibbles[2 * i + 1]));
        rows.push_back(row);
        nibbles.clear();
    };
    for (const char c : data) {
        if (int(rows.size()) == rowCount)
            break;
        if (c == '\r' || c == '\n' || c == ' ')
            continue;
        // A repeat letter adds to the count of the next hex digit. With bytesPerRow 2, "H0,!"
        // makes "00" from a count of 2. The ',' pads that to "0000", a zero row, and '!' fills an
        // empty row to "FFFF", giving rows 00 00 and FF FF.
        if (const int n = RepeatValue(c)) {
            repeat += n;
        } else if (HexValue(c) >= 0) {
            const int n = repeat ? repeat : 1;
            repeat = 0;
            if (nibbles.size() + n > nibblesPerRow)
                return {};
            nibbles.append(n, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            if (nibbles.size() == nibblesPerRow)
                endRow('0');
        } else if (c == ',' || c == '!') {
            endRow(c == ',' ? '0' : 'F');
        } else if (c == ':') {
            // Only whole rows repeat.
            if (rows.empty() || !nibbles.isEmpty())
                return {};
            rows.push_back(rows.back());
        } else {
            return {};
        }
    }
    // Fewer rows than asked, or a half-filled row, makes the field malformed; characters after the
    // last row were skipped by the break above.
    if (int(rows.size()) != rowCount || !nibbles.isEmpty())
        return {};
    return rows;
}

std::vector<QImage> DecodeZplGraphics(const QByteArray &zpl)
{
    std::vector<QImage> graphics;
    for (qsizetype pos = 0; pos < zpl.size(); ++pos) {
        qsizetype dataStart = 0;
        QList<QByteArray> params;
        if (zpl.mid(pos, 3) == "~DG") {
            // ~DGname,total bytes,bytes per row,data
            params = Parameters(zpl, pos + 3, 3, &dataStart);
            // The name is dropped, leaving total bytes and bytes per row.
            if (params.size() == 3)
                params.removeFirst();
        } else if (zpl.mid(pos, 3) == "^GF") {
            // ^GFA,data bytes,total bytes,bytes per row,data; only ASCII hex is read here.
            params = Parameters(zpl, pos + 3, 4, &dataStart);
            // A ^GF that is not ASCII hex gets no parameters, and so a null image.
            if (params.size() == 4 && params[0] != "A")
                params.clear();
            else if (params.size() == 4)
                params = {params[2], params[3]};
        } else {
            continue;
        }
        if (params.size() != 2) {
            // A null image keeps the output in step with the commands found.
            graphics.emplace_back();
            continue;
        }
        const int total = params[0].toInt();
        const int bytesPerRow = params[1].toInt();
        const QByteArray data = FieldData(zpl, dataStart);
        // The base-64 forms (":Z64:", ":B64:") are not decoded: the driver tested writes hex.
        if (bytesPerRow <= 0 || total % bytesPerRow != 0 || data.startsWith(":Z64:") || data.startsWith(":B64:")) {
            graphics.emplace_back();
            continue;
        }
        // Total over bytes per row is the row count: 200 bytes at 10 per row give 20 rows of 80
        // pixels.
        graphics.push_back(RowsToImage(DecodeZplHex(data, bytesPerRow, total / bytesPerRow), bytesPerRow));
        // Scanning resumes after the field's data, so its characters are not searched for
        // commands.
        pos = dataStart + data.size() - 1;
    }
    return graphics;
}

} // namespace brxtest
