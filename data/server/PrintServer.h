#pragma once
// The TCP print server without any window: a listening thread and one thread per
// connection. A connection collects one request (see TRequestFramer), has it handled
// (HandlePrintRequest) and sends the reply; after an "OK," or "NG," reply it is closed,
// after the format-error and empty-file-name replies it waits for the next request.
//
// Limits that keep a bad or stalled client from holding the server: a request larger than
// MaxRequestBytes, or one that stops arriving for SilenceLimit, closes its connection (an
// idle connection with nothing pending stays open); at most MaxConnections are served at
// once, further clients wait in the listen queue until one ends.
//
// Threads: Start, Stop and the setters belong to one controlling thread (the window's).
// Log lines come from connection threads; the log sink must hand them on (the window
// queues them to its own thread). The log file is written here, under the logger's lock.
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "data/server/PrintServerTexts.h"
#include "data/server/ServerSocket.h"

class TGSET;
class TPrintSystem;

struct TPrintServerOptions {
    std::chrono::milliseconds SilenceLimit{60000};
    qsizetype MaxRequestBytes = qsizetype(1) << 20;
    int MaxConnections = 64;
    // Where the labels go; null prints on the process's print system.
    std::shared_ptr<TPrintSystem> Printers;
    // The settings whose file is re-read for each request; null uses the program's.
    TGSET *Settings = nullptr;
};

class TPrintServer {
public:
    explicit TPrintServer(TPrintServerOptions options = {});
    ~TPrintServer();
    TPrintServer(const TPrintServer &) = delete;
    TPrintServer &operator=(const TPrintServer &) = delete;

    // Listens on every IPv4 address at `port`. A port below 1000 is refused with the
    // texts' sMsgPort1000, one above 65535 likewise; a port that cannot be bound raises the
    // system's message. A refused port changes nothing; starting while listening restarts
    // (and a restart on a port that cannot be bound leaves the server stopped).
    void Start(int port);
    // Stops listening, closes every connection and waits for their threads; a request
    // being printed finishes first.
    void Stop();
    bool Listening() const;
    int Port() const;

    void SetTexts(const TPrintServerTexts &texts);
    TPrintServerTexts Texts() const;
    // Receives every log line (the text alone), on the thread that produced it.
    void SetLogSink(std::function<void(const QString &)> sink);
    // Before Start: tests shorten the limits.
    TPrintServerOptions &Options() { return FOptions; }
    // Connections being served now.
    int ActiveConnections() const;

private:
    struct TConnection {
        int Fd = -1; // guarded by FMutex; -1 once closed
        bool Done = false;
        std::thread Thread;
    };

    void ListenLoop();
    void Serve(const std::shared_ptr<TConnection> &connection);
    void ServeRequests(int fd, const QString &peer);
    void Log(const QString &text) const;
    void ReapFinished(); // FMutex held
    int ActiveLocked() const;

    TPrintServerOptions FOptions;
    mutable std::mutex FMutex;
    std::condition_variable FSlotFree;
    std::list<std::shared_ptr<TConnection>> FConnections; // guarded by FMutex
    bool FStopping = false;                               // guarded by FMutex
    bool FListening = false;                              // guarded by FMutex
    int FPort = 0;                                        // guarded by FMutex
    TPrintServerTexts FTexts;                             // guarded by FMutex
    std::function<void(const QString &)> FLogSink;        // guarded by FMutex
    TSocket FListen;
    TSocket FWakeRead, FWakeWrite;
    std::thread FListener;
};
