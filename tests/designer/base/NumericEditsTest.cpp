// The character filters of the millimetre and integer edits, through real key events and the
// clipboard.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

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

// The entries filter characters, not keys: the editing shortcuts work in them as in any
// edit, and what is pasted is filtered as if it were typed.
TEST(NumericEdits, EditingShortcutsWorkAndPastedTextIsFiltered)
{
    using TMake = std::unique_ptr<QLineEdit> (*)();
    const TMake millimetres = [] { return std::unique_ptr<QLineEdit>(new TVecCurrenceEdit); };
    const TMake whole = [] { return std::unique_ptr<QLineEdit>(new TVecIntegerEdit); };
    const struct {
        const char *id;
        TMake make;
        const char *start;
        const char *clipboard; // before the keys
        std::vector<QKeySequence> keys;
        const char *expectedText;
        const char *expectedClipboard;
    } cases[] = {
        {"Backspace, Left and Delete edit a size",
         millimetres,
         "123",
         "",
         {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Delete},
         "1",
         ""},
        {"Backspace, Left and Delete edit a count",
         whole,
         "123",
         "",
         {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Delete},
         "1",
         ""},
        {"Ctrl+A then Delete empties", millimetres, "12.5", "", {QKeySequence::SelectAll, Qt::Key_Delete}, "", ""},
        {"Ctrl+C copies a size",
         millimetres,
         "12.5",
         "",
         {QKeySequence::SelectAll, QKeySequence::Copy},
         "12.5",
         "12.5"},
        {"Ctrl+X cuts", whole, "300", "", {QKeySequence::SelectAll, QKeySequence::Cut}, "", "300"},
        {"Ctrl+V pastes a size", millimetres, "", "-1234.56", {QKeySequence::Paste}, "-1234.56", "-1234.56"},
        {"Ctrl+V over the selection",
         millimetres,
         "-9",
         "-25,5",
         {QKeySequence::SelectAll, QKeySequence::Paste},
         "-25,5",
         "-25,5"},
        {"pasted letters and blanks dropped", millimetres, "", "12 mm.5", {QKeySequence::Paste}, "12.5", "12 mm.5"},
        {"pasted second separator and inner minus dropped",
         millimetres,
         "1",
         "2.3-4.5",
         {QKeySequence::Paste},
         "12.345",
         "2.3-4.5"},
        {"pasted into a whole number: digits only", whole, "", "1,200 dpi", {QKeySequence::Paste}, "1200", "1,200 dpi"},
        {"Ctrl+Z undoes what was typed", millimetres, "", "", {Qt::Key_4, Qt::Key_2, QKeySequence::Undo}, "", ""},
        {"Ctrl+Z undoes a paste", whole, "7", "55", {QKeySequence::Paste, QKeySequence::Undo}, "7", "55"},
    };
    for (const auto &c : cases) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        std::unique_ptr<QLineEdit> edit = c.make();
        edit->setText(QString::fromUtf8(c.start));
        edit->setCursorPosition(int(edit->text().size()));
        for (const QKeySequence &key : c.keys)
            QTest::keySequence(edit.get(), key);
        EXPECT_EQ(edit->text().toStdString(), c.expectedText) << c.id;
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.expectedClipboard) << c.id;
    }
}

// The context menu's Paste goes through the same filter as the keyboard's.
TEST(NumericEdits, TheContextMenusPasteIsFilteredToo)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("x-7.25 mm"));
    TVecCurrenceEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    bool pasted = false;
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("&Paste"))) {
            action->trigger();
            pasted = true;
        }
    }
    menu->close();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(edit.text().toStdString(), "-7.25");
}

// A key without a printable character is not the entry's to swallow: Esc and Enter reach
// the dialog around it.
TEST(NumericEdits, EscAndEnterReachTheDialog)
{
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        QDialog dialog;
        auto *edit = new TVecCurrenceEdit(&dialog);
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key(key));
        EXPECT_FALSE(dialog.isVisible()) << key;
        EXPECT_EQ(dialog.result(), key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted) << key;
    }
}
