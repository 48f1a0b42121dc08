#pragma once
// The few POSIX socket calls the print server needs, with the descriptor owned by a small
// handle. Blocking sockets on threads of their own: each connection thread waits in poll
// with the time limit it needs, and another thread wakes it by shutting the socket down.
#include <QByteArray>
#include <QString>

class TSocket {
public:
    TSocket() = default;
    explicit TSocket(int fd) : FFd(fd) {}
    ~TSocket() { Close(); }
    TSocket(TSocket &&other) noexcept : FFd(other.Release()) {}
    TSocket &operator=(TSocket &&other) noexcept;
    TSocket(const TSocket &) = delete;
    TSocket &operator=(const TSocket &) = delete;

    int Fd() const { return FFd; }
    bool Valid() const { return FFd >= 0; }
    int Release();
    void Close();

private:
    int FFd = -1;
};

// A socket listening on every local IPv4 address at `port`. Raises EAppError with `failure`
// filled with the port and the system's message when the port cannot be bound.
TSocket ListenOnAllIPv4(int port, const QString &failure);
// The port a listening socket is bound to.
int BoundPort(int fd);
// Whether anything accepts a connection on 127.0.0.1 at `port` within `timeoutMs`.
bool ProbeLocalPort(int port, int timeoutMs);
// Sends every byte (no SIGPIPE when the peer has gone); false when the peer has gone.
bool SendAll(int fd, const QByteArray &bytes);
// The peer's IP address as text ("127.0.0.1").
QString PeerAddress(int fd);
