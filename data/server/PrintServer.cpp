/*
 * A TCP print server. Start checks the port, binds a listening socket, opens a wake pipe and
 * starts a listener thread. The listener accepts clients while fewer than MaxConnections are
 * active and gives each one a thread. That thread frames requests and passes each to
 * HandlePrintRequest. FMutex guards the connection list, the flags, port, texts and log sink, and
 * FSlotFree wakes the listener when a slot frees or the server stops. Stop shuts down the client
 * sockets, writes to the pipe, and joins the listener and then every connection thread before
 * closing the descriptors.
 */
#include "data/server/PrintServer.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "data/server/PrintJob.h"
#include "data/server/RequestFraming.h"
#include "engine/foundation/GSet.h"
#include "engine/foundation/Log.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/SystemReason.h"

TPrintServer::TPrintServer(TPrintServerOptions options) : FOptions(std::move(options))
{
}

TPrintServer::~TPrintServer()
{
    Stop();
}

void TPrintServer::Start(int port)
{
    const TPrintServerTexts texts = Texts();
    // Ports below 1000 and above 65535 are refused before anything is opened.
    if (port < 1000)
        throw EAppError(texts.sMsgPort1000);
    if (port > 65535)
        throw EAppError(texts.sMsgPortOver);
    // A running server is fully stopped before a new socket is bound.
    Stop();
    TSocket listening = ListenOnAllIPv4(port, texts.sMsgCannotListen);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        const int error = errno;
        throw EAppError(TAppTexts::Current().sMsgUnexpected.arg(QStringLiteral("pipe: ") + SystemReason(error)));
    }
    FWakeRead = TSocket(pipeEnds[0]);
    FWakeWrite = TSocket(pipeEnds[1]);
    FListen = std::move(listening);
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FStopping = false;
        FListening = true;
        // The port is read back from the bound socket.
        FPort = BoundPort(FListen.Fd());
    }
    FListener = std::thread(&TPrintServer::ListenLoop, this);
}

void TPrintServer::Stop()
{
    {
        std::lock_guard<std::mutex> lock(FMutex);
        // A server that is not listening returns at once, so Stop may be called again and from the
        // destructor.
        if (!FListening)
            return;
        FStopping = true;
        // Wakes every connection thread that waits for bytes.
        for (const auto &c : FConnections) {
            // A descriptor of -1 belongs to a connection whose Serve has already closed it.
            if (c->Fd >= 0)
                ::shutdown(c->Fd, SHUT_RDWR);
        }
    }
    // Wakes a listener waiting for a free slot. Its predicate now sees FStopping.
    FSlotFree.notify_all();
    const char wake = 1;
    // One byte on the pipe wakes the listener's poll. The write is retried only on EINTR.
    while (::write(FWakeWrite.Fd(), &wake, 1) < 0 && errno == EINTR) {
    }
    // The listener is joined before the swap, so no connection can be added after it.
    FListener.join();

    std::list<std::shared_ptr<TConnection>> connections;
    {
        std::lock_guard<std::mutex> lock(FMutex);
        // The threads are joined outside the lock, because each Serve takes FMutex before it
        // finishes.
        connections.swap(FConnections);
    }
    for (const auto &c : connections)
        c->Thread.join();

    FListen.Close();
    FWakeRead.Close();
    FWakeWrite.Close();
    std::lock_guard<std::mutex> lock(FMutex);
    FListening = false;
    FStopping = false;
    FPort = 0;
}

bool TPrintServer::Listening() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    return FListening;
}

int TPrintServer::Port() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    return FPort;
}

void TPrintServer::SetTexts(const TPrintServerTexts &texts)
{
    std::lock_guard<std::mutex> lock(FMutex);
    FTexts = texts;
}

TPrintServerTexts TPrintServer::Texts() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    return FTexts;
}

void TPrintServer::SetLogSink(std::function<void(const QString &)> sink)
{
    std::lock_guard<std::mutex> lock(FMutex);
    FLogSink = std::move(sink);
}

int TPrintServer::ActiveConnections() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    return ActiveLocked();
}

// The caller must hold FMutex.
int TPrintServer::ActiveLocked() const
{
    int active = 0;
    for (const auto &c : FConnections)
        active += c->Done ? 0 : 1;
    return active;
}

void TPrintServer::ReapFinished()
{
    for (auto it = FConnections.begin(); it != FConnections.end();) {
        // Serve sets Done as its last locked step and afterwards only notifies and returns.
        if ((*it)->Done) {
            // A finished thread only returns from here on, so joining it is immediate.
            (*it)->Thread.join();
            it = FConnections.erase(it);
        } else {
            ++it;
        }
    }
}

void TPrintServer::Log(const QString &text) const
{
    if (gLog)
        gLog->WriteString(text);
    // The sink is copied under the lock and called outside it, so the lock is not held while the
    // sink runs.
    std::function<void(const QString &)> sink;
    {
        std::lock_guard<std::mutex> lock(FMutex);
        sink = FLogSink;
    }
    if (sink)
        sink(text);
}

namespace {

// Reads away whatever has already arrived, without waiting.
void DrainInput(int fd)
{
    char scratch[4096];
    // MSG_DONTWAIT stops the loop once nothing is left, at end of stream or on an error.
    while (::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
    }
}

} // namespace

void TPrintServer::ListenLoop()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(FMutex);
            ReapFinished();
            // With every slot taken, further clients wait in the listen queue.
            FSlotFree.wait(lock, [this] { return FStopping || ActiveLocked() < FOptions.MaxConnections; });
            if (FStopping)
                return;
        }
        pollfd fds[2] = {{FListen.Fd(), POLLIN, 0}, {FWakeRead.Fd(), POLLIN, 0}};
        // There is no timeout: only a client or the wake pipe ends the wait.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        const int fd = ::accept4(FListen.Fd(), nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors or a client that gave up: try again a moment later.
            if (errno != EINTR && errno != ECONNABORTED && errno != EAGAIN)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        std::lock_guard<std::mutex> lock(FMutex);
        // Checked again under the lock, so no connection is added that Stop's shutdown pass has
        // missed.
        if (FStopping) {
            ::close(fd);
            return;
        }
        auto connection = std::make_shared<TConnection>();
        connection->Fd = fd;
        FConnections.push_back(connection);
        // The thread starts under the lock, and Serve reads `Fd` under the same lock, so it waits
        // until the connection is listed and `Thread` is assigned.
        connection->Thread = std::thread(&TPrintServer::Serve, this, connection);
    }
}

void TPrintServer::Serve(const std::shared_ptr<TConnection> &connection)
{
    int fd;
    {
        std::lock_guard<std::mutex> lock(FMutex);
        fd = connection->Fd;
    }
    const QString peer = PeerAddress(fd);
    TPrintServerTexts texts = Texts();
    Log(texts.sMsgClient + peer + texts.sMsgConnected);
    ServeRequests(fd, peer);
    // Read again, since SetTexts may have run while the connection was open.
    texts = Texts();
    Log(texts.sMsgClient + peer + texts.sMsgDisConnected);
    // Our side ends first; what the client still sent is read away, so the close does not
    // reset the connection before the client has read the reply.
    ::shutdown(fd, SHUT_WR);
    DrainInput(fd);
    {
        std::lock_guard<std::mutex> lock(FMutex);
        ::close(fd);
        connection->Fd = -1;
        connection->Done = true;
    }
    // Wakes the listener, which may have been waiting for this slot.
    FSlotFree.notify_all();
}

void TPrintServer::ServeRequests(int fd, const QString &peer)
{
    using TClock = std::chrono::steady_clock;
    TRequestFramer framer;
    TClock::time_point lastBytes = TClock::now();
    char buffer[64 * 1024];
    for (;;) {
        int timeout = -1; // nothing pending: wait as long as the client likes
        if (!framer.Empty()) {
            // Silence is timed only while a request is partly in. For example, with a 5000 ms
            // limit and 3200 ms since the last bytes, poll waits 1800 ms.
            const auto left = FOptions.SilenceLimit -
                              std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - lastBytes);
            if (left.count() <= 0)
                return;
            timeout = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero means the wait ran out.
        if (ready <= 0)
            return; // silent too long, or the socket failed
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Stop's shutdown makes recv return 0 here.
        if (n <= 0)
            return; // the client closed, or the server is stopping
        lastBytes = TClock::now();
        // An oversized request ends the connection without a reply.
        if (framer.Size() + n > FOptions.MaxRequestBytes)
            return;
        // A false return goes back to reading, while true passes the framer's bytes to the
        // handler.
        if (!framer.Append(buffer, n))
            continue;

        TPrintJobContext context;
        context.Texts = Texts();
        context.Printers = FOptions.Printers;
        // The options' settings come first, else the global ones, and they are read afresh for
        // each request.
        TGSET *settings = FOptions.Settings ? FOptions.Settings : gSet;
        if (settings)
            context.ReadSettings = [settings] { return settings->ReadSnapshot(); };
        context.Log = [this](const QString &line) { Log(line); };
        const TPrintReply reply = HandlePrintRequest(framer.Bytes(), peer, context);
        framer.Clear();
        // A reply that keeps the connection open lets the client send another request on it.
        if (!SendAll(fd, reply.Bytes) || reply.Close)
            return;
    }
}
