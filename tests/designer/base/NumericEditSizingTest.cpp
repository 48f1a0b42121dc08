// The room of the millimetre and whole-number entries: however tightly a layout packs them,
// an entry keeps room for the widest value it must hold, so a number is never shown cut at
// the entry's edge ("4.56" for 1234.56).
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/NumericEdits.h"
#include "tests/support/FitSupport.h"

TEST(NumericEditSizing, AnEntryPackedTightlyStillShowsTheWidestValueItHolds)
{
    struct {
        const char *id;
        std::function<TNumericEdit *(QWidget *)> make;
        const char *value; // the value the entry must show whole
    } cases[] = {
        {"a four-digit size with two decimals", [](QWidget *p) { return new TVecCurrenceEdit(p); }, "1234.56"},
        {"a length either way with four decimals", [](QWidget *p) { return new TVecCurrenceEdit(p); }, "-9999.9999"},
        {"a code page", [](QWidget *p) { return new TVecIntegerEdit(p); }, "65001"},
        {"a field that holds longer values",
         [](QWidget *p) {
             auto *edit = new TVecIntegerEdit(p);
             edit->SetWidestValue(QStringLiteral("2147483647"));
             return edit;
         },
         "2147483647"},
    };
    for (const auto &c : cases) {
        // A long caption beside it in a window far too narrow: the layout squeezes what it can.
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        row->addWidget(new QLabel(QStringLiteral("Largura da etiqueta (mm) e mais um pouco"), &window));
        TNumericEdit *edit = c.make(&window);
        row->addWidget(edit);
        edit->setText(QString::fromUtf8(c.value));
        window.resize(40, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        EXPECT_GE(brxtest::EntryTextRoom(*edit), edit->fontMetrics().horizontalAdvance(edit->text()) + 1) << c.id;
        EXPECT_TRUE(brxtest::CaptionsThatDoNotFit(window).filter(QStringLiteral("entry")).isEmpty()) << c.id;
    }
}

TEST(NumericEditSizing, TheNaturalWidthStaysALineEditsWhereThatIsWider)
{
    // Dialogs keep the look they had: only the least width grew.
    TVecCurrenceEdit edit;
    QLineEdit plain;
    EXPECT_EQ(edit.sizeHint().width(), plain.sizeHint().width());
    EXPECT_LT(edit.minimumSizeHint().width(), edit.sizeHint().width());
    edit.SetWidestValue(QString(40, QLatin1Char('9')));
    EXPECT_EQ(edit.sizeHint().width(), edit.minimumSizeHint().width());
    EXPECT_GT(edit.sizeHint().width(), plain.sizeHint().width());
}
