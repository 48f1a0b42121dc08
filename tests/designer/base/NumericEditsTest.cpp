// The character filters of the millimetre and integer edits, through real key events and the
// clipboard.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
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

// The entries filter characters, not keys: the editing shortcuts work in them as in any edit.
TEST(NumericEdits, EditingShortcutsWork)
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

namespace {

// The ways a text is put into an entry at once.
enum class TPut { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };

const TPut kEveryWay[] = {TPut::CtrlV, TPut::ShiftInsert, TPut::ContextMenu, TPut::Drop, TPut::InputMethod};

const char *NameOf(TPut way)
{
    switch (way) {
    case TPut::CtrlV:
        return "Ctrl+V";
    case TPut::ShiftInsert:
        return "Shift+Insert";
    case TPut::ContextMenu:
        return "the context menu's Paste";
    case TPut::Drop:
        return "a drop";
    case TPut::InputMethod:
        return "an input method's commit";
    }
    return "?";
}

// Triggers Paste in the context menu that shows (after Select All when `all`: a spin box shows
// its value afresh as its menu opens); a spin box runs its menu in a loop of its own, an entry
// pops it up and returns.
void PasteFromTheMenu(QLineEdit *edit, bool all)
{
    if (all)
        edit->selectAll();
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
    EXPECT_TRUE(pasted);
}

// Puts `text` into the entry `field` (its text entry `edit`) where its caret or selection is,
// as a user does it `way`; `all`: over the whole text.
void Put(TPut way, QWidget *field, QLineEdit *edit, const QString &text, bool all)
{
    QGuiApplication::clipboard()->setText(text);
    switch (way) {
    case TPut::CtrlV:
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case TPut::ShiftInsert:
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case TPut::ContextMenu: {
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        if (qobject_cast<QAbstractSpinBox *>(field))
            QTimer::singleShot(0, field, [edit, all] { PasteFromTheMenu(edit, all); });
        QApplication::sendEvent(field, &event);
        if (!qobject_cast<QAbstractSpinBox *>(field))
            PasteFromTheMenu(edit, all);
        break;
    }
    case TPut::Drop: {
        QMimeData data;
        data.setText(text);
        const QPointF end(edit->width() - 3, edit->height() / 2.0);
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
        break;
    }
    case TPut::InputMethod: {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(field, &event);
        break;
    }
    }
}

// An entry of each kind the windows use.
struct TEntryKind {
    std::unique_ptr<QWidget> field;
    QLineEdit *edit;
};
TEntryKind Millimetres()
{
    auto *edit = new TVecCurrenceEdit;
    return {std::unique_ptr<QWidget>(edit), edit};
}
TEntryKind Count()
{
    auto *edit = new TVecIntegerEdit;
    return {std::unique_ptr<QWidget>(edit), edit};
}
TEntryKind SignedCount()
{
    auto *edit = new TVecIntegerEdit;
    edit->SetSigned(true);
    return {std::unique_ptr<QWidget>(edit), edit};
}
TEntryKind RecordCount()
{
    auto *box = new TWholeSpinBox;
    box->setRange(1, 100000);
    return {std::unique_ptr<QWidget>(box), box->findChild<QLineEdit *>()};
}

} // namespace

// A text put in at once goes in whole when it is one number in the entry's form, and is
// refused whole otherwise: filtered character by character, "1,234.5" would become "1,2345"
// and be stored as 1.2345 mm. The same for every way a text is put in.
TEST(NumericEdits, APasteGoesInWholeOrNotAtAll)
{
    const struct {
        const char *id;
        TEntryKind (*make)();
        const char *start; // the entry's text; the text is put in at its end
        const char *put;
        const char *expected;
        bool all = false; // put over the whole text, as into a spin box showing its value
    } cases[] = {
        {"a thousands mark and a decimal point", Millimetres, "", "1,234.5", ""},
        {"letters around the digits", Millimetres, "", "x12.5y,3", ""},
        {"a unit after the number", Millimetres, "", "12 mm", ""},
        {"two separators", Millimetres, "", "1.2.3", ""},
        {"a separator alone is no number", Millimetres, "12", ".5", "12"},
        {"a sign after the first place", Millimetres, "12", "-3", "12"},
        {"a second separator in the entry", Millimetres, "1.5", "2.5", "1.5"},
        {"a size", Millimetres, "", "12.5", "12.5"},
        {"a negative size with a decimal comma", Millimetres, "", "-25,5", "-25,5"},
        {"a number with blanks and a line break around it", Millimetres, "", " 7.25\n", "7.25"},
        {"digits after a separator typed", Millimetres, "1.", "25", "1.25"},
        {"a count", Count, "", "1200", "1200"},
        {"a count with a thousands mark", Count, "", "1,200", ""},
        {"a count with decimals", Count, "", "12.0", ""},
        {"a count with a sign", Count, "", "-5", ""},
        {"a step counting down", SignedCount, "", "-5", "-5"},
        {"a sign behind", SignedCount, "", "5-", ""},
        {"records", RecordCount, "1", "250", "250", true},
        {"records with a thousands mark", RecordCount, "1", "1,234", "1", true},
        {"records with decimals", RecordCount, "1", "2.5", "1", true},
        {"records with a letter", RecordCount, "1", "x5", "1", true},
        {"more records than typed counts take", RecordCount, "1", "150000", "1", true},
    };
    for (const auto &c : cases) {
        for (const TPut way : kEveryWay) {
            const std::string id = std::string(c.id) + ", by " + NameOf(way);
            TEntryKind entry = c.make();
            entry.field->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(entry.field.get())) << id;
            entry.field->activateWindow();
            entry.field->setFocus();
            // An entry that takes no drop at all has nothing to refuse.
            if (way == TPut::Drop && (!entry.edit->acceptDrops() || c.all))
                continue;
            entry.edit->setText(QString::fromUtf8(c.start));
            if (c.all)
                entry.edit->selectAll();
            else
                entry.edit->end(false);
            Put(way, entry.field.get(), entry.edit, QString::fromUtf8(c.put), c.all);
            EXPECT_EQ(entry.edit->text().toStdString(), c.expected) << id;
        }
    }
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
