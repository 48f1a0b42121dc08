#include "designer/main/DesktopOpener.h"

#include <QFile>
#include <QObject>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char **environ;

namespace {

// Lives on the main thread as a child of the caller's context until the program has ended
// or the grace time is over; the waiting thread reaches it only through TWatchLink, under
// its lock, so it never posts to a watch that is gone.
class TOpenWatch;

struct TWatchLink {
    std::mutex Lock;
    TOpenWatch *Watch = nullptr;
};

class TOpenWatch : public QObject {
public:
    TOpenWatch(QObject *context, std::shared_ptr<TWatchLink> link, TDesktopOpener::TFailed failed,
               std::chrono::milliseconds grace)
        : QObject(context), FLink(std::move(link)), FFailed(std::move(failed))
    {
        FLink->Watch = this;
        QTimer::singleShot(grace, this, [this] { deleteLater(); });
    }
    ~TOpenWatch() override
    {
        const std::lock_guard<std::mutex> guard(FLink->Lock);
        FLink->Watch = nullptr;
    }
    // On the main thread: the program ended within the grace time.
    void Ended(bool succeeded)
    {
        TDesktopOpener::TFailed failed = std::exchange(FFailed, {});
        deleteLater();
        if (!succeeded && failed)
            failed();
    }

private:
    std::shared_ptr<TWatchLink> FLink;
    TDesktopOpener::TFailed FFailed;
};

TDesktopOpener *&Installed()
{
    static TProcessOpener systemOpener;
    static TDesktopOpener *installed = &systemOpener;
    return installed;
}

} // namespace

TProcessOpener::TProcessOpener(QString program, std::chrono::milliseconds grace)
    : FProgram(std::move(program)), FGrace(grace)
{
}

bool TProcessOpener::OpenUrl(const QUrl &url, QObject *context, TFailed failed)
{
    const QString path = QStandardPaths::findExecutable(FProgram);
    if (path.isEmpty())
        return false;
    const QByteArray program = QFile::encodeName(path);
    const QByteArray argument = url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : url.toEncoded();
    char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(argument.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, argv, environ) != 0)
        return false;

    auto link = std::make_shared<TWatchLink>();
    new TOpenWatch(context, link, std::move(failed), FGrace);
    // The thread outlives the watch when a viewer stays open: it only reaps the program.
    std::thread([pid, link] {
        int status = 0;
        pid_t ended = 0;
        do
            ended = ::waitpid(pid, &status, 0);
        while (ended < 0 && errno == EINTR);
        // A status nobody could read (the child reaped elsewhere) is no evidence of failure.
        const bool succeeded = ended != pid || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::lock_guard<std::mutex> guard(link->Lock);
        if (TOpenWatch *watch = link->Watch)
            QMetaObject::invokeMethod(
                watch, [watch, succeeded] { watch->Ended(succeeded); }, Qt::QueuedConnection);
    }).detach();
    return true;
}

TDesktopOpener &DesktopOpener()
{
    return *Installed();
}

TScopedDesktopOpener::TScopedDesktopOpener(TDesktopOpener &opener) : FPrevious(std::exchange(Installed(), &opener))
{
}

TScopedDesktopOpener::~TScopedDesktopOpener()
{
    Installed() = FPrevious;
}
