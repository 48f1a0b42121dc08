/*
 * Checks the settings file. It covers what first start writes under a given user locale and how
 * each element is read and rewritten. A foreign root, malformed XML or bytes that are not UTF-8
 * are replaced by defaults, with the old bytes kept in a .bak file. A file the program wrote
 * round-trips byte for byte, snapshots read on another thread are never torn, and the print lock
 * belongs to the thread that took it. TSettingsCase gives each test its own folder and locale.
 */
#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "engine/foundation/GSet.h"
#include "platform/UserLocale.h"
#include "tests/support/TestSupport.h"

namespace {

// The exact bytes the program writes: tab indents, CRLF line ends and this element order, with
// only Language and PathItems varying between tests.
QByteArray SettingsFile(const QByteArray &language, const QByteArray &pathItems = "\t<PathItems/>\r\n")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<Tolmire>\r\n"
           "\t<AutoRun>0</AutoRun>\r\n"
           "\t<SvrPort>10086</SvrPort>\r\n"
           "\t<Language>" +
           language +
           "</Language>\r\n"
           "\t<FirstRun>0</FirstRun>\r\n"
           "\t<HideRepeatCnt>0</HideRepeatCnt>\r\n"
           "\t<IsDefPrinter>1</IsDefPrinter>\r\n"
           "\t<PrinterName/>\r\n" +
           pathItems + "</Tolmire>\r\n";
}

// A settings file in a fresh folder, optionally with content, under a chosen user locale.
struct TSettingsCase {
    explicit TSettingsCase(const QString &name,
                           const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : path(brxtest::FreshDir(name) + QStringLiteral("/Setting.ini"))
    {
        // The locale is set before TGSET is built, because first start picks the language from it;
        // the destructor restores English US for the next test.
        SetUserLocale(locale);
    }
    ~TSettingsCase() { SetUserLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void Write(const QByteArray &bytes) const { brxtest::WriteAll(path, bytes); }
    QByteArray Read() const { return brxtest::ReadAll(path); }
    QString path;
};

} // namespace

TEST(Settings, FirstStartWritesTheDefaultsInOrder)
{
    {
        TSettingsCase boston(QStringLiteral("set-en"));
        TGSET set(boston.path);
        EXPECT_EQ(set.Language, QStringLiteral("ENGLISH"));
        EXPECT_EQ(boston.Read(), SettingsFile("ENGLISH"));
    }
    {
        TSettingsCase shanghai(QStringLiteral("set-zh"), QLocale(QLocale::Chinese, QLocale::China));
        TGSET set(shanghai.path);
        EXPECT_EQ(set.Language, QStringLiteral("CHINESE"));
        EXPECT_EQ(shanghai.Read(), SettingsFile("CHINESE"));
    }
}

TEST(Settings, ReadingRulesOfEachElement)
{
    TSettingsCase c(QStringLiteral("set-rules"));
    c.Write("<Tolmire><AutoRun>1</AutoRun><SvrPort>word</SvrPort><Language>KOREAN</Language><FirstRun>1</FirstRun>"
            "<HideRepeatCnt>True</HideRepeatCnt><IsDefPrinter>true</IsDefPrinter><PrinterName>Zebra</PrinterName>"
            "<Unknown>gone</Unknown><!-- a comment --><PathItems><Entry><Name>a</Name><Path>/x/a.qzd</Path></Entry>"
            "<TPathItem><Name>b</Name></TPathItem></PathItems></Tolmire>");
    TGSET set(c.path);
    EXPECT_EQ(set.AutoRun, QStringLiteral("1"));
    EXPECT_EQ(set.SvrPort, 10086);
    // Bad values fall back to defaults: SvrPort word gives 10086. FirstRun 1 makes the language
    // come from the locale again, English here, and FirstRun is then stored as 0.
    EXPECT_EQ(set.Language, QStringLiteral("ENGLISH")); // FirstRun 1 chooses from the locale again
    EXPECT_EQ(set.FirstRun, 0);
    EXPECT_TRUE(set.HideRepeatCnt);
    // The word true reads as set for HideRepeatCnt but not for IsDefPrinter, which is then written
    // back as 0.
    EXPECT_FALSE(set.IsDefPrinter);
    EXPECT_EQ(set.PrinterName, QStringLiteral("Zebra"));
    ASSERT_EQ(set.PathItems.size(), 2);
    // Path entries are read under any element name, Entry here, and a missing Path reads as empty;
    // the rewrite names each one TPathItem and writes an empty Path as <Path/>.
    EXPECT_EQ(set.PathItems[0], TPathItem(QStringLiteral("a"), QStringLiteral("/x/a.qzd")));
    EXPECT_EQ(set.PathItems[1], TPathItem(QStringLiteral("b"), QString()));
    const QByteArray written = c.Read();
    EXPECT_FALSE(written.contains("Unknown"));
    EXPECT_FALSE(written.contains("comment"));
    // Unknown elements and comments are dropped on rewrite, and a set HideRepeatCnt is written
    // back as -1.
    EXPECT_TRUE(written.contains("\t<HideRepeatCnt>-1</HideRepeatCnt>\r\n"));
    EXPECT_TRUE(written.contains("\t<SvrPort>10086</SvrPort>\r\n"));
    EXPECT_TRUE(written.contains("\t<IsDefPrinter>0</IsDefPrinter>\r\n"));
    EXPECT_TRUE(
        written.contains("\t<PathItems>\r\n\t\t<TPathItem>\r\n\t\t\t<Name>a</Name>\r\n\t\t\t<Path>/x/a.qzd</Path>\r\n"
                         "\t\t</TPathItem>\r\n\t\t<TPathItem>\r\n\t\t\t<Name>b</Name>\r\n\t\t\t<Path/>\r\n"
                         "\t\t</TPathItem>\r\n\t</PathItems>\r\n"));
}

TEST(Settings, HideRepeatCntForms)
{
    struct {
        const char *text;
        bool value;
    } cases[] = {{"1", true},      {"-1", true},     {"True", true},   {"TRUE", true}, {"0", false},
                 {"false", false}, {"FaLsE", false}, {"maybe", false}, {"", false}};
    // 1, -1 and true in any case read as set; anything else, the empty text included, reads as not
    // set.
    for (const auto &k : cases) {
        TSettingsCase c(QStringLiteral("set-hide"));
        c.Write(QByteArray("<Tolmire><FirstRun>0</FirstRun><HideRepeatCnt>") + k.text + "</HideRepeatCnt></Tolmire>");
        TGSET set(c.path); // a bad flag no longer stops the program
        EXPECT_EQ(set.HideRepeatCnt, k.value) << k.text;
    }
}

TEST(Settings, ForeignRootGivesDefaultsAndKeepsABackup)
{
    TSettingsCase c(QStringLiteral("set-foreign"));
    // The root name must match in case, so tolmire is foreign: none of its values survive, the
    // file is rewritten with defaults, and the original bytes go to Setting.ini.bak.
    const QByteArray foreign =
        "<tolmire><Language>KOREAN</Language><FirstRun>0</FirstRun><SvrPort>2000</SvrPort></tolmire>";
    c.Write(foreign);
    TGSET set(c.path);
    EXPECT_EQ(set.SvrPort, 10086);
    EXPECT_EQ(c.Read(), SettingsFile("ENGLISH"));
    EXPECT_EQ(brxtest::ReadAll(c.path + QStringLiteral(".bak")), foreign);
}

TEST(Settings, MalformedFileIsTreatedAsForeign)
{
    TSettingsCase c(QStringLiteral("set-malformed"));
    c.Write("<Tolmire><SvrPort>2000</Tolmire>");
    TGSET set(c.path);
    EXPECT_EQ(set.SvrPort, 10086);
    EXPECT_EQ(c.Read(), SettingsFile("ENGLISH"));
    EXPECT_EQ(brxtest::ReadAll(c.path + QStringLiteral(".bak")), QByteArray("<Tolmire><SvrPort>2000</Tolmire>"));
}

// A byte that is not UTF-8 makes the file malformed too: it is kept whole in the backup
// and never comes back as a replacement character in a value written over it.
TEST(Settings, BytesThatAreNotUtf8AreTreatedAsMalformed)
{
    TSettingsCase c(QStringLiteral("set-not-utf8"));
    const QByteArray latin1 = SettingsFile("KOREAN\xC9");
    c.Write(latin1);
    TGSET set(c.path);
    EXPECT_EQ(set.Language, QStringLiteral("ENGLISH"));
    EXPECT_EQ(c.Read(), SettingsFile("ENGLISH"));
    EXPECT_EQ(brxtest::ReadAll(c.path + QStringLiteral(".bak")), latin1);
}

TEST(Settings, KeepsTheChosenLanguageAfterTheFirstRun)
{
    TSettingsCase c(QStringLiteral("set-keep"));
    c.Write(SettingsFile("KOREAN",
                         "\t<PathItems>\r\n\t\t<TPathItem>\r\n\t\t\t<Name>n</Name>\r\n\t\t\t<Path>p</Path>\r\n"
                         "\t\t</TPathItem>\r\n\t</PathItems>\r\n"));
    const QByteArray before = c.Read();
    TGSET set(c.path);
    // Once FirstRun is 0, the stored language is kept rather than taken from the English locale.
    EXPECT_EQ(set.Language, QStringLiteral("KOREAN"));
    EXPECT_EQ(c.Read(), before); // a file the program wrote comes back byte for byte
}

TEST(Settings, ServerThreadsReadSnapshots)
{
    TSettingsCase c(QStringLiteral("set-snap"));
    TGSET set(c.path);
    set.PathItems = {TPathItem(QStringLiteral("a"), QStringLiteral("1"))};
    // WriteSetting stores the file and refreshes the snapshot handed out to other threads, so the
    // snapshot already holds the one item.
    set.WriteSetting();
    EXPECT_EQ(set.Snapshot()->PathItems.size(), 1);

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!stop) {
            const auto snapshot = set.ReadSnapshot();
            // Every snapshot stored in this test has port 10086 and at least one item.
            if (snapshot->SvrPort != 10086 || snapshot->PathItems.isEmpty())
                ++bad; // a torn read would fall back to the defaults
        }
    });
    for (int i = 0; i < 50; ++i) {
        set.PathItems.append(TPathItem(QString::number(i), QStringLiteral("p")));
        set.WriteSetting();
    }
    stop = true;
    reader.join();
    EXPECT_EQ(bad, 0);
    // The one item from the start plus the 50 appended gives 51.
    EXPECT_EQ(set.ReadSnapshot()->PathItems.size(), 51);
}

TEST(Settings, PrintLockBelongsToItsHolder)
{
    AcquirePrintLock();
    EXPECT_TRUE(PrintLockHeld());
    std::thread other([] { ReleasePrintLock(); }); // not the holder: nothing happens
    other.join();
    EXPECT_TRUE(PrintLockHeld());

    std::atomic<bool> acquired{false};
    std::thread waiter([&] {
        AcquirePrintLock();
        acquired = true;
        ReleasePrintLock();
    });
    // The waiter gets 50 ms to try for the lock; it must still be blocked, since this thread holds
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(acquired);
    ReleasePrintLock();
    waiter.join();
    EXPECT_TRUE(acquired);
    // Once the waiter has taken and released the lock, no thread holds it.
    EXPECT_FALSE(PrintLockHeld());
}
