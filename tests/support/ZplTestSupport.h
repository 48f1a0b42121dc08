// Helpers for the tests that print through a CUPS queue driving a ZPL label printer: the
// queue's device is a raw socket (as a network label printer's port 9100), which the test
// serves itself, and the graphic the driver downloads is decoded back into pixels.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTcpServer>
#include <vector>

namespace brxtest {

// The ZPL queue printing at `dpi` dots per inch (scripts/start-cups), and the local port its
// socket device connects to.
QString ZplQueueName(int dpi);
quint16 ZplQueuePort(int dpi);

// Stands in for the printer on a local port: accepts the one connection of a print job and
// keeps every byte it sends.
class TRawSocketPrinter {
public:
    // Stands in for the printer of the ZPL queue of `dpi`, listening at once so the job's
    // device finds the port open; false when the port is taken. A job an earlier run left on
    // the queue (its test stopped before taking it) is cancelled first: the socket device
    // would hand it over before this test's own job.
    bool ListenAsQueue(int dpi);
    // The bytes of the next job, once its sender closes the connection; empty after
    // `timeoutMs` without a job.
    QByteArray ReceiveJob(int timeoutMs = 120000);

private:
    QTcpServer FServer;
};

// Every graphic of a ZPL stream (~DG downloads and ^GF fields, in ZPL's compressed hex or
// plain hex), in the order they come, as grey images: a set dot is black (0), a clear one
// white (255). A graphic that cannot be decoded gives a null image.
std::vector<QImage> DecodeZplGraphics(const QByteArray &zpl);

// The rows of a graphic field's data in ZPL's compressed hex: `rowCount` rows of
// `bytesPerRow` bytes each, most significant bit leftmost. Empty on a malformed field.
std::vector<QByteArray> DecodeZplHex(const QByteArray &data, int bytesPerRow, int rowCount);

} // namespace brxtest
