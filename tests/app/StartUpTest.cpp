// The program as a user starts it: a fresh data root, a user locale from the environment.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

// Result of one run; exitCode stays -1 and output empty when the program did not end within sixty
// seconds, which fails any exit code check.
struct TRun {
    int exitCode = -1;
    QString output;
};

// Starts the built program with a copy of the system environment plus the data root and locale,
// and blocks until it exits.
TRun RunProgram(const QString &dataRoot, const QString &locale, const QStringList &arguments = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRINDOMEX_DATA_ROOT"), dataRoot);
    // The program runs its event loop; this makes it end right after start-up.
    env.insert(QStringLiteral("BRINDOMEX_QUIT_AFTER_START"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // All five locale variables get the same value, so a locale set where the tests run cannot
    // decide the language instead.
    for (const char *name : {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG", "LANGUAGE"})
        env.insert(QLatin1String(name), locale);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(BRX_PROGRAM), arguments);
    TRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    // Standard output and standard error are joined, output first, so a check finds a message on
    // either stream.
    run.output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return run;
}

// The exact bytes of Setting.ini after a first start: CRLF line ends, tab indents, and only the
// Language element depends on the argument.
QByteArray FirstStartSettings(const QByteArray &language)
{
    return "<?xml version=\"1.0\" "
           "encoding=\"UTF-8\"?>\r\n<Tolmire>\r\n\t<AutoRun>0</AutoRun>\r\n\t<SvrPort>10086</SvrPort>\r\n"
           "\t<Language>" +
           language +
           "</Language>\r\n\t<FirstRun>0</FirstRun>\r\n\t<HideRepeatCnt>0</HideRepeatCnt>\r\n"
           "\t<IsDefPrinter>1</IsDefPrinter>\r\n\t<PrinterName/>\r\n\t<PathItems/>\r\n</Tolmire>\r\n";
}

} // namespace

TEST(StartUp, FirstStartChoosesTheLanguageFromTheLocale)
{
    struct {
        const char *locale;
        QByteArray language;
        const char *languageId;
    } cases[] = {
        {"en_US.UTF-8", "ENGLISH", "id 1033"},
        {"zh_CN.UTF-8", "CHINESE", "id 2052"},
        {"zh_TW.UTF-8", "ENGLISH", "id 1033"},
        {"de_DE.UTF-8", "ENGLISH", "id 1033"},
    };
    // Only zh_CN among these locales expects CHINESE; zh_TW and de_DE expect the same English
    // choice as en_US.
    for (const auto &c : cases) {
        // Each locale gets its own fresh root, so every case is a first start and no settings from
        // an earlier case carry over.
        const QString root = brxtest::FreshDir(QStringLiteral("start-") + QLatin1String(c.locale));
        const TRun run = RunProgram(root, QLatin1String(c.locale));
        ASSERT_EQ(run.exitCode, 0) << c.locale << run.output.toStdString();
        EXPECT_EQ(brxtest::ReadAll(root + QStringLiteral("/Setting.ini")), FirstStartSettings(c.language)) << c.locale;
        EXPECT_TRUE(run.output.contains(QLatin1String(c.languageId))) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(root + QStringLiteral("/Setting.ini"))) << run.output.toStdString();
        EXPECT_EQ(QDir(root + QStringLiteral("/Log")).entryList(QDir::Files).size(), 1) << c.locale;
    }
}

TEST(StartUp, SecondStartKeepsTheChoice)
{
    const QString root = brxtest::FreshDir(QStringLiteral("start-twice"));
    ASSERT_EQ(RunProgram(root, QStringLiteral("zh_CN.UTF-8")).exitCode, 0);
    // The second start under another locale must leave the file exactly as the first start wrote
    // it.
    ASSERT_EQ(RunProgram(root, QStringLiteral("en_US.UTF-8")).exitCode, 0);
    EXPECT_EQ(brxtest::ReadAll(root + QStringLiteral("/Setting.ini")), FirstStartSettings("CHINESE"));
}

TEST(StartUp, UnwritableDataRootIsReported)
{
    // A folder under /proc cannot be created, so writing the settings must fail, with a nonzero
    // exit and a message naming the file.
    const TRun run = RunProgram(QStringLiteral("/proc/brindomex-cannot-be-here"), QStringLiteral("en_US.UTF-8"));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains(QStringLiteral("Setting.ini"))) << run.output.toStdString();
}

TEST(StartUp, QtOptionsAreNotPartOfTheLabelFileName)
{
    const QString root = brxtest::FreshDir(QStringLiteral("start-args"));
    // "-platform offscreen" is taken by Qt as its own options; the two remaining words are joined
    // with one space into a single label file name.
    const TRun run = RunProgram(
        root, QStringLiteral("en_US.UTF-8"),
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("my"), QStringLiteral("label.qzd")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("label file: my label.qzd\n"))) << run.output.toStdString();
}

TEST(StartUp, AMissingLabelFileIsReportedOnceTheMainWindowExists)
{
    const QString root = brxtest::FreshDir(QStringLiteral("start-missing"));
    const TRun run = RunProgram(root, QStringLiteral("en_US.UTF-8"),
                                {QStringLiteral("-platform"), QStringLiteral("offscreen"), root + QStringLiteral("/a"),
                                 QStringLiteral("b.qzd")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The joined name "a b.qzd" under the root is reported as missing, yet the program still ends
    // with exit code 0.
    EXPECT_TRUE(run.output.contains(QStringLiteral("File ") + root + QStringLiteral("/a b.qzd does not exist")))
        << run.output.toStdString();
    // The main window stands on a new document in the fresh "label_file" folder.
    EXPECT_TRUE(QDir(root + QStringLiteral("/label_file")).exists());
}
