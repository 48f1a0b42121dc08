// The print-quantity dialog's counts: a count outside a field's range is refused at OK however
// the user closes the dialog, with the range in the user's language, and the field shows the
// count it holds; a count the field takes closes the dialog with it.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/NumberEntryTexts.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/dialogs/FmPrintCountData.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"
#include "tests/support/LanguageSupport.h"

namespace {

enum class TClose { Enter, ClickOk, TabThenClickOk };

void ClickOn(QWidget *widget)
{
    QTest::mouseMove(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

TEST(PrintCountData, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TPrintCountTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TNumberEntryTexts::Keys());
}

// Left to the field, a typed 0 or an emptied field turned back into the previous count as the
// field lost the focus or took Enter, and the run printed that many labels without a word; a
// count past the most lost the digit that went past ("150000" ran 15000).
TEST(PrintCountData, ACountOutsideItsRangeIsRefusedAtOkAndTheFieldShowsItsCount)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    const char *records = "Records to print must be a whole number from 1 to 100000";
    const char *copies = "Copies per record must be a whole number from 1 to 9999";
    // clang-format off
    const struct {
        const char *id;
        bool inCopies;       // typed into the copies field, else into the records field
        const char *typed;   // over the field's whole text; "\b" is a Backspace
        TClose close;
        const char *refused; // the message; empty: the dialog closes at once
        int records, copies; // the run's counts once the dialog closed
    } cases[] = {
        {"records 0, Enter",                   false, "0",    TClose::Enter,          records, 30, 2},
        {"records emptied, OK clicked",        false, "\b",   TClose::ClickOk,        records, 30, 2},
        {"records 0, Tab away, OK clicked",    false, "0",    TClose::TabThenClickOk, records, 30, 2},
        {"copies 0, OK clicked",               true,  "0",    TClose::ClickOk,        copies,  30, 2},
        {"records 0 mended to 12, Enter",      false, "0\b12", TClose::Enter,         "",      12, 2},
        {"copies 7, OK clicked",               true,  "7",    TClose::ClickOk,        "",      30, 7},
        // A user types up to 100000 records; past that the count is shown whole and refused.
        {"records 100000, Enter",              false, "100000", TClose::Enter,        "",  100000, 2},
        {"records 150000, Enter",              false, "150000", TClose::Enter,        records, 30, 2},
        {"records 100001, OK clicked",         false, "100001", TClose::ClickOk,      records, 30, 2},
        {"records 150000, Tab away, OK",       false, "150000", TClose::TabThenClickOk, records, 30, 2},
        {"records 2147483648, Enter",          false, "2147483648", TClose::Enter,    records, 30, 2},
        {"copies 10000, Enter",                true,  "10000",  TClose::Enter,        copies,  30, 2},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        QStringList messages;
        const TScopedErrorSink sink([&](const QString &message) { messages << message; });
        TLabelPrint doc;
        TFmPrintCountData dialog(doc);
        dialog.txtRecordCount->setValue(30);
        dialog.txtRepeatCount->setValue(2);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        TWholeSpinBox *field = c.inCopies ? dialog.txtRepeatCount : dialog.txtRecordCount;
        QLineEdit *text = field->findChild<QLineEdit *>();
        const QString held = field->text();
        ClickOn(text);
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        for (const char typed : QByteArray(c.typed)) {
            if (typed == '\b')
                QTest::keyClick(text, Qt::Key_Backspace);
            else
                QTest::keyClicks(text, QString(QLatin1Char(typed)));
        }
        switch (c.close) {
        case TClose::Enter:
            QTest::keyClick(text, Qt::Key_Return);
            break;
        case TClose::TabThenClickOk:
            QTest::keyClick(text, Qt::Key_Tab);
            [[fallthrough]];
        case TClose::ClickOk:
            ClickOn(dialog.bt1);
            break;
        }
        if (*c.refused) {
            EXPECT_EQ(messages.join(u'|').toStdString(), c.refused);
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
            EXPECT_EQ(field->text(), held) << "the field shows the count it holds";
            EXPECT_TRUE(text->hasFocus()) << "the field has the focus";
            // The user reads the field and presses OK again.
            ClickOn(dialog.bt1);
            EXPECT_EQ(messages.size(), 1);
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_EQ(dialog.FRecordCnt, c.records);
        EXPECT_EQ(dialog.FRepeatCnt, c.copies);
    }
}

// A caller that reads the counts of a dialog it has not closed gets what the fields show,
// never a count of 0.
TEST(PrintCountData, CountsReadBeforeClosingAreTheFieldsCounts)
{
    TLabelPrint doc;
    TFmPrintCountData dialog(doc);
    EXPECT_EQ(dialog.FRecordCnt, dialog.txtRecordCount->value());
    EXPECT_EQ(dialog.FRepeatCnt, dialog.txtRepeatCount->value());
}

// "Print all" fills in what the sources hold, more than a user types if the table is larger,
// and the run prints it whole; typing over it goes back to the typed counts' range.
TEST(PrintCountData, PrintAllFillsInMoreThanATypedCountTakes)
{
    TLabelPrint doc;
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("N"));
    sn->SNLen = 7;
    sn->ValueCur = QStringLiteral("1");
    sn->ValueLast = QStringLiteral("250000");
    doc.AddSN(std::move(sn));
    TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
    text->SetText(QStringLiteral("[#&N&#]"));
    TFmPrintCountData dialog(doc);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ClickOn(dialog.cbPrintAll);
    EXPECT_EQ(dialog.txtRecordCount->text(), QStringLiteral("250000"));
    QTest::keyClick(dialog.txtRecordCount, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.FRecordCnt, 250000);

    TFmPrintCountData again(doc);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    ClickOn(again.cbPrintAll);
    QLineEdit *field = again.txtRecordCount->findChild<QLineEdit *>();
    ClickOn(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("200000"));
    EXPECT_EQ(field->text(), QStringLiteral("200000"));
    // Typed over, the count is judged against what a user types.
    QStringList messages;
    const TScopedErrorSink sink([&](const QString &message) { messages << message; });
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.value(0).endsWith(QStringLiteral(" 1 到 100000 之间的整数")))
        << messages.join(u'|').toStdString();
    EXPECT_EQ(again.txtRecordCount->text(), QStringLiteral("250000"));
}
