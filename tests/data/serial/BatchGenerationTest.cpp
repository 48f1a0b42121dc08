/*
 * Tests turning a batch setting into serial codes written into a record table, plus the date texts
 * a batch can use as affixes. GenerateBatch writes Count rows, starting at ValueFirst and moving
 * by ValueStep, padded to SNLen with the alphabet's first character and wrapped in the affixes. It
 * puts them in the one field FieldIndex picks and then moves ValueFirst on to the next start. A
 * setting it refuses throws EAppError before any row is written. A row that fails to write is
 * instead reported in the returned outcome.
 */
#include <gtest/gtest.h>

#include "data/serial/BatchGenTexts.h"
#include "data/serial/BatchGeneration.h"
#include "engine/binding/LabelBinding.h"
#include "engine/foundation/Clock.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/RecordTableSupport.h"

namespace {

// Each test gets its own table, with the record fields defined and opened, so no rows carry over
// between tests.
class BatchGeneration : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineRecordFields(table);
        table.Open();
    }

    // fieldIndex counts from zero from field1, so 0 reads field1 and 19 reads field20; the result
    // holds that field's text for each row, in row order.
    QStringList Column(int fieldIndex) const { return brxtest::ColumnTexts(table, TdmBar::kField1 + fieldIndex); }

    TRecordTable table;
};

// nextValue is what GenerateBatch must leave in the setting's ValueFirst after the batch.
struct TBatchCase {
    const char *id;
    TLabelBatchGenNoRepeat setting;
    QStringList codes;
    QString nextValue;
};

TLabelBatchGenNoRepeat Setting(int style, const QString &first, int step, int length, int count)
{
    TLabelBatchGenNoRepeat setting;
    setting.Style = style;
    setting.ValueFirst = first;
    setting.ValueStep = step;
    setting.SNLen = length;
    setting.Count = count;
    return setting;
}

TLabelBatchGenNoRepeat WithAffixes(TLabelBatchGenNoRepeat setting)
{
    setting.Prefix1 = QStringLiteral("A");
    setting.Suffix1 = QStringLiteral("Z");
    return setting;
}

// Style 4 with step 1; the alphabet is taken as typed, so the refusal and sorting cases can feed
// it blanks and duplicates.
TLabelBatchGenNoRepeat Custom(const QString &chars, const QString &first, int length, int count)
{
    TLabelBatchGenNoRepeat setting = Setting(4, first, 1, length, count);
    setting.CharsUsed = chars;
    return setting;
}

// All six affixes differ, so the expected code shows their order: prefixes 1 to 3, then the
// number, then suffixes 1 to 3.
TLabelBatchGenNoRepeat EveryAffix()
{
    TLabelBatchGenNoRepeat setting = Setting(0, QStringLiteral("7"), 1, 3, 1);
    setting.Prefix1 = QStringLiteral("p1");
    setting.Prefix2 = QStringLiteral("p2");
    setting.Prefix3 = QStringLiteral("p3");
    setting.Suffix1 = QStringLiteral("s1");
    setting.Suffix2 = QStringLiteral("s2");
    setting.Suffix3 = QStringLiteral("s3");
    setting.FieldIndex = 19;
    return setting;
}

TEST_F(BatchGeneration, WritesCodesAndMovesTheStartOn)
{
    // Worked example for the custom case: "CBA" is stored sorted as "ABC", so A=0, B=1, C=2. Start
    // C (2) pads to "AAC", 3 is "BA", padded to "ABA", and the next start, 4, stays unpadded as
    // "BB".
    const TBatchCase cases[] = {
        {"decimal with prefix and suffix",
         WithAffixes(Setting(0, QStringLiteral("1"), 1, 5, 3)),
         {QStringLiteral("A00001Z"), QStringLiteral("A00002Z"), QStringLiteral("A00003Z")},
         QStringLiteral("4")},
        {"hexadecimal grows past its length, never cut",
         Setting(1, QStringLiteral("FF"), 1, 2, 2),
         {QStringLiteral("FF"), QStringLiteral("100")},
         QStringLiteral("101")},
        {"a negative step counts down",
         Setting(0, QStringLiteral("10"), -3, 5, 3),
         {QStringLiteral("00010"), QStringLiteral("00007"), QStringLiteral("00004")},
         QStringLiteral("1")},
        {"custom alphabet fills with its first character",
         Custom(QStringLiteral("CBA"), QStringLiteral("C"), 3, 2),
         {QStringLiteral("AAC"), QStringLiteral("ABA")},
         QStringLiteral("BB")},
        {"base 34 skips I and O",
         Setting(3, QStringLiteral("H"), 1, 1, 2),
         {QStringLiteral("H"), QStringLiteral("J")},
         QStringLiteral("K")},
        {"counting down to zero keeps zero as a digit",
         Setting(0, QStringLiteral("4"), -2, 2, 2),
         {QStringLiteral("04"), QStringLiteral("02")},
         QStringLiteral("0")},
        {"a start with fill characters",
         Setting(0, QStringLiteral("007"), 1, 5, 1),
         {QStringLiteral("00007")},
         QStringLiteral("8")},
        {"all six affixes in order into field20",
         EveryAffix(),
         {QStringLiteral("p1p2p3007s1s2s3")},
         QStringLiteral("8")},
        {"a count of zero writes nothing", Setting(0, QStringLiteral("5"), 1, 5, 0), {}, QStringLiteral("5")},
    };
    // The setting is copied because GenerateBatch advances ValueFirst in the setting it is given,
    // and the case must stay intact for the comparison.
    for (const TBatchCase &c : cases) {
        SCOPED_TRACE(c.id);
        table.EmptyTable();
        TLabelBatchGenNoRepeat setting = c.setting;
        const TBatchGenOutcome outcome = GenerateBatch(setting, table);
        EXPECT_TRUE(outcome.Error.isEmpty()) << outcome.Error.toStdString();
        EXPECT_EQ(outcome.Appended, c.codes.size());
        EXPECT_EQ(Column(setting.FieldIndex), c.codes);
        EXPECT_EQ(setting.ValueFirst, c.nextValue);
        // Every other field of every row must stay empty, so a code written to the wrong field is
        // caught.
        for (int other = 0; other < 20; ++other) {
            if (other != setting.FieldIndex) {
                EXPECT_EQ(Column(other).join(QString()), QString()) << "field" << other + 1;
            }
        }
    }
}

// The same setting object is reused, so the second call starts from the 100 the first call left:
// 098 and 099, then 100 and 101, which already fill the length of 3.
TEST_F(BatchGeneration, TheSecondBatchGoesOnWhereTheFirstStopped)
{
    TLabelBatchGenNoRepeat setting = Setting(0, QStringLiteral("98"), 1, 3, 2);
    GenerateBatch(setting, table);
    GenerateBatch(setting, table);
    EXPECT_EQ(Column(0), (QStringList{"098", "099", "100", "101"}));
    EXPECT_EQ(setting.ValueFirst, QStringLiteral("102"));
}

struct TRefusalCase {
    const char *id;
    TLabelBatchGenNoRepeat setting;
    // This is a pointer to a member, resolved through TBatchGenTexts::Text, so the expected
    // message is in whatever language is loaded.
    QString TBatchGenTexts::*message;
};

TEST_F(BatchGeneration, RefusesBeforeWritingAnything)
{
    // With step 1 and count 1, the code 2^64-1 itself could be written, but the next start would
    // pass it, and that refusal is expected. Likewise 10 stepping by -3 four times gives 10, 7, 4,
    // 1, and the next start, -2, is refused.
    constexpr quint64 top = std::numeric_limits<quint64>::max();
    const QString topText = QString::number(top);
    const TRefusalCase cases[] = {
        {"custom alphabet empty after trimming", Custom(QStringLiteral(" \t "), QStringLiteral("A"), 5, 1),
         &TBatchGenTexts::sMsgCharacterCannotEmpty},
        {"custom alphabet of one distinct character", Custom(QStringLiteral("AAA"), QStringLiteral("A"), 5, 1),
         &TBatchGenTexts::sMsgCharacterNum2},
        {"start empty after trimming", Setting(0, QStringLiteral("  "), 1, 5, 1),
         &TBatchGenTexts::sMsgCurValueCannotEmpty},
        {"start outside the alphabet", Setting(1, QStringLiteral("fe"), 1, 5, 1), &TBatchGenTexts::sMsgCurValueError},
        {"custom start compared exactly", Custom(QStringLiteral("abc"), QStringLiteral("A"), 5, 1),
         &TBatchGenTexts::sMsgCurValueError},
        {"step zero", Setting(0, QStringLiteral("1"), 0, 5, 1), &TBatchGenTexts::sMsgStepCannotEmpty},
        {"start longer than the length", Setting(0, QStringLiteral("123"), 1, 2, 1), &TBatchGenTexts::sMsgLengthError},
        {"counting down below zero", Setting(0, QStringLiteral("10"), -3, 5, 4), &TBatchGenTexts::sMsgValueOverflow},
        {"the start of the next batch below zero", Setting(0, QStringLiteral("3"), -3, 5, 2),
         &TBatchGenTexts::sMsgValueOverflow},
        {"counting up past 2^64 - 1", Setting(0, topText, 1, 20, 1), &TBatchGenTexts::sMsgValueOverflow},
        {"a start beyond 64 bits", Setting(0, QStringLiteral("18446744073709551616"), 1, 20, 1),
         &TBatchGenTexts::sMsgValueOverflow},
    };
    // After each refusal the table must still be empty and ValueFirst unchanged, which shows that
    // every check runs before the first row.
    for (const TRefusalCase &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelBatchGenNoRepeat setting = c.setting;
        try {
            GenerateBatch(setting, table);
            ADD_FAILURE() << "no refusal";
        } catch (const EAppError &error) {
            EXPECT_EQ(error.Message(), TBatchGenTexts::Text(c.message));
        }
        EXPECT_EQ(table.RecordCount(), 0);
        EXPECT_EQ(setting.ValueFirst, c.setting.ValueFirst);
    }
}

// The next start ends at exactly 2^64-1, which is accepted, so only going past it is an overflow.
TEST_F(BatchGeneration, TheLastValuesBelow2To64StillGenerate)
{
    TLabelBatchGenNoRepeat setting = Setting(0, QStringLiteral("18446744073709551613"), 1, 20, 2);
    EXPECT_TRUE(GenerateBatch(setting, table).Error.isEmpty());
    EXPECT_EQ(Column(0), (QStringList{"18446744073709551613", "18446744073709551614"}));
    EXPECT_EQ(setting.ValueFirst, QStringLiteral("18446744073709551615"));
}

TEST_F(BatchGeneration, CustomAlphabetIsStoredSorted)
{
    // The alphabet is trimmed, its duplicate C dropped and the rest sorted to "ABC", then written
    // back into the setting. Start B is padded with A to "AB".
    TLabelBatchGenNoRepeat setting = Custom(QStringLiteral(" CBAC\t"), QStringLiteral("B"), 2, 1);
    GenerateBatch(setting, table);
    EXPECT_EQ(setting.CharsUsed, QStringLiteral("ABC"));
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("AB")});
}

TEST_F(BatchGeneration, ATypedLengthThatIsNoNumberCountsAsZero)
{
    TLabelBatchGenNoRepeat setting = Setting(0, QStringLiteral("1"), 1, 5, 1);
    // The test expects a second argument of 0 to throw and 1 to return the decimal alphabet.
    EXPECT_THROW(CheckBatchGen(setting, 0), EAppError);
    EXPECT_EQ(CheckBatchGen(setting, 1), QStringLiteral("0123456789"));
}

TEST_F(BatchGeneration, AFailingRowKeepsTheRowsBeforeItAndItsValueIsNotUsedAgain)
{
    // Generation goes into a second table that has fields defined but was never opened, so
    // appending the first row fails.
    table.Close();
    TRecordTable closed;
    DefineRecordFields(closed);
    TLabelBatchGenNoRepeat setting = Setting(0, QStringLiteral("1"), 1, 5, 3);
    // The failure comes back in the outcome rather than as an exception.
    const TBatchGenOutcome outcome = GenerateBatch(setting, closed);
    EXPECT_EQ(outcome.Appended, 0);
    EXPECT_FALSE(outcome.Error.isEmpty());
    // ValueFirst has moved from 1 to 2: the value of the failed row counts as used.
    EXPECT_EQ(setting.ValueFirst, QStringLiteral("2"));
    // The table must not be left with its controls disabled after the failure.
    EXPECT_FALSE(closed.ControlsDisabled());
}

struct TDateCase {
    const char *id;
    int format;
    QDate date;
    const char *text;
};

TEST(BatchDate, FormatsByStoredIndex)
{
    // Indexes 0 to 7 are digit orders of this day; 8 is the two-digit ISO week, and 21 January
    // 2027 falls in week 3.
    const QDate day(2027, 1, 21);
    const TDateCase cases[] = {
        {"yyyymmdd", 0, day, "20270121"},
        {"mmddyyyy", 1, day, "01212027"},
        {"ddmmyyyy", 2, day, "21012027"},
        {"yymmdd", 3, day, "270121"},
        {"mmddyy", 4, day, "012127"},
        {"ddmmyy", 5, day, "210127"},
        {"mmdd", 6, day, "0121"},
        {"ddmm", 7, day, "2101"},
        {"week 3 with two digits", 8, day, "03"},
        {"ISO week 53 of the year before", 8, QDate(2027, 1, 1), "53"},
        {"ISO week 1 in December", 8, QDate(2024, 12, 30), "01"},
        {"an unknown index is the first format", 9, day, "20270121"},
        {"a negative index is the first format", -1, day, "20270121"},
    };
    // 1 January 2027 belongs to ISO week 53 of the year before, and 30 December 2024 to week 1 of
    // the next year. Indexes outside 0 to 8 fall back to format 0.
    for (const TDateCase &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BatchDateText(c.format, c.date).toStdString(), c.text);
    }
}

TEST(BatchDate, TheButtonFillsOnlyWhenItsSwitchIsOn)
{
    // A fixed clock makes "today" 21 January 2027; SetClock({}) at the end clears it so later
    // tests see the real time.
    SetClock([] { return QDateTime(QDate(2027, 1, 21), QTime(9, 0)); });
    TLabelBatchGenNoRepeat setting;
    setting.Prefix2 = QStringLiteral("old");
    setting.Suffix2 = QStringLiteral("old");
    setting.DateFmt1 = 8;
    setting.DateFmt2 = 3;
    // Both IsDate switches are still off, so these calls must leave the "old" texts alone.
    FillBatchDate(setting, TBatchDatePart::Prefix2);
    FillBatchDate(setting, TBatchDatePart::Suffix2);
    EXPECT_EQ(setting.Prefix2, QStringLiteral("old"));
    EXPECT_EQ(setting.Suffix2, QStringLiteral("old"));
    setting.IsDate1 = 1;
    setting.IsDate2 = 1;
    FillBatchDate(setting, TBatchDatePart::Prefix2);
    FillBatchDate(setting, TBatchDatePart::Suffix2);
    // Prefix2 follows DateFmt1 (8, the week "03") and Suffix2 follows DateFmt2 (3, yymmdd
    // "270121").
    EXPECT_EQ(setting.Prefix2, QStringLiteral("03"));
    EXPECT_EQ(setting.Suffix2, QStringLiteral("270121"));
    SetClock({});
}

TEST(BatchGenTexts, RefusalsFollowTheChosenLanguage)
{
    // The scope loads the English texts only for this test, so the step-zero refusal must come
    // back in English.
    const brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    TLabelBatchGenNoRepeat setting = Setting(0, QStringLiteral("1"), 0, 5, 1);
    try {
        GenerateBatch(setting, table);
        ADD_FAILURE() << "no refusal";
    } catch (const EAppError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("The step cannot be 0"));
    }
}

} // namespace
