/*
 * Tests file association on a freedesktop desktop. MimeAppsWithDefault edits the text of
 * mimeapps.list, adding or dropping this program's entry under [Default Applications] and leaving
 * every other line as it was. LinkLabelFiles and UnlinkLabelFiles register and unregister the
 * label MIME type, the desktop entry and the default inside fresh XDG folders, checked against
 * what xdg-mime answers. Both calls are made twice to show that repeating them is harmless.
 */
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "platform/AppError.h"
#include "platform/FileAssociation.h"
#include "tests/support/TestSupport.h"

namespace {

// One text-in, text-out case: the file's content before, whether our default is set or removed,
// and the content expected after.
struct TMimeAppsCase {
    const char *id;
    const char *before;
    bool set;
    const char *after;
};

TEST(FileAssociation, MimeAppsKeepsEveryOtherLine)
{
    // clang-format off
    const TMimeAppsCase cases[] = {
        {"no file yet", "", true,
         "[Default Applications]\napplication/x-brindomex-label=brindomex-label.desktop;\n"},
        {"other groups and defaults stay",
         "[Added Associations]\ntext/plain=gedit.desktop;\n[Default Applications]\ntext/html=firefox.desktop;\n", true,
         "[Added Associations]\ntext/plain=gedit.desktop;\n[Default Applications]\ntext/html=firefox.desktop;\n"
         "application/x-brindomex-label=brindomex-label.desktop;\n"},
        {"the entry goes into its group, not the one after it",
         "[Default Applications]\ntext/html=firefox.desktop;\n[Removed Associations]\nimage/png=gimp.desktop;\n", true,
         "[Default Applications]\ntext/html=firefox.desktop;\napplication/x-brindomex-label=brindomex-label.desktop;\n"
         "[Removed Associations]\nimage/png=gimp.desktop;\n"},
        {"another program's default for our type is replaced",
         "[Default Applications]\napplication/x-brindomex-label=other.desktop;\n", true,
         "[Default Applications]\napplication/x-brindomex-label=brindomex-label.desktop;\n"},
        {"associating twice leaves one line",
         "[Default Applications]\napplication/x-brindomex-label=brindomex-label.desktop;\n", true,
         "[Default Applications]\napplication/x-brindomex-label=brindomex-label.desktop;\n"},
        {"removing takes our line only",
         "[Default Applications]\ntext/html=firefox.desktop;\napplication/x-brindomex-label=brindomex-label.desktop;\n", false,
         "[Default Applications]\ntext/html=firefox.desktop;\n"},
        {"removing leaves another program's default",
         "[Default Applications]\napplication/x-brindomex-label=other.desktop;\n", false,
         "[Default Applications]\napplication/x-brindomex-label=other.desktop;\n"},
        {"removing ours from a list keeps the rest",
         "[Default Applications]\napplication/x-brindomex-label=brindomex-label.desktop;other.desktop;\n", false,
         "[Default Applications]\napplication/x-brindomex-label=other.desktop;\n"},
        {"the same key in another group is not ours",
         "[Added Associations]\napplication/x-brindomex-label=brindomex-label.desktop;\n", false,
         "[Added Associations]\napplication/x-brindomex-label=brindomex-label.desktop;\n"},
        {"removing when nothing is registered", "", false, ""},
    };
    // clang-format on
    for (const TMimeAppsCase &c : cases) {
        // Names the failing case in the output, since the expected texts alone are hard to tell
        // apart.
        SCOPED_TRACE(c.id);
        // With set false only our desktop id is taken out of the key in [Default Applications]; a
        // key left with no ids loses its whole line, and one listing other ids keeps them.
        EXPECT_EQ(
            MimeAppsWithDefault(QString::fromUtf8(c.before), kLabelMimeType, kLabelDesktopId, c.set).toStdString(),
            c.after);
    }
}

// Points the XDG folders at fresh temporary ones for the length of a test.
class XdgHomes : public ::testing::Test {
protected:
    // Each test gets its own empty data and config homes, so what it registers cannot meet
    // anything left by an earlier run.
    void SetUp() override
    {
        data = brxtest::FreshDir(QStringLiteral("xdg-data"));
        config = brxtest::FreshDir(QStringLiteral("xdg-config"));
        qputenv("XDG_DATA_HOME", data.toUtf8());
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
    }
    void TearDown() override
    {
        Restore("XDG_DATA_HOME", savedData);
        Restore("XDG_CONFIG_HOME", savedConfig);
    }
    // A variable that was unset before, which qgetenv returns as a null QByteArray, is unset again
    // rather than set to an empty string.
    static void Restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    // What the desktop's own tool answers.
    QString XdgMime(const QStringList &arguments) const
    {
        // The child process inherits this process's environment, so xdg-mime looks in the folders
        // that SetUp chose.
        QProcess process;
        process.start(QStringLiteral("xdg-mime"), arguments);
        // Thirty seconds at most; a hang fails the test, and whatever output was read is still
        // returned.
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // Captured when the fixture is constructed, before SetUp changes the variables.
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    QString data;
    QString config;
};

TEST_F(XdgHomes, TheDesktopOpensLabelFilesWithTheProgram)
{
    LinkLabelFiles(QStringLiteral("/opt/label tools/brindomex"));
    // A second link must neither fail nor add anything twice; the mimeapps.list check below counts
    // exactly one line for the type.
    LinkLabelFiles(QStringLiteral("/opt/label tools/brindomex"));

    EXPECT_EQ(XdgMime({QStringLiteral("query"), QStringLiteral("default"), kLabelMimeType}), kLabelDesktopId);
    // The desktop's MIME cache, as update-mime-database built it from our package.
    EXPECT_TRUE(
        brxtest::ReadAll(data + QStringLiteral("/mime/globs2")).contains("application/x-brindomex-label:*.qzd"));
    const QByteArray entry = brxtest::ReadAll(data + QStringLiteral("/applications/") + kLabelDesktopId);
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/label tools/brindomex\" %f\n")) << entry.toStdString();
    EXPECT_EQ(brxtest::ReadAll(config + QStringLiteral("/mimeapps.list")).count("application/x-brindomex-label"), 1);

    UnlinkLabelFiles();
    EXPECT_EQ(XdgMime({QStringLiteral("query"), QStringLiteral("default"), kLabelMimeType}), QString());
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/applications/") + kLabelDesktopId));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/mime/packages/brindomex-label.xml")));
    UnlinkLabelFiles(); // nothing registered: still fine
}

TEST_F(XdgHomes, AFolderThatCannotBeWrittenIsReported)
{
    // Changed after SetUp, so TearDown still restores the saved value; no folder can be created
    // under /proc, so registration must raise EAppError.
    qputenv("XDG_DATA_HOME", "/proc/brindomex-not-writable");
    EXPECT_THROW(LinkLabelFiles(QStringLiteral("/opt/brindomex")), EAppError);
}

} // namespace
