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
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "designer/base/NumericEdits.h"
#include "platform/AppError.h"
#include "tests/support/LanguageSupport.h"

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
        // Shown whole as put in, for the window's commit to refuse with the range.
        {"more records than typed counts take", RecordCount, "1", "150000", "150000", true},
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

namespace {

// How a user selects an entry's whole text before typing over it.
enum class TSelect { CtrlA, DoubleClick, Tab };

const char *NameOf(TSelect way)
{
    switch (way) {
    case TSelect::CtrlA:
        return "Ctrl+A";
    case TSelect::DoubleClick:
        return "a double click";
    case TSelect::Tab:
        return "Tab";
    }
    return "?";
}

// A window with an entry before the number entry, as in any form: Tab from it selects the
// number entry's text.
struct TForm {
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    TEntryKind entry;
    explicit TForm(TEntryKind kind) : entry(std::move(kind))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        entry.field->setParent(&window);
        layout->addWidget(entry.field.get());
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~TForm() { (void)entry.field.release(); } // the window owns it now
};

// Selects the entry's whole text `way`, as a user does it, the pointer moving onto the entry
// before it presses.
void SelectWhole(TForm &form, TSelect way)
{
    QLineEdit *edit = form.entry.edit;
    const QPoint onText(edit->fontMetrics().horizontalAdvance(edit->text()) / 2 + 4, edit->height() / 2);
    switch (way) {
    case TSelect::CtrlA:
        QTest::mouseMove(edit, onText);
        QTest::mouseClick(edit, Qt::LeftButton, {}, onText);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        break;
    case TSelect::DoubleClick:
        QTest::mouseMove(edit, onText);
        QTest::mouseDClick(edit, Qt::LeftButton, {}, onText);
        break;
    case TSelect::Tab:
        form.before->setFocus();
        QTest::keyClick(form.before, Qt::Key_Tab);
        break;
    }
}

TEntryKind SignedCountBox()
{
    auto *box = new TWholeSpinBox;
    box->setRange(-50, 50);
    return {std::unique_ptr<QWidget>(box), box->findChild<QLineEdit *>()};
}

} // namespace

// A number typed over a whole selection is the number typed, whatever the entry held and
// however the text was selected: every key is judged against the text it would make, the
// selection replaced. Judged against the text with the selection, "0.5" typed over a selected
// "0" lost its "0" and its "." and was stored as 5; "-3" over a selected "-7" lost its sign.
// A number past a spin box's range is shown as typed (its commit refuses it), where QSpinBox
// dropped the digit that went past: "150000" became 15000.
TEST(NumericEdits, ANumberTypedOverTheWholeSelectionIsTheNumberTyped)
{
    enum TKind : unsigned { kMm = 1, kCount = 2, kSignedCount = 4, kRecords = 8, kSignedBox = 16 };
    const struct {
        TKind kind;
        const char *id;
        TEntryKind (*make)();
        std::vector<const char *> starts; // what the entry holds when it is selected
    } kinds[] = {
        {kMm, "millimetres", Millimetres, {"0", "12.5", "-7"}},
        {kCount, "count", Count, {"0", "300"}},
        {kSignedCount, "step", SignedCount, {"0", "-7"}},
        {kRecords, "records 1 to 100000", RecordCount, {"1", "30"}},
        {kSignedBox, "spin box -50 to 50", SignedCountBox, {"0", "-7"}},
    };
    const unsigned all = kMm | kCount | kSignedCount | kRecords | kSignedBox;
    // clang-format off
    const struct {
        const char *typed;
        unsigned kinds; // the entries whose form the number has
        const char *why;
    } cases[] = {
        {"0.5",    kMm,                           "a half: the 0 and the point were dropped over a selected 0"},
        {"0.05",   kMm,                           "two zeros before the digit"},
        {"-0.5",   kMm,                           "a sign, a zero and a point"},
        {"12.25",  kMm,                           "two decimals"},
        {"-3",     kMm | kSignedCount | kSignedBox, "a sign over a text that has one"},
        {"0",      all,                           "a zero over a zero"},
        {"7",      all,                           "one digit"},
        {"100000", all,                           "the most records a user types"},
        {"150000", all,                           "past the records' most: shown, for the commit to refuse"},
        {"-80",    kMm | kSignedCount | kSignedBox, "past the least of a signed box"},
    };
    // clang-format on
    for (const auto &kind : kinds) {
        for (const char *start : kind.starts) {
            for (const TSelect way : {TSelect::CtrlA, TSelect::DoubleClick, TSelect::Tab}) {
                // A double click selects a word: a sign or a decimal point stands apart.
                const QByteArray held(start);
                if (way == TSelect::DoubleClick && (held.contains('-') || held.contains('.')))
                    continue;
                for (const auto &c : cases) {
                    if (!(c.kinds & kind.kind))
                        continue;
                    const std::string id = std::string(kind.id) + " holding " + start + ", " + c.typed +
                                           " typed after " + NameOf(way) + " (" + c.why + ")";
                    TForm form(kind.make());
                    if (auto *box = qobject_cast<QSpinBox *>(form.entry.field.get()))
                        box->setValue(QString::fromUtf8(start).toInt());
                    else
                        form.entry.edit->setText(QString::fromUtf8(start));
                    SelectWhole(form, way);
                    ASSERT_EQ(form.entry.edit->selectedText().toStdString(), start) << id;
                    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
                    EXPECT_EQ(form.entry.edit->text().toStdString(), c.typed) << id;
                }
            }
        }
    }
}

// A spin box keeps a number outside its range shown as typed when it is left or Enter goes on
// to the window, and its commit refuses it with the range, the box going back to the value it
// held before the typing; a number within the range is committed. A value the program put in
// past what a user may type (the records "print all" found) is committed as it stands.
TEST(NumericEdits, ASpinBoxRefusesANumberOutsideItsRangeAtTheCommit)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    const QString refusal = QStringLiteral("Records must be a whole number from 1 to 100000");
    enum class TLeave { Stay, Tab, Enter };
    // clang-format off
    const struct {
        const char *id;
        int held;           // the box's value before the typing
        const char *typed;  // over the whole text; empty: the text deleted
        TLeave leave;
        const char *shown;  // what the box shows once left
        int committed;      // -1: refused
    } cases[] = {
        {"past the most, Enter",         30,     "150000", TLeave::Enter, "150000", -1},
        {"one past the most, Tab",       30,     "100001", TLeave::Tab,   "100001", -1},
        {"below the least, Tab",         30,     "0",      TLeave::Tab,   "0",      -1},
        {"emptied, Tab",                 30,     "",       TLeave::Tab,   "",       -1},
        {"too large to hold, Enter",     30,     "99999999999999999999", TLeave::Enter, "99999999999999999999", -1},
        {"within, Tab",                  30,     "2500",   TLeave::Tab,   "2500",   2500},
        {"the most, Enter",              30,     "100000", TLeave::Enter, "100000", 100000},
        {"within, not left",             30,     "12",     TLeave::Stay,  "12",     12},
        {"the found count, kept",        250000, nullptr,  TLeave::Tab,   "250000", 250000},
        {"typed over the found count",   250000, "200000", TLeave::Tab,   "200000", -1},
    };
    // clang-format on
    for (const auto &c : cases) {
        TForm form(RecordCount());
        auto *box = static_cast<TWholeSpinBox *>(form.entry.field.get());
        box->ShowHeld(c.held);
        SelectWhole(form, TSelect::CtrlA);
        if (c.typed && *c.typed)
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        else if (c.typed)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        if (c.leave == TLeave::Tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (c.leave == TLeave::Enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(box->text().toStdString(), c.shown) << c.id;
        if (c.committed >= 0) {
            EXPECT_EQ(box->Committed(QStringLiteral("Records")), c.committed) << c.id;
            continue;
        }
        try {
            box->Committed(QStringLiteral("Records"));
            ADD_FAILURE() << c.id << ": committed";
        } catch (const EAppError &e) {
            EXPECT_EQ(e.Message(), refusal) << c.id;
        }
        EXPECT_EQ(box->text(), QString::number(c.held)) << c.id << ": back to the value held";
        EXPECT_TRUE(box->hasFocus()) << c.id;
        EXPECT_EQ(box->findChild<QLineEdit *>()->selectedText(), box->text()) << c.id;
    }
}
