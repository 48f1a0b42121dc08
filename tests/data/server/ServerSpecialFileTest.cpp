// A FILE_NAME that names something other than a file, from a real TCP client: a FIFO (whose
// open would wait for a writer for ever) or a folder. The server answers NG at once, and the
// next request, here a label that prints, is served: the print lock was not left held.
#include <QDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AppTexts.h"
#include "tests/data/server/ServerTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace srvtest;
using namespace std::chrono_literals;

namespace {

// Lets a reader that waits in the FIFO's open go on (it then reads an empty file), so the
// server can stop even where it waited.
void ReleaseFifoReader(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

TEST(ServerSpecialFile, NameOfAPipeOrFolderIsAnsweredNgAndTheServerGoesOn)
{
    TServerHarness server(brxtest::FreshDir(QStringLiteral("server-special-file")));
    const QString fifo = server.File(QStringLiteral("pipe.qzd"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = server.File(QStringLiteral("folder.qzd"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString label = server.File(QStringLiteral("label.qzd"));
    WriteLabel(label);
    const QString notAFile = TAppTexts::Text(&TAppTexts::sMsgNotRegularFile);

    const struct {
        const char *id;
        QString path;
    } cases[] = {
        {"a FIFO nobody writes to", fifo},
        {"a folder", folder},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TClient client(server.Port());
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(client.Send(QStringLiteral("{\"FILE_NAME\":\"%1\"}").arg(c.path).toUtf8()));
        const QString reply = QString::fromUtf8(client.ReadToClose(5s));
        ReleaseFifoReader(fifo);
        EXPECT_TRUE(reply.startsWith(QStringLiteral("NG,")) && reply.contains(c.path) && reply.contains(notAFile))
            << reply.toStdString();

        const int jobs = server.Printers()->Jobs();
        EXPECT_TRUE(server.Ask(QStringLiteral("{\"FILE_NAME\":\"%1\"}").arg(label).toUtf8()).startsWith("OK,"));
        EXPECT_TRUE(WaitUntil([&] { return server.Printers()->Jobs() == jobs + 1; }));
    }
}
