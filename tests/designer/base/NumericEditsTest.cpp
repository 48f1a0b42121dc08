// The typed-character filters of the millimetre and integer edits, through real key events.
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/NumericEdits.h"

namespace {

// Types `keys` into an edit holding `start` with the caret at `caret`.
template <typename Edit> QString TypeInto(const QString &start, int caret, const QString &keys)
{
    Edit edit;
    edit.setText(start);
    edit.setCursorPosition(caret);
    QTest::keyClicks(&edit, keys);
    return edit.text();
}

} // namespace

TEST(NumericEdits, MillimetreEditFiltersTypedCharacters)
{
    struct {
        const char *id;
        const char *start;
        int caret;
        const char *keys;
        const char *expected;
    } cases[] = {
        {"0 into 0 refused", "0", 1, "0", "0"},
        {"5 into 0 taken", "0", 1, "5", "05"},
        {"0 into -0 refused", "-0", 2, "0", "-0"},
        {"0 after other digits taken", "1", 1, "0", "10"},
        {"minus at caret 0", "12", 0, "-", "-12"},
        {"minus after the first character refused", "12", 1, "-", "12"},
        {"second minus refused", "-1", 0, "-", "-1"},
        {"point at caret 0 refused", "5", 0, ".", "5"},
        {"decimal point", "1", 1, ".5", "1.5"},
        {"decimal comma under any locale", "1", 1, ",5", "1,5"},
        {"second separator refused", "1.5", 3, ",.2", "1.52"},
        {"letters and blanks dropped", "", 0, "a1 b2", "12"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypeInto<TVecCurrenceEdit>(QString::fromUtf8(c.start), c.caret, QString::fromUtf8(c.keys)),
                  QString::fromUtf8(c.expected))
            << c.id;
}

TEST(NumericEdits, IntegerEditTakesDigitsOnly)
{
    EXPECT_EQ(TypeInto<TVecIntegerEdit>(QString(), 0, QStringLiteral("-1.2,3x4")), QStringLiteral("1234"));
}

TEST(NumericEdits, KeyboardCopyAndPasteDoNothingButEditingKeysWork)
{
    for (const auto &make : {+[] { return std::unique_ptr<QLineEdit>(new TVecCurrenceEdit); },
                             +[] { return std::unique_ptr<QLineEdit>(new TVecIntegerEdit); }}) {
        std::unique_ptr<QLineEdit> edit = make();
        edit->setText(QStringLiteral("123"));
        edit->selectAll();
        QTest::keyClick(edit.get(), Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("123"));
        edit->setCursorPosition(3);
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
        QTest::keyClick(edit.get(), Qt::Key_Left);
        QTest::keyClick(edit.get(), Qt::Key_Delete);
        EXPECT_EQ(edit->text(), QStringLiteral("1"));
    }
}
