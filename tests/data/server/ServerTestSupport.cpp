// Defined before every include so that the ZXing headers below see it. The support code writes
// label files from a recipe and talks to the server over blocking loopback TCP, where each read is
// bounded by one deadline. Its print system's devices decode each page's Code 128 barcode when a
// job ends, then drop the page and record the texts under a mutex. The harness builds a settings
// file, hands the decoding system to the server unless the options already name one, and collects
// the server's log lines under a lock. It starts the server on a free port and stops it in the
// destructor.
#define ZX_USE_UTF8 1
#include "tests/data/server/ServerTestSupport.h"

#include <QDir>
#include <QMutexLocker>
#include <ZXing/ReadBarcode.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar1D.h"
#include "engine/table/DmBar.h"
#include "platform/print/RecordingPrintDevice.h"

namespace srvtest {

void WriteLabel(const QString &path, const TLabelRecipe &recipe)
{
    TLabelPrint doc;
    doc.FPaperWidth = doc.FWidth = TFixed::FromInt(50);
    doc.FPaperHeight = doc.FHeight = TFixed::FromInt(24);
    doc.FColumnCount = recipe.Columns;
    doc.FRowCount = recipe.Rows;
    // A sheet of several labels gets paper the size of the whole grid. For example, 3 columns by 2
    // rows gives 150 x 48 paper, while each label stays 50 x 24.
    if (recipe.Columns * recipe.Rows > 1) {
        doc.FPaperWidth = TFixed::FromInt(50 * recipe.Columns);
        doc.FPaperHeight = TFixed::FromInt(24 * recipe.Rows);
    }
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN1"));
    sn->ValueFirst = QStringLiteral("1");
    sn->ValueCur = recipe.SNCur;
    sn->ValueLast = recipe.SNLast;
    sn->Style = recipe.SNStyle;
    sn->SNLen = recipe.SNLen;
    sn->ValueStep = recipe.SNStep;
    doc.AddSN(std::move(sn));
    for (const QString &p : recipe.Paras)
        doc.AddPara(std::make_unique<TLabelPara>(p.section(QLatin1Char('='), 0, 0), p.section(QLatin1Char('='), 1)));
    // With an empty BarcodeText the label has no symbol, so every printed page decodes as "?".
    if (!recipe.BarcodeText.isEmpty()) {
        auto bar = std::make_unique<TLabelBar1D>(&doc);
        bar->SetText(recipe.BarcodeText);
        bar->SetBarcodeType(bcCode128);
        bar->SetShowText(false);
        bar->SetLeft(TFixed::FromInt(4));
        bar->SetTop(TFixed::FromInt(3));
        bar->SetRight(TFixed::FromInt(46));
        bar->SetBottom(TFixed::FromInt(20));
        doc.FItems.push_back(std::move(bar));
    }
    doc.SaveToFile(path);
}

// ---- client -------------------------------------------------------------------------

TClient::TClient(int port)
{
    FFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect leaves FFd at -1, which is what Connected() reports.
    if (::connect(FFd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0) {
        ::close(FFd);
        FFd = -1;
    }
}

TClient::~TClient()
{
    if (FFd >= 0)
        ::close(FFd);
}

bool TClient::Send(const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // send may take fewer bytes than asked, so the loop continues from the offset.
        // MSG_NOSIGNAL makes a peer that has closed give an error here instead of a SIGPIPE that
        // would end the test process.
        const ssize_t n = ::send(FFd, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

namespace {

// Waits for bytes; false when `limit` passed first.
bool WaitReadable(int fd, std::chrono::steady_clock::time_point end)
{
    // The time left is taken from one deadline, so a whole sequence of reads shares a single
    // limit. It is truncated to milliseconds, and nothing is polled once it reaches 0.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        return false;
    pollfd p{fd, POLLIN, 0};
    // poll also returns 1 when the peer hangs up. The following recv then returns 0 and ends the
    // caller's loop.
    return ::poll(&p, 1, static_cast<int>(left.count())) == 1;
}

} // namespace

QByteArray TClient::ReadToClose(std::chrono::milliseconds limit)
{
    QByteArray out;
    const auto end = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    // A timeout and a close by the server both end the loop the same way, so the caller gets
    // whatever arrived in either case.
    while (WaitReadable(FFd, end)) {
        const ssize_t n = ::recv(FFd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        out.append(buffer, n);
    }
    return out;
}

QByteArray TClient::ReadBytes(qsizetype size, std::chrono::milliseconds limit)
{
    QByteArray out;
    const auto end = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    while (out.size() < size && WaitReadable(FFd, end)) {
        // Each recv is capped at the bytes still missing, so nothing beyond `size` is taken from
        // the socket. With size 10 and 4 already read, at most 6 are asked for.
        const ssize_t n = ::recv(FFd, buffer, std::min<qsizetype>(sizeof buffer, size - out.size()), 0);
        if (n <= 0)
            break;
        out.append(buffer, n);
    }
    return out;
}

bool TClient::ClosedByServer(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    // Bytes that still arrive are thrown away. Only a recv of 0 or less counts as closed, and a
    // deadline with the connection open gives false.
    while (WaitReadable(FFd, end)) {
        const ssize_t n = ::recv(FFd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return true;
    }
    return false;
}

QByteArray Ask(int port, const QByteArray &request)
{
    TClient client(port);
    if (!client.Connected() || !client.Send(request))
        return "(no connection)";
    return client.ReadToClose();
}

// ---- printing -----------------------------------------------------------------------

namespace {

QString DecodePage(const QImage &page)
{
    // The page is converted to 8-bit gray to match the Lum view. bytesPerLine is passed because
    // rows can be padded beyond the width.
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::Code128));
    return result.isValid() ? QString::fromStdString(result.text()) : QStringLiteral("?");
}

// A recording device that reads each finished job's pages and then forgets them.
class TDecodingDevice : public TPrintDevice {
public:
    TDecodingDevice(const TDecodingPrintSystem &owner, TRecordingPrinter printer)
        : FOwner(owner), FJob(std::make_shared<TRecordedJob>()), FDevice(std::move(printer), FJob)
    {
    }
    QString PrinterName() const override { return FDevice.PrinterName(); }
    QStringList ModelNames() const override { return FDevice.ModelNames(); }
    int DpiX() const override { return FDevice.DpiX(); }
    int DpiY() const override { return FDevice.DpiY(); }
    void SetUserPaper(int w, int l, TPaperOrientation o) override { FDevice.SetUserPaper(w, l, o); }
    void SetManualFeed() override { FDevice.SetManualFeed(); }
    void SetTitle(const QString &title) override { FDevice.SetTitle(title); }
    void SetCopies(int copies) override { FDevice.SetCopies(copies); }
    int Copies() const override { return FDevice.Copies(); }
    bool SupportsMultipleCopies() const override { return FDevice.SupportsMultipleCopies(); }
    QPainter &BeginDoc() override { return FDevice.BeginDoc(); }
    void NewPage() override { FDevice.NewPage(); }
    void EndDoc() override
    {
        // The inner device must end first so that the last page is already in FJob->Pages.
        // Clearing the pages keeps memory flat across many jobs. Record runs once per ended job,
        // so an aborted job is never counted.
        FDevice.EndDoc();
        QStringList pages;
        for (const QImage &page : FJob->Pages)
            pages << DecodePage(page);
        FJob->Pages.clear();
        FOwner.Record(pages);
    }
    void Abort() override { FDevice.Abort(); }
    bool Printing() const override { return FDevice.Printing(); }

private:
    // A reference to the system, which must outlive every device it opened.
    const TDecodingPrintSystem &FOwner;
    std::shared_ptr<TRecordedJob> FJob;
    TRecordingPrintDevice FDevice;
};

} // namespace

std::unique_ptr<TPrintDevice> TDecodingPrintSystem::Open(const QString &name) const
{
    TRecordingPrinter printer;
    printer.Name = name;
    printer.Dpi = FDpi;
    // Any name is accepted; the device takes that name and the system's dpi.
    return std::make_unique<TDecodingDevice>(*this, printer);
}

void TDecodingPrintSystem::Record(const QStringList &pages) const
{
    // Devices call this from the server's threads while the test reads Decoded and Jobs, so every
    // access takes the same lock.
    QMutexLocker lock(&FLock);
    FDecoded << pages;
    ++FJobs;
}

QStringList TDecodingPrintSystem::Decoded() const
{
    QMutexLocker lock(&FLock);
    return FDecoded;
}

int TDecodingPrintSystem::Jobs() const
{
    QMutexLocker lock(&FLock);
    return FJobs;
}

// ---- server -------------------------------------------------------------------------

TServerHarness::TServerHarness(const QString &dir, TPrintServerOptions options) : FDir(dir)
{
    QDir().mkpath(dir);
    FSettings = std::make_unique<TGSET>(dir + QStringLiteral("/Setting.ini"));
    FPrinters = std::make_shared<TDecodingPrintSystem>();
    // If the caller supplies its own printers, FPrinters is still created, but Printers() then
    // returns a system the server never prints to.
    if (!options.Printers)
        options.Printers = FPrinters;
    // The server gets a raw pointer. FSettings is declared before FServer, so it is destroyed
    // after the server.
    options.Settings = FSettings.get();
    FServer = std::make_unique<TPrintServer>(std::move(options));
    // The sink is called from the server's threads, hence the lock around FLog.
    FServer->SetLogSink([this](const QString &line) {
        QMutexLocker lock(&FLogLock);
        FLog << line;
    });
    FServer->Start(FreePort());
}

TServerHarness::~TServerHarness()
{
    FServer->Stop();
}

QStringList TServerHarness::LogLines() const
{
    QMutexLocker lock(&FLogLock);
    return FLog;
}

bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is checked before any time check, so a condition that already holds returns
    // true even with a zero limit. After that it polls every 5 ms.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    ::bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    socklen_t size = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &size);
    ::close(fd);
    return ntohs(a.sin_port);
}

TSavedLabel::TSavedLabel(const QString &path)
{
    // The table gets its fields and is opened before the document is attached to it and loads the
    // file.
    DefineRecordFields(Table);
    Table.Open();
    Doc.SetTable(&Table);
    Doc.LoadFromFile(path);
}

void EditLabel(const QString &path, const std::function<void(TLabelPrint &doc, TRecordTable &table)> &edit)
{
    TSavedLabel label(path);
    edit(label.Doc, label.Table);
    // The edited document overwrites the same file.
    label.Doc.SaveToFile(path);
}

QString SavedSN(const QString &path, const QString &name)
{
    TSavedLabel back(path);
    const TLabelSN *sn = back.Doc.FindSN(name);
    // "(none)" when the file has no serial number of that name.
    return sn ? sn->ValueCur : QStringLiteral("(none)");
}

QString SavedPara(const QString &path, const QString &name)
{
    TSavedLabel back(path);
    return back.Doc.GetParaValue(name);
}

} // namespace srvtest
