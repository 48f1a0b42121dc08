/*
 * Exercises TLog, which appends timestamped lines to one text file per hour in a "Log" folder
 * under its base directory. TLogFixture pins the clock through SetClock, so each line gets a known
 * time and lands in a known file. File reads one hour's file back so it can be compared byte for
 * byte. The tests cover the hour split, the leading byte order mark, the tab and CR LF layout of
 * each line form, how line breaks inside an entry are flattened, recreation of a deleted file,
 * failure reporting, and whether concurrent writers ever mix their lines.
 */
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "engine/foundation/Log.h"
#include "tests/support/TestSupport.h"

namespace {

// The UTF-8 byte order mark that starts every expected file: each new hour file begins with it,
// and so does a file created again after deletion.
const QByteArray kBom("\xEF\xBB\xBF");

struct TLogFixture {
    // Each test passes its own name to FreshDir, so the files it reads back hold only its own
    // lines.
    explicit TLogFixture(const QString &name) : base(brxtest::FreshDir(name)), log(base) {}
    void At(const QDateTime &when)
    {
        // The lambda captures the time by value, so the clock keeps returning it after At returns;
        // calling At again moves every later write to that time.
        log.SetClock([when] { return when; });
    }
    QByteArray File(const QString &hourName) const
    {
        return brxtest::ReadAll(base + QStringLiteral("/Log/") + hourName);
    }
    QString base;
    TLog log;
};

// Every test time falls on one fixed day, so file names differ only by hour; ms defaults to 0, so
// only a test that turns milliseconds on sees them.
QDateTime Local(int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(2025, 6, 27), QTime(h, m, s, ms));
}

} // namespace

TEST(Log, LinesGoToTheFileOfTheirHour)
{
    TLogFixture f(QStringLiteral("log-hours"));
    f.At(Local(14, 59, 59));
    // The file name follows the clock before anything is written: 14:59:59 maps to the file ending
    // in "-14.txt".
    EXPECT_EQ(f.log.GetFileName(), f.base + QStringLiteral("/Log/2025-06-27-14.txt"));
    EXPECT_TRUE(f.log.WriteString(QStringLiteral("before")));
    // One second later the hour changes, so "after" goes to a second file and the first keeps only
    // "before".
    f.At(Local(15, 0, 0));
    EXPECT_TRUE(f.log.WriteString(QStringLiteral("after")));
    EXPECT_EQ(f.File(QStringLiteral("2025-06-27-14.txt")), kBom + "14:59:59\tbefore\r\n");
    EXPECT_EQ(f.File(QStringLiteral("2025-06-27-15.txt")), kBom + "15:00:00\tafter\r\n");
}

TEST(Log, TheThreeFormsOfALine)
{
    TLogFixture f(QStringLiteral("log-forms"));
    f.At(Local(9, 5, 7, 42));
    // Empty text with no second part produces no line at all.
    f.log.WriteString(QString());              // nothing
    f.log.WriteString(QStringLiteral("条码")); // UTF-8
    // The two-part form always writes a line, even with both parts empty: time, TAB, nothing, TAB,
    // nothing, giving "09:05:07\t\t".
    f.log.WriteString(QString(), QString());   // always a line
    f.log.WriteString(QStringLiteral("req"), QStringLiteral("reply"));
    // Empty text without a time still writes a line, the bare CR LF in the expected bytes.
    f.log.WriteStringNoTime(QString());
    f.log.WriteStringNoTime(QStringLiteral("plain"));
    // With milliseconds on, the time gets a blank and three digits, so 42 ms prints as "09:05:07
    // 042".
    f.log.SetHasMSec(true);
    f.log.WriteString(QStringLiteral("ms"));
    const QByteArray expected = kBom + QStringLiteral("09:05:07\t条码\r\n").toUtf8() + "09:05:07\t\t\r\n" +
                                "09:05:07\treq\treply\r\n" + "\r\n" + "plain\r\n" + "09:05:07 042\tms\r\n";
    EXPECT_EQ(f.File(QStringLiteral("2025-06-27-09.txt")), expected);
}

// One entry, one line: time, TAB, text, CR LF, whatever breaks the text brings.
TEST(Log, AnEntryWithLineBreaksStaysOneLine)
{
    struct TCase {
        const char *id;
        QString text;
        QByteArray line;
    };
    const TCase cases[] = {
        {"a driver's two lines", QStringLiteral("Table 'labels.x' doesn't exist\nQMYSQL: Unable to execute query"),
         "Table 'labels.x' doesn't exist | QMYSQL: Unable to execute query"},
        {"CR LF and a blank around it", QStringLiteral("first \r\n second"), "first | second"},
        {"a lone CR", QStringLiteral("a\rb"), "a | b"},
        {"blank lines between", QStringLiteral("a\n\n\r\nb"), "a | b"},
        {"a break at the end", QStringLiteral("done\n"), "done"},
        {"Unicode line and paragraph separators", QStringLiteral("a\u2028b\u2029c"), "a | b | c"},
        {"a TAB stays", QStringLiteral("a\tb"), "a\tb"},
    };
    for (const TCase &c : cases) {
        TLogFixture f(QStringLiteral("log-breaks"));
        f.At(Local(8, 1, 2));
        f.log.WriteString(c.text);
        f.log.WriteString(QStringLiteral("req"), c.text);
        f.log.WriteStringNoTime(c.text);
        // Every case goes through all three writers; a break becomes " | " with the blanks beside
        // it trimmed, a run of breaks becomes a single separator, a final break vanishes, and a
        // TAB stays.
        const QByteArray expected =
            kBom + "08:01:02\t" + c.line + "\r\n08:01:02\treq\t" + c.line + "\r\n" + c.line + "\r\n";
        EXPECT_EQ(f.File(QStringLiteral("2025-06-27-08.txt")).toStdString(), expected.toStdString()) << c.id;
    }
}

TEST(Log, EmptyTextCreatesNoFile)
{
    TLogFixture f(QStringLiteral("log-empty"));
    f.At(Local(10, 0, 0));
    f.log.WriteString(QString());
    // Empty text must not create the hour file either.
    EXPECT_FALSE(QFile::exists(f.log.GetFileName()));
}

TEST(Log, DeletedFileIsCreatedAgainWithItsMark)
{
    TLogFixture f(QStringLiteral("log-deleted"));
    f.At(Local(11, 0, 0));
    f.log.WriteString(QStringLiteral("one"));
    ASSERT_TRUE(QFile::remove(f.log.GetFileName()));
    f.log.WriteString(QStringLiteral("two"));
    // The new file holds only "two", behind a fresh mark, so nothing of the deleted content or its
    // mark survives.
    EXPECT_EQ(f.File(QStringLiteral("2025-06-27-11.txt")), kBom + "11:00:00\ttwo\r\n");
}

TEST(Log, FailureIsReportedNotRaised)
{
    // A base under /proc, where no folder can be made; the write must return false and must not
    // throw.
    TLog log(QStringLiteral("/proc/brindomex-no-such-folder"));
    EXPECT_FALSE(log.WriteString(QStringLiteral("lost")));
}

TEST(Log, ManyThreadsNeverInterleave)
{
    TLogFixture f(QStringLiteral("log-threads"));
    f.At(Local(12, 0, 0));
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&f, t] {
            // Each thread repeats its own letter 300 times ('a' for thread 0 up to 'h' for thread
            // 7), so a write split by another thread shows up as mixed letters.
            const QString text = QStringLiteral("thread %1 ").arg(t) + QString(300, QLatin1Char('a' + t));
            for (int i = 0; i < kLines; ++i)
                f.log.WriteString(text, QString::number(i));
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QByteArray content = f.File(QStringLiteral("2025-06-27-12.txt"));
    ASSERT_TRUE(content.startsWith(kBom));
    content.remove(0, kBom.size());
    ASSERT_TRUE(content.endsWith("\r\n"));
    // Splitting at LF leaves each line ending in CR, plus one empty piece after the final CR LF.
    QList<QByteArray> lines = content.split('\n');
    lines.removeLast(); // after the last CR LF
    ASSERT_EQ(lines.size(), kThreads * kLines);
    // The pattern must match a whole line: one thread digit, a letter repeated through the
    // backreference to exactly 300 copies, then the counter, so any interleaving fails the match.
    const QRegularExpression whole(QStringLiteral("^12:00:00\\tthread (\\d) ([a-h])\\2{299}\\t(\\d+)\\r$"));
    std::vector<int> next(kThreads, 0);
    for (const QByteArray &line : lines) {
        const auto match = whole.match(QString::fromUtf8(line));
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const int thread = match.captured(1).toInt();
        // Each thread wrote counters 0 to 199 in order, so its lines must appear in that order
        // with no gaps.
        EXPECT_EQ(match.captured(3).toInt(), next[thread]++); // each thread's lines in order, none lost
    }
}
