// The batch generation dialog: what OK appends and writes back, the refusals that keep it
// open with nothing appended, the record written on every close, the date buttons and the
// radix captions in the chosen language.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "data/serial/BatchGenTexts.h"
#include "designer/base/DesignEvents.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/serial/FmBatchGenNoRepeat.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/GSet.h"
#include "engine/table/DmBar.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/RecordTableSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Each test gets a fresh fixture, and its members are built in the order listed. The dialog comes
// after setting, document, table and events, so it is destroyed before the objects handed to it in
// SetData.
class FmBatchGen : public ::testing::Test {
protected:
    // The table needs its fields and must be open before SetData binds it. IsModified is cleared
    // so tests can see whether OK sets it. The dialog is shown so that key clicks reach it and
    // isVisible reflects whether a click closed it.
    void SetUp() override
    {
        DefineRecordFields(table);
        table.Open();
        document.IsModified = false;
        dialog.SetData(setting, document, table, &events);
        dialog.show();
    }

    // Clears the edit, then types the text key by key through the keyboard path rather than
    // setText, so spaces reach the dialog as typed (for example " A ").
    void Type(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Field numbers count from kField1, so Column(2) reads the same column that cbField index 2
    // selects.
    QStringList Column(int field) const { return brxtest::ColumnTexts(table, TdmBar::kField1 + field); }

    TLabelBatchGenNoRepeat setting;
    TLabelPrint document;
    TRecordTable table;
    TDesignEvents events;
    TFmBatchGenNoRepeat dialog;
    // The sink captures every reported message for the fixture's lifetime. Declared after reports,
    // it is destroyed first, so the lambda's capture of this never outlives the list.
    QStringList reports;
    TScopedErrorSink sink{[this](const QString &message) { reports << message; }};
};

// Length 5, start 1, step 1 and count 3 give A00001Z to A00003Z. The next value, 4, is written
// back to both ValueFirst and edInitValue. The padded prefix " A " is stored as "A", and
// ModifiedChanged fires exactly once.
TEST_F(FmBatchGen, OkAppendsTheCodesAndMarksTheDocumentModified)
{
    QSignalSpy modified(&events, &TDesignEvents::ModifiedChanged);
    dialog.cbField->setCurrentIndex(2);
    Type(dialog.edPrefix[0], QStringLiteral(" A "));
    Type(dialog.edSuffix[0], QStringLiteral("Z"));
    Type(dialog.edLen, QStringLiteral("5"));
    Type(dialog.edInitValue, QStringLiteral("1"));
    Type(dialog.edStep, QStringLiteral("1"));
    Type(dialog.edNum, QStringLiteral("3"));
    QTest::mouseClick(dialog.btOK, Qt::LeftButton);

    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Column(2), (QStringList{"A00001Z", "A00002Z", "A00003Z"}));
    EXPECT_EQ(setting.ValueFirst, QStringLiteral("4"));
    EXPECT_EQ(setting.Prefix1, QStringLiteral("A"));
    EXPECT_EQ(setting.FieldIndex, 2);
    EXPECT_EQ(dialog.edInitValue->text(), QStringLiteral("4"));
    EXPECT_TRUE(document.IsModified);
    EXPECT_EQ(modified.count(), 1);
}

// The expected message is a pointer to a TBatchGenTexts member, resolved through
// TBatchGenTexts::Text, so the comparison uses the text of the current language.
struct TRefusalCase {
    const char *id;
    const char *length;
    const char *start;
    const char *step;
    int radix;
    const char *chars;
    QString TBatchGenTexts::*message;
};

TEST_F(FmBatchGen, ARefusalKeepsTheDialogOpenWithNothingAppended)
{
    const TRefusalCase cases[] = {
        {"a length that is no number counts as 0", "x", "1", "1", 0, "", &TBatchGenTexts::sMsgLengthError},
        {"empty start", "5", " ", "1", 0, "", &TBatchGenTexts::sMsgCurValueCannotEmpty},
        {"step 0", "5", "1", "0", 0, "", &TBatchGenTexts::sMsgStepCannotEmpty},
        {"custom radix without characters", "5", "1", "1", 4, "", &TBatchGenTexts::sMsgCharacterCannotEmpty},
        {"start past 2^64", "25", "18446744073709551615", "1", 0, "", &TBatchGenTexts::sMsgValueOverflow},
    };
    // One dialog serves every case, since a refusal leaves it open. Clearing reports each round
    // makes each case expect exactly one message, with no rows appended and the document still
    // unmodified.
    for (const TRefusalCase &c : cases) {
        SCOPED_TRACE(c.id);
        reports.clear();
        Type(dialog.edLen, QString::fromUtf8(c.length));
        Type(dialog.edInitValue, QString::fromUtf8(c.start));
        Type(dialog.edStep, QString::fromUtf8(c.step));
        dialog.cbRadix->setCurrentIndex(c.radix);
        Type(dialog.edChars, QString::fromUtf8(c.chars));
        QTest::mouseClick(dialog.btOK, Qt::LeftButton);
        EXPECT_EQ(reports, QStringList{TBatchGenTexts::Text(c.message)});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(table.RecordCount(), 0);
        EXPECT_FALSE(document.IsModified);
    }
}

// A length that is no number is stored as 5. The characters " XY " are stored trimmed, and radix
// index 4 lands in Style.
TEST_F(FmBatchGen, CancelStillWritesTheControlsIntoTheRecord)
{
    Type(dialog.edPrefix[2], QStringLiteral("P3"));
    Type(dialog.edLen, QStringLiteral("not a number"));
    Type(dialog.edNum, QStringLiteral("7"));
    dialog.cbRadix->setCurrentIndex(4);
    Type(dialog.edChars, QStringLiteral(" XY "));
    QTest::mouseClick(dialog.btCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(setting.Prefix3, QStringLiteral("P3"));
    EXPECT_EQ(setting.SNLen, 0 + 5); // no number stores 5
    EXPECT_EQ(setting.Count, 7);
    EXPECT_EQ(setting.Style, 4);
    EXPECT_EQ(setting.CharsUsed, QStringLiteral("XY"));
    EXPECT_EQ(table.RecordCount(), 0);
}

// The custom characters "CBA" are sorted to "ABC", and the sorted text is shown back in edChars.
// Start "B" at length 3 is padded with the first character, giving "AAB" in the default field.
TEST_F(FmBatchGen, TheCustomSequenceIsShownSortedAfterOk)
{
    dialog.cbRadix->setCurrentIndex(4);
    Type(dialog.edChars, QStringLiteral("CBA"));
    Type(dialog.edInitValue, QStringLiteral("B"));
    Type(dialog.edLen, QStringLiteral("3"));
    Type(dialog.edNum, QStringLiteral("1"));
    QTest::mouseClick(dialog.btOK, Qt::LeftButton);
    EXPECT_EQ(dialog.edChars->text(), QStringLiteral("ABC"));
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("AAB")});
}

TEST_F(FmBatchGen, TheDateButtonsFillPrefixAndSuffixTwo)
{
    // The clock is pinned to 21 January 2027, and format 8 turns that into week "03". The clock is
    // reset at the end with an empty function.
    SetClock([] { return QDateTime(QDate(2027, 1, 21), QTime(9, 0)); });
    dialog.ckIsDate1->setChecked(true);
    dialog.cbDateFmt1->setCurrentIndex(8); // week
    dialog.cbDateFmt2->setCurrentIndex(0);
    QTest::mouseClick(dialog.btDate1, Qt::LeftButton);
    QTest::mouseClick(dialog.btDate2, Qt::LeftButton); // its switch is off
    EXPECT_EQ(dialog.edPrefix[1]->text(), QStringLiteral("03"));
    EXPECT_EQ(dialog.edSuffix[1]->text(), QString());
    // The settings reach the record when the dialog closes, through the commit path.
    EXPECT_EQ(setting.Prefix2, QString());
    dialog.reject();
    EXPECT_EQ(setting.Prefix2, QStringLiteral("03"));
    EXPECT_EQ(setting.IsDate1, 1);
    EXPECT_EQ(setting.DateFmt1, 8);
    SetClock({});
}

// The radix choices speak the chosen language, whatever the language setting says: no
// English in Portuguese, no Chinese ("去IO") in English.
TEST(FmBatchGenRadix, CaptionsFollowTheLanguage)
{
    // For each language file, the test checks the caption of radix item 3 and of field item 19,
    // which is Field20.
    const struct {
        const char *file;
        const char *base34;
        const char *field20;
    } cases[] = {
        {"chinese.txt", "34进制(0-9,A-Z,去IO)", "字段20"},
        {"Traditional.txt", "34進位(0-9,A-Z,去IO)", "欄位20"},
        {"english.txt", "Base 34 (0-9, A-Z without I and O)", "Field20"},
        {"portugal.txt", "Base 34 (0-9, A-Z sem I e O)", "Campo20"},
        {"Korean.txt", "34진수(0-9, A-Z, I와 O 제외)", "필드20"},
    };
    // The global settings are swapped for a fresh file that says ENGLISH and restored after the
    // loop. Captions that differ from English then prove they come from the loaded file, not from
    // the setting.
    const QString dir = brxtest::FreshDir(QStringLiteral("batch-radix"));
    TGSET settings(dir + QStringLiteral("/Setting.ini"));
    settings.Language = QStringLiteral("ENGLISH");
    TGSET *saved = std::exchange(gSet, &settings);
    for (const auto &c : cases) {
        // The language lasts for one iteration, and the dialog is constructed inside it so that
        // its captions are read from that file.
        brxtest::TLanguageScope language(QString::fromLatin1(c.file));
        TFmBatchGenNoRepeat dialog;
        ASSERT_EQ(dialog.cbRadix->count(), 5) << c.file;
        EXPECT_EQ(dialog.cbRadix->itemText(3).toStdString(), c.base34) << c.file;
        EXPECT_EQ(dialog.cbField->itemText(19).toStdString(), c.field20) << c.file;
    }
    gSet = saved;
}

} // namespace
