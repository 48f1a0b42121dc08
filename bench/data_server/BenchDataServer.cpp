// The print server end to end on loopback: one-label print requests (load, print to an
// in-memory printer at 300 dpi, save) from 1, 4 and 16 clients at once, each on a
// connection of its own. Reported: requests per second and the 50th and 99th percentile
// of the time from connecting to the reply. Requests are serialised by the print lock, so
// more clients mostly show what waiting costs.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "data/server/PrintServer.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GSet.h"
#include "engine/items/LabelBar1D.h"
#include "platform/DataRoot.h"
#include "platform/print/RecordingPrintDevice.h"

namespace {

// Pages are drawn and then dropped with their device.
class TDiscardPrintSystem : public TPrintSystem {
public:
    // A single printer named "Rec" is offered, and it is also the default.
    QStringList PrinterNames() const override { return {QStringLiteral("Rec")}; }
    QString DefaultPrinterName() const override { return QStringLiteral("Rec"); }
    // Each open builds a new 300 dpi recording device with its own new job, owned by the returned
    // pointer.
    std::unique_ptr<TPrintDevice> Open(const QString &name) const override
    {
        TRecordingPrinter printer;
        printer.Name = name;
        printer.Dpi = 300;
        return std::make_unique<TRecordingPrintDevice>(printer, std::make_shared<TRecordedJob>());
    }
};

// One request per connection: it connects to loopback, sends the whole request and reads until the
// server closes. If the connect fails or the send is short, the reply stays empty. MSG_NOSIGNAL
// keeps a closed peer from raising SIGPIPE.
QByteArray Ask(int port, const QByteArray &request)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray reply;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0 &&
        ::send(fd, request.constData(), request.size(), MSG_NOSIGNAL) == request.size()) {
        char buffer[1024];
        ssize_t n;
        // The loop ends on 0, when the peer closes, or on -1, so a reply is complete only once the
        // server closes the connection.
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            reply.append(buffer, n);
    }
    ::close(fd);
    return reply;
}

struct TBenchServer {
    TBenchServer()
    {
        // The data root is pointed at the scratch directory before the settings file and the label
        // are created there.
        SetDataRoot(dir.path());
        settings = std::make_unique<TGSET>(dir.filePath(QStringLiteral("Setting.ini")));
        path = dir.filePath(QStringLiteral("bench.qzd"));
        TLabelPrint doc;
        auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN1"));
        sn->ValueLast = QStringLiteral("99999999");
        sn->SNLen = 8;
        doc.AddSN(std::move(sn));
        auto bar = std::make_unique<TLabelBar1D>(&doc);
        // The barcode's text refers to serial SN1, so every print request fills in the serial.
        bar->SetText(QStringLiteral("[#&SN1&#]"));
        bar->SetLeft(TFixed::FromInt(4));
        bar->SetTop(TFixed::FromInt(3));
        bar->SetRight(TFixed::FromInt(46));
        bar->SetBottom(TFixed::FromInt(20));
        doc.FItems.push_back(std::move(bar));
        doc.SaveToFile(path);
        TPrintServerOptions options;
        options.Printers = std::make_shared<TDiscardPrintSystem>();
        options.Settings = settings.get();
        server = std::make_unique<TPrintServer>(options);
        // The port is chosen by binding a throwaway socket to port 0 (a{} leaves both port and
        // address zero), reading back the port the kernel assigned and closing the socket.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
        socklen_t size = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &size);
        ::close(fd);
        server->Start(ntohs(a.sin_port));
        // The request names the saved label with one copy; it is built once and shared by every
        // client thread.
        request = QStringLiteral("{\"FILE_NAME\":\"%1\",\"PRINT_COUNT\":1}").arg(path).toUtf8();
    }
    QTemporaryDir dir;
    std::unique_ptr<TGSET> settings;
    QString path;
    std::unique_ptr<TPrintServer> server;
    QByteArray request;
};

TBenchServer &Server()
{
    // As a function-local static, the server is built on first use, after main has created the
    // QGuiApplication, and lives until exit.
    static TBenchServer server;
    return server;
}

void BM_OneLabelRequests(benchmark::State &state)
{
    TBenchServer &s = Server();
    const int clients = static_cast<int>(state.range(0));
    constexpr int kRequests = 480;
    std::vector<double> latencies;
    double seconds = 0;
    int failed = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> perClient(clients);
        // Each thread draws request numbers from next and runs one request for each number below
        // 480, so work goes to whichever client is free; with 16 clients that is about 30 each.
        // Each thread writes only its own perClient slot, so no lock is needed.
        std::atomic<int> next{0};
        std::atomic<int> bad{0};
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                while (next.fetch_add(1) < kRequests) {
                    const auto t0 = std::chrono::steady_clock::now();
                    // An empty reply from a failed connect also counts as bad, and its time is
                    // still recorded.
                    if (!Ask(s.server->Port(), s.request).startsWith("OK,"))
                        ++bad;
                    perClient[c].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                }
            });
        }
        for (auto &t : threads)
            t.join();
        // The wall time runs from before the first thread starts until all have joined.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        failed += bad;
        for (const auto &v : perClient)
            latencies.insert(latencies.end(), v.begin(), v.end());
    }
    std::sort(latencies.begin(), latencies.end());
    // Takes the element at floor(p × (n − 1)) of the sorted times: with 480 samples, p50 is index
    // 239 and p99 is index 474.
    auto percentile = [&](double p) { return latencies[static_cast<size_t>(p * (latencies.size() - 1))]; };
    // The rate counts every recorded request, failed ones included.
    state.counters["req_per_s"] = latencies.size() / seconds;
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["failed"] = failed;
}
// One iteration per client count runs the 480 requests once; real time is used because the work
// happens on other threads.
BENCHMARK(BM_OneLabelRequests)->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set before QGuiApplication is created, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
