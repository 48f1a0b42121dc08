// Date codes of label texts on days where calendars disagree: the last day of a leap year
// that already lies in ISO week 1 of the next year, the last day of a year with 53 ISO weeks,
// and a Sunday in January that still belongs to week 53 of the year before. The expected
// values were worked out with Python's datetime.isocalendar(), independently of the code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"

namespace {

// A document whose clock stands still at a chosen moment.
class TFixedClockDoc {
public:
    explicit TFixedClockDoc(const QDateTime &now)
    {
        SetClock([now] { return now; });
    }
    ~TFixedClockDoc() { SetClock({}); }
    TFixedClockDoc(const TFixedClockDoc &) = delete;
    TFixedClockDoc &operator=(const TFixedClockDoc &) = delete;

    QString Code(const char *code) const
    {
        return FDoc.ExpandPlaceholders(QStringLiteral("[#@") + QString::fromUtf8(code) + QStringLiteral("@#]"));
    }
    QString Expand(const QString &text) const { return FDoc.ExpandPlaceholders(text); }

private:
    TLabelPrint FDoc;
};

// The moments of the table's columns.
const QDateTime kMoments[] = {
    QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)), // Tuesday, ISO 2025-W01-2, day 366
    QDateTime(QDate(2026, 12, 31), QTime(0, 0)),            // Thursday, ISO 2026-W53-4
    QDateTime(QDate(2021, 1, 3), QTime(12, 0)),             // Sunday, ISO 2020-W53-7
};

struct TCodeRow {
    const char *code;
    const char *value[3]; // one per moment
};

// Every fixed code, then patterns (en_US: "/" and ":" as the separators).
const TCodeRow kCodes[] = {
    {"week", {"01", "53", "53"}},
    {"y", {"4", "6", "1"}},
    {"ma", {"C", "C", "1"}},
    {"m_AL", {"L", "L", "A"}},
    {"da", {"V", "V", "3"}},
    {"da_34", {"X", "X", "3"}},
    {"dayofweek", {"2", "4", "7"}},
    {"dayofyear", {"366", "365", "003"}},
    {"date_cnt_20170101_36", {"295", "2TF", "14N"}}, // 2921, 3651 and 1463 days
    {"hex_year", {"7E8", "7EA", "7E5"}},
    {"hex_day", {"1F", "1F", "03"}},
    // Pattern letters, not codes: the comparison is exact and case-sensitive.
    {"Week", {"Week", "Week", "Week"}},
    {"yyyy-mm-dd hh:nn:ss.zzz", {"2024-12-31 23:59:59.999", "2026-12-31 00:00:00.000", "2021-01-03 12:00:00.000"}},
    {"m/d/yy", {"12/31/24", "12/31/26", "1/3/21"}},
    {"ddd d mmm yyyy", {"Tue 31 Dec 2024", "Thu 31 Dec 2026", "Sun 3 Jan 2021"}},
    {"dddd, mmmm d", {"Tuesday, December 31", "Thursday, December 31", "Sunday, January 3"}},
    {"h:nn am/pm", {"11:59 pm", "12:00 am", "12:00 pm"}},
    {"hh:mm", {"23:59", "00:00", "12:00"}}, // "mm" after an hour is the minute
    {"yy\"W\"", {"24W", "26W", "21W"}},
};

} // namespace

TEST(DateCodes, FixedCodesAndPatternsAtTheTurnOfTheYear)
{
    for (int m = 0; m < 3; ++m) {
        TFixedClockDoc doc(kMoments[m]);
        for (const TCodeRow &row : kCodes) {
            EXPECT_EQ(doc.Code(row.code), QString::fromUtf8(row.value[m]))
                << row.code << " at " << kMoments[m].toString(Qt::ISODateWithMs).toStdString();
        }
    }
}

TEST(DateCodes, LotCodeOnNewYearsEveTakesTheCalendarYearAndTheIsoWeek)
{
    // The codes are independent: a lot code of year digit and week shows 4 with week 01 on
    // the last day of 2024, exactly as the codes are defined (there is no ISO week-year code).
    TFixedClockDoc doc(kMoments[0]);
    EXPECT_EQ(doc.Expand(QStringLiteral("LOT[#@y@#][#@week@#][#@dayofweek@#]-[#@dayofyear@#]")),
              QStringLiteral("LOT4012-366"));
}

TEST(DateCodes, DayCountStaysThreeBase36Digits)
{
    struct {
        QDateTime now;
        const char *value;
    } cases[] = {
        {QDateTime(QDate(2017, 1, 1), QTime(0, 0)), "000"},
        {QDateTime(QDate(2017, 1, 1), QTime(23, 59, 59)), "000"}, // whole days only
        {QDateTime(QDate(2017, 1, 2), QTime(0, 0)), "001"},
        {QDateTime(QDate(2016, 12, 31), QTime(23, 59)), "000"}, // a clock before the epoch
        {QDateTime(QDate(2144, 9, 27), QTime(12, 0)), "ZZZ"},   // day 46655, the last that fits
        {QDateTime(QDate(2144, 12, 31), QTime(0, 0)), "ZZZ"},   // beyond it the count stops
    };
    for (const auto &c : cases) {
        TFixedClockDoc doc(c.now);
        EXPECT_EQ(doc.Code("date_cnt_20170101_36"), QLatin1String(c.value))
            << c.now.toString(Qt::ISODate).toStdString();
    }
}

// The machine's time zone for one test; the one before is restored.
class TLocalZone {
public:
    explicit TLocalZone(const char *tz)
    {
        const char *old = std::getenv("TZ");
        FHadOld = old != nullptr;
        if (FHadOld)
            FOld = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TLocalZone()
    {
        if (FHadOld)
            setenv("TZ", FOld.constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TLocalZone(const TLocalZone &) = delete;
    TLocalZone &operator=(const TLocalZone &) = delete;

private:
    bool FHadOld = false;
    QByteArray FOld;
};

TEST(DateCodes, DayCountIsCalendarDaysInSummerTime)
{
    // Half past midnight on 1 June 2025 in Berlin is day 3073 after 2017-01-01 on the
    // calendar; counted in elapsed seconds it is an hour short of it, because winter time
    // held on the first day.
    TLocalZone zone("Europe/Berlin");
    TFixedClockDoc doc(QDateTime(QDate(2025, 6, 1), QTime(0, 30)));
    EXPECT_EQ(doc.Code("date_cnt_20170101_36"), QStringLiteral("2DD"));
    EXPECT_EQ(doc.Code("dayofyear"), QStringLiteral("152"));
}
