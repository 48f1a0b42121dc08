/*
 * Thin wrappers over the POSIX socket calls the server uses. TSocket owns one descriptor and
 * closes it on destruction or move-assignment. ListenOnAllIPv4 either returns a listening socket
 * or raises. BoundPort, ProbeLocalPort, SendAll and PeerAddress report failure by a plain value
 * (0, false or empty text) instead of raising.
 */
#include "data/server/ServerSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/AppError.h"
#include "platform/SystemReason.h"

TSocket &TSocket::operator=(TSocket &&other) noexcept
{
    // Without this test a self-move would close the descriptor and then take -1 back from itself.
    if (this != &other) {
        Close();
        FFd = other.Release();
    }
    return *this;
}

// Hands the descriptor to the caller, who from then on owns its closing; this handle is left
// invalid.
int TSocket::Release()
{
    const int fd = FFd;
    FFd = -1;
    return fd;
}

void TSocket::Close()
{
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

namespace {

sockaddr_in IPv4Address(in_addr_t address, int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port is cut to 16 bits here, so a value above 65535 would wrap; ProbeLocalPort checks
    // the range before calling.
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(address);
    return a;
}

} // namespace

TSocket ListenOnAllIPv4(int port, const QString &failure)
{
    // Why, taken before anything else can change errno.
    const auto refuse = [&failure, port](int error) { throw EAppError(failure.arg(port).arg(SystemReason(error))); };
    // SOCK_CLOEXEC keeps the descriptor from being inherited by programs started through exec.
    TSocket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!s.Valid())
        refuse(errno);
    // A restart right after a stop must not wait for old connections to time out.
    const int on = 1;
    ::setsockopt(s.Fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = IPv4Address(INADDR_ANY, port);
    // On a bind or listen failure the exception leaves this scope, and the handle s still closes
    // the socket.
    if (::bind(s.Fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(s.Fd(), SOMAXCONN) != 0)
        refuse(errno);
    return s;
}

int BoundPort(int fd)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // Returns 0 when the name cannot be read.
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool ProbeLocalPort(int port, int timeoutMs)
{
    if (port <= 0 || port > 65535)
        return false;
    // Non-blocking, so the wait for connect is bounded by timeoutMs through poll rather than by
    // the system's own connect timeout.
    TSocket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!s.Valid())
        return false;
    const sockaddr_in address = IPv4Address(INADDR_LOOPBACK, port);
    if (::connect(s.Fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return true;
    // EINPROGRESS means the attempt is under way; any other error, such as a refusal, is an
    // immediate false.
    if (errno != EINPROGRESS)
        return false;
    pollfd p{s.Fd(), POLLOUT, 0};
    // A timeout (0) or an error (-1, an interrupt included) both count as nothing accepting.
    if (::poll(&p, 1, timeoutMs) != 1)
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    // A socket also becomes writable when the attempt fails; SO_ERROR tells a finished connection
    // from a refused one.
    return ::getsockopt(s.Fd(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool SendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, so the loop continues from the first unsent byte.
        const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        // An interrupted send is retried. A return of 0 or any other error ends with false.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

QString PeerAddress(int fd)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // A peer that is not IPv4 gives empty text.
    if (::getpeername(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0 || address.sin_family != AF_INET)
        return QString();
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return QString::fromLatin1(text);
}
