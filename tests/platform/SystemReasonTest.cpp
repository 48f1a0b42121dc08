// Why the system refused, in texts of our own: the file system's state names the reason a user
// can act on (a missing file or folder, a folder where a file was meant, a path through a
// file, no permission), a system error number its text or its name, and a file that could not
// be read reads so in our words, never in the system's English.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/RegularFile.h"
#include "platform/SystemReason.h"
#include "platform/SystemReasonTexts.h"
#include "tests/support/TestSupport.h"

namespace {

QString TextOf(QString TSystemReasonTexts::*field)
{
    return TSystemReasonTexts::Text(field);
}

} // namespace

TEST(SystemReason, TheFileSystemNamesWhyAFileCannotBeUsed)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("system-reason"));
    const QString file = dir + QStringLiteral("/notes.txt");
    brxtest::WriteAll(file, "notes");
    const bool root = ::geteuid() == 0;
    const QString locked = dir + QStringLiteral("/locked");
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString unreadable = dir + QStringLiteral("/secret.txt");
    brxtest::WriteAll(unreadable, "secret");
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    const struct {
        const char *id;
        QString path;
        TFileUse use;
        QFileDevice::FileError error;
        QString TSystemReasonTexts::*expected;
        bool needsPermissions; // a check the super-user passes anyway
    } cases[] = {
        {"a file that does not exist, read", dir + QStringLiteral("/gone.txt"), TFileUse::Read, QFileDevice::OpenError,
         &TSystemReasonTexts::sNoSuchFile, false},
        {"into a folder that does not exist", dir + QStringLiteral("/nowhere/out.txt"), TFileUse::Write,
         QFileDevice::OpenError, &TSystemReasonTexts::sNoSuchFile, false},
        {"a folder read as a file", dir, TFileUse::Read, QFileDevice::OpenError, &TSystemReasonTexts::sIsFolder, false},
        {"a folder written as a file", locked, TFileUse::Write, QFileDevice::OpenError, &TSystemReasonTexts::sIsFolder,
         false},
        {"a path through a file", file + QStringLiteral("/out.txt"), TFileUse::Write, QFileDevice::OpenError,
         &TSystemReasonTexts::sNotFolder, false},
        {"a file deleted that is not there", dir + QStringLiteral("/gone.txt"), TFileUse::Remove,
         QFileDevice::RemoveError, &TSystemReasonTexts::sNoSuchFile, false},
        {"a file that could be read, but its reading failed", file, TFileUse::Read, QFileDevice::ReadError,
         &TSystemReasonTexts::sDeviceError, false},
        {"nothing the file system shows", file, TFileUse::Read, QFileDevice::UnspecifiedError,
         &TSystemReasonTexts::sRefused, false},
        {"a file that may not be read", unreadable, TFileUse::Read, QFileDevice::OpenError,
         &TSystemReasonTexts::sNoPermission, true},
        {"into a folder that may not be written", locked + QStringLiteral("/out.txt"), TFileUse::Write,
         QFileDevice::OpenError, &TSystemReasonTexts::sNoPermission, true},
    };
    for (const auto &c : cases) {
        if (c.needsPermissions && root)
            continue;
        EXPECT_EQ(FileReason(c.path, c.use, c.error), TextOf(c.expected)) << c.id;
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(SystemReason, ASystemErrorNumberReadsAsOurText)
{
    const struct {
        int error;
        QString expected;
    } cases[] = {
        {ENOENT, TextOf(&TSystemReasonTexts::sNoSuchFile)},
        {EACCES, TextOf(&TSystemReasonTexts::sNoPermission)},
        {ENOSPC, TextOf(&TSystemReasonTexts::sDiskFull)},
        {EADDRINUSE, TextOf(&TSystemReasonTexts::sAddressInUse)},
        // No text of its own: our text with the error's name, the same in every language.
        {EXDEV, TextOf(&TSystemReasonTexts::sSystemError).arg(QStringLiteral("EXDEV"))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SystemReason(c.error), c.expected) << c.error;
}

// The reader every label, picture, PDF and text file goes through says why in our words.
TEST(SystemReason, AFileThatCannotBeReadSaysWhyInOurWords)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("system-reason-read"));
    const struct {
        const char *id;
        QString path;
        QString expected;
    } cases[] = {
        {"a file that does not exist", dir + QStringLiteral("/gone.qzd"), TextOf(&TSystemReasonTexts::sNoSuchFile)},
        {"a path through a folder that does not exist", dir + QStringLiteral("/nowhere/label.qzd"),
         TextOf(&TSystemReasonTexts::sNoSuchFile)},
    };
    for (const auto &c : cases) {
        const TFileBytes read = ReadRegularFile(c.path);
        EXPECT_FALSE(read.Read()) << c.id;
        EXPECT_EQ(read.Failure, c.expected) << c.id;
    }
}

// A program that could not be run: why, in our words.
TEST(SystemReason, AProgramThatDidNotDoItsWork)
{
    QProcess missing;
    missing.start(QStringLiteral("/nonexistent/brindomex-no-such-tool"), {});
    missing.waitForFinished(5000);
    EXPECT_EQ(ProgramReason(missing), TextOf(&TSystemReasonTexts::sProgramNotStarted));
    QProcess failing;
    failing.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
    ASSERT_TRUE(failing.waitForFinished(5000));
    EXPECT_EQ(ProgramReason(failing), TextOf(&TSystemReasonTexts::sProgramFailed).arg(3));
}
