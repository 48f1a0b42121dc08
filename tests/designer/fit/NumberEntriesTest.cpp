// Every number entry of every window, opened as a user opens it, is one of the program's
// number entries, so that a text put in at once goes in whole or not at all everywhere: no
// plain spin box (which reads "1,200" as a thousands mark) and no plain entry with a number
// validator (which a paste passes character by character into the validator's hands). A
// number typed over an entry's whole selection is the number typed in every one of them, and
// a count past its range is refused with the range when the window commits it.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/frames/FramePanel.h"
#include "designer/frames/FrameValues.h"
#include "designer/frames/PaperFrame.h"
#include "designer/frames/TextFrame.h"
#include "engine/document/PageValues.h"
#include "tests/designer/fit/WindowOpeners.h"
#include "tests/support/DesignInvariants.h"
#include "tests/support/KnownOpenFaults.h"

using namespace brxtest;

namespace {

QStringList PlainNumberEntries(QWidget &window)
{
    QStringList found;
    for (QAbstractSpinBox *box : window.findChildren<QAbstractSpinBox *>()) {
        if (!qobject_cast<TWholeSpinBox *>(box))
            found << QStringLiteral("spin box %1 (%2)").arg(box->objectName(), box->metaObject()->className());
    }
    for (QLineEdit *edit : window.findChildren<QLineEdit *>()) {
        const QValidator *validator = edit->validator();
        const bool number =
            qobject_cast<const QIntValidator *>(validator) || qobject_cast<const QDoubleValidator *>(validator);
        if (number && !qobject_cast<TNumericEdit *>(edit) && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            found << QStringLiteral("entry %1 with a number validator").arg(edit->objectName());
    }
    return found;
}

} // namespace

TEST(NumberEntries, EveryWindowsNumberEntriesTakeAPasteWholeOrNotAtAll)
{
    TWindowBench bench(QStringLiteral("number-entries"), QStringLiteral("ENGLISH"));
    for (const TWindowOpener &opener : WindowOpeners()) {
        const QStringList found = bench.Visit(opener, PlainNumberEntries);
        EXPECT_TRUE(found.isEmpty()) << opener.id.toStdString() << ": "
                                     << found.join(QStringLiteral("; ")).toStdString();
    }
}

namespace {

// A number entry a user can type in: the field the keys go to, its text entry, and whether it
// takes a sign and decimals.
struct TNumberEntry {
    QWidget *field;
    QLineEdit *edit;
    bool isSigned, decimal;
    QString name;
};

bool Usable(const QWidget *field, const QLineEdit *edit)
{
    return field->isVisible() && field->isEnabled() && !edit->isReadOnly();
}

// The window's number entries, found as a new one would be: every program's number entry and
// whole-number spin box in it.
std::vector<TNumberEntry> NumberEntriesOf(QWidget &window)
{
    std::vector<TNumberEntry> entries;
    // The entry's name, or its kind and the frame or group it stands in.
    const auto named = [](const QWidget *field, qsizetype index) {
        const QWidget *in = field->parentWidget();
        while (in && in->objectName().isEmpty() && !qobject_cast<const TPropertyFrame *>(in))
            in = in->parentWidget();
        const QString where =
            in ? QLatin1String(in->metaObject()->className()) + QLatin1Char(' ') + in->objectName() : QString();
        return QStringLiteral("%1 %2 #%3 in %4")
            .arg(QLatin1String(field->metaObject()->className()), field->objectName())
            .arg(index)
            .arg(where);
    };
    const QList<TNumericEdit *> edits = window.findChildren<TNumericEdit *>();
    for (qsizetype i = 0; i < edits.size(); ++i) {
        TNumericEdit *edit = edits[i];
        if (Usable(edit, edit))
            entries.push_back({edit, edit, edit->Form().Signed, edit->Form().Decimal, named(edit, i)});
    }
    const QList<TWholeSpinBox *> boxes = window.findChildren<TWholeSpinBox *>();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        TWholeSpinBox *box = boxes[i];
        if (Usable(box, box->findChild<QLineEdit *>()))
            entries.push_back({box, box->findChild<QLineEdit *>(), box->minimum() < 0, false, named(box, i)});
    }
    return entries;
}

enum class TSelect { CtrlA, DoubleClick, Tab };

bool HasFocus(const TNumberEntry &entry)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == entry.field || entry.field->isAncestorOf(focus));
}

// The keys go where the application's focus is, once the window is the active one and the
// focus in it.
bool Activate(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window) &&
           QTest::qWaitFor([&window] { return window.isAncestorOf(QApplication::focusWidget()); }, 3000);
}

// The widget a Tab goes on from into `field`: the one before it in the focus chain that takes
// the focus by Tab.
QWidget *BeforeInTabOrder(QWidget *field)
{
    for (QWidget *w = field->previousInFocusChain(); w && w != field; w = w->previousInFocusChain()) {
        const bool inside = field->isAncestorOf(w) || w->focusProxy();
        if (!inside && w->window() == field->window() && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

// What the entry shows for the program, put back after each typing so that leaving the entry
// commits nothing (a frame applies an entry left with other text than its item's).
struct TShown {
    TNumberEntry entry;
    QString text;
    int value = 0;
    explicit TShown(const TNumberEntry &e) : entry(e), text(e.edit->text())
    {
        if (auto *box = qobject_cast<QSpinBox *>(e.field))
            value = box->value();
    }
    void PutBack() const { Put(text); }
    // `start` as the program would show it.
    void Put(const QString &start) const
    {
        if (auto *box = qobject_cast<QSpinBox *>(entry.field)) {
            box->setValue(start == text ? value : start.toInt());
            return;
        }
        entry.edit->setText(start);
        entry.edit->setModified(false);
    }
};

// Selects the whole of what the entry shows, `way`, as a user does; "" when it did, what
// went wrong otherwise.
QString SelectWhole(const TNumberEntry &entry, TSelect way, const TShown &shown, const QString &start)
{
    QLineEdit *edit = entry.edit;
    const QPoint onText(edit->fontMetrics().horizontalAdvance(start) / 2 + 4, edit->height() / 2);
    switch (way) {
    case TSelect::CtrlA:
        shown.Put(start);
        QTest::mouseMove(edit, onText);
        QTest::mouseClick(edit, Qt::LeftButton, {}, onText);
        if (!HasFocus(entry))
            return QStringLiteral("a click gives it no focus");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        break;
    case TSelect::DoubleClick:
        shown.Put(start);
        QTest::mouseMove(edit, onText);
        QTest::mouseDClick(edit, Qt::LeftButton, {}, onText);
        break;
    case TSelect::Tab: {
        QWidget *before = BeforeInTabOrder(entry.field);
        if (!before)
            return QStringLiteral("no field before it to Tab from");
        before->setFocus(Qt::OtherFocusReason);
        shown.Put(start);
        QTest::keyClick(before, Qt::Key_Tab);
        break;
    }
    }
    if (!HasFocus(entry))
        return QStringLiteral("the focus went to %1")
            .arg(QApplication::focusWidget() ? QLatin1String(QApplication::focusWidget()->metaObject()->className())
                                             : QLatin1String("nothing"));
    if (edit->selectedText() != edit->text())
        return QStringLiteral("\"%1\" of \"%2\" selected").arg(edit->selectedText(), edit->text());
    return {};
}

const char *NameOf(TSelect way)
{
    return way == TSelect::CtrlA ? "Ctrl+A" : way == TSelect::Tab ? "Tab" : "a double click";
}

// Each number typed over the whole text of each entry of the window, selected each way: the
// entry shows the number typed. What was found, and the document unchanged by the typing
// (nothing is committed) and the views in step.
QStringList TypedNumberFindings(QWidget &window, TFmMainDesign &main)
{
    // clang-format off
    const char *const numbers[] = {
        "0.5", "0.05", "-3", "12.25", "-0.5",  // decimals and signs over a selected 0
        "0", "7", "100000",                  // a zero over a zero, a digit, the most records typed
        "150000", "100001",                  // past the most: shown, for the commit to refuse
    };
    // clang-format on
    TLabelPrint &doc = *main.aLabelPrint();
    const QString before = brxtest::SavedForm(doc);
    const QString viewsBefore = BreachText(ViewsInStep(main));
    QStringList findings;
    if (!Activate(window))
        return {QStringLiteral("the window does not take the keys")};
    for (const TNumberEntry &entry : NumberEntriesOf(window)) {
        const TShown shown(entry);
        const auto *box = qobject_cast<const QSpinBox *>(entry.field);
        // Each entry holding a zero (the least a count box holds), and a sign where it takes one.
        QStringList starts{box ? QString::number(std::max(box->minimum(), 0)) : QStringLiteral("0")};
        if (entry.isSigned)
            starts << QStringLiteral("-1");
        for (const QString &start : starts) {
            for (const TSelect way : {TSelect::CtrlA, TSelect::DoubleClick, TSelect::Tab}) {
                // A double click selects a word, and a sign stands apart from the digits.
                if (way == TSelect::DoubleClick && start.startsWith(QLatin1Char('-')))
                    continue;
                for (const char *number : numbers) {
                    const QString typed = QLatin1String(number);
                    if ((typed.contains(QLatin1Char('.')) && !entry.decimal) ||
                        (typed.startsWith(QLatin1Char('-')) && !entry.isSigned))
                        continue;
                    const QString where = QStringLiteral("%1 holding %2, %3 typed after %4")
                                              .arg(entry.name, start, typed, QLatin1String(NameOf(way)));
                    const QString unselected = SelectWhole(entry, way, shown, start);
                    if (!unselected.isEmpty()) {
                        findings << where + QStringLiteral(": ") + unselected;
                        shown.PutBack();
                        break;
                    }
                    QTest::keyClicks(QApplication::focusWidget(), typed);
                    if (entry.edit->text() != typed)
                        findings << where + QStringLiteral(": shows \"%1\"").arg(entry.edit->text());
                    shown.PutBack();
                }
            }
        }
    }
    if (brxtest::SavedForm(doc) != before)
        findings << QStringLiteral("typing without a commit changed the document");
    // The views as much in step with the document as before the typing.
    if (const QString views = BreachText(ViewsInStep(main)); views != viewsBefore)
        findings << views;
    return findings;
}

} // namespace

// "0.5" typed over a selected "0" was stored as 5 in every margin, gap, spacing and size
// (reached by Tab, Ctrl+A or a double click), and the print quantity's "150000" ran 15000.
TEST(NumberEntries, EveryNumberEntryShowsTheNumberTypedOverItsWholeSelection)
{
    TWindowBench bench(QStringLiteral("number-entries-typed"), QStringLiteral("ENGLISH"));
    QStringList seen;
    for (const TWindowOpener &opener : WindowOpeners()) {
        const QStringList found = bench.Visit(opener, [&bench, &seen, &opener](QWidget &window) {
            if (!NumberEntriesOf(window).empty())
                seen << opener.id;
            return TypedNumberFindings(window, bench.Window());
        });
        EXPECT_TRUE(found.isEmpty()) << opener.id.toStdString() << ":\n" << found.join(QLatin1Char('\n')).toStdString();
    }
    // The windows the issue was met in are among those typed in.
    for (const char *window : {"docked paper frame", "docked text frame", "paper setup", "print quantity"})
        EXPECT_TRUE(seen.contains(QLatin1String(window))) << window;
}

namespace {

// Each whole-number spin box of a window with a default button, typed one past its most (and
// one below its least, where that is a number it takes), and the window's default button
// clicked: the window refuses with a message naming the range end and stays open, the box
// showing the value it held.
QStringList CountRefusalFindings(QWidget &window, TLabelPrint &doc)
{
    const QString before = brxtest::SavedForm(doc);
    QPushButton *commit = nullptr;
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->isDefault() && button->isVisible() && button->isEnabled())
            commit = button;
    }
    QStringList findings;
    if (!commit || window.findChildren<TWholeSpinBox *>().isEmpty())
        return findings;
    if (!Activate(window))
        return {QStringLiteral("the window does not take the keys")};
    for (TWholeSpinBox *box : window.findChildren<TWholeSpinBox *>()) {
        if (!Usable(box, box->findChild<QLineEdit *>()))
            continue;
        struct {
            qint64 typed;
            int end;
        } outside[] = {{qint64(box->TypedMaximum()) + 1, box->TypedMaximum()}, {qint64(box->minimum()) - 1, 0}};
        for (const auto &[typed, end] : outside) {
            if (typed < 0 && box->minimum() >= 0)
                continue;
            const QString held = box->text();
            const QString where = QStringLiteral("%1 %2 typed").arg(box->objectName()).arg(typed);
            QStringList said;
            const TScopedErrorSink sink([&said](const QString &message) { said << message; });
            QTest::mouseMove(box->findChild<QLineEdit *>());
            QTest::mouseClick(box->findChild<QLineEdit *>(), Qt::LeftButton);
            if (!box->hasFocus())
                return findings << where + QStringLiteral(": a click does not give it the focus");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QString::number(typed));
            if (box->text() != QString::number(typed))
                findings << where + QStringLiteral(": shows %1").arg(box->text());
            QTest::mouseMove(commit);
            QTest::mouseClick(commit, Qt::LeftButton);
            if (!window.isVisible())
                return findings << where + QStringLiteral(": the window closed");
            if (said.size() != 1 || !said.first().contains(QString::number(end ? end : box->minimum())))
                findings << where + QStringLiteral(": said \"%1\"").arg(said.join(QLatin1Char('|')));
            if (box->text() != held)
                findings << where + QStringLiteral(": shows %1, not the %2 it held").arg(box->text(), held);
        }
    }
    if (brxtest::SavedForm(doc) != before)
        findings << QStringLiteral("a refused count changed the document");
    return findings;
}

} // namespace

// A count typed past its range in a dialog (150000 records, 10000 copies, 1001 columns) is
// refused when the dialog's default button commits it, never committed as another count.
TEST(NumberEntries, EveryDialogRefusesACountPastItsRangeAtItsCommit)
{
    TWindowBench bench(QStringLiteral("number-entries-counts"), QStringLiteral("ENGLISH"));
    for (const TWindowOpener &opener : WindowOpeners()) {
        const QStringList found = bench.Visit(
            opener, [&bench](QWidget &window) { return CountRefusalFindings(window, *bench.Window().aLabelPrint()); });
        EXPECT_TRUE(found.isEmpty()) << opener.id.toStdString() << ":\n" << found.join(QLatin1Char('\n')).toStdString();
    }
}

namespace {

using TFrameEntry = QLineEdit *(*)(TPropertyFrame &);
template <class TFrame, TVecCurrenceEdit *TFrame::*edit> QLineEdit *EntryOf(TPropertyFrame &frame)
{
    return dynamic_cast<TFrame &>(frame).*edit;
}

// The message the commit gives for a value outside the range of a page value or of the
// current item's value: the label-file loader's words for it.
using TRefusal = QString (*)(const TPropertyFrame &, TFixed);
template <TFixed TPageValues::*value> QString PageRefusal(const TPropertyFrame &, TFixed typed)
{
    return PageValueRefusal(PageValueRange(value), typed.raw).Message();
}
QString ItemLeftRefusal(const TPropertyFrame &frame, TFixed typed)
{
    return ItemValueRefusal(*frame.BoundItem(), "Left", typed).Message();
}

// The text the entry's row shows for what the bound object holds.
QString HeldBy(const TPropertyFrame &frame, const QLineEdit *edit)
{
    for (const TPropertyFrame::TEntryView &view : frame.EntryViews()) {
        if (view.Edit == edit)
            return view.Value;
    }
    return QStringLiteral("(no entry row)");
}

} // namespace

// The issue as a user met it, in Korean: a margin, a size or a spacing holding 0, its text
// selected by Ctrl+A, by Tab or by a double click, a number typed and Enter pressed. The
// document holds exactly the number typed, or the entry is refused with the range in the
// label-file loader's words and the document keeps its value; after each row the views follow
// the document and the step is one undo step.
TEST(NumberEntries, ANumberTypedOverAFramesEntryIsWhatTheDocumentHolds)
{
    TWindowBench bench(QStringLiteral("number-entries-frames"), QStringLiteral("KOREAN"));
    const auto opener = [](const char *id) {
        return *std::find_if(WindowOpeners().begin(), WindowOpeners().end(),
                             [id](const TWindowOpener &o) { return o.id == QLatin1String(id); });
    };
    const TFrameEntry left = EntryOf<TFrmPaperProp, &TFrmPaperProp::txtLeft>;
    const TFrameEntry top = EntryOf<TFrmPaperProp, &TFrmPaperProp::txtTop>;
    const TFrameEntry width = EntryOf<TFrmPaperProp, &TFrmPaperProp::txtWidth>;
    const TFrameEntry columnGap = EntryOf<TFrmPaperProp, &TFrmPaperProp::txtColumnMargin>;
    const TFrameEntry charSpace = [](TPropertyFrame &f) -> QLineEdit * {
        return dynamic_cast<TFrmTextProp &>(f).txtCharSpace;
    };
    const TFrameEntry lineSpace = EntryOf<TFrmTextProp, &TFrmTextProp::txtLineSpace>;
    const TFrameEntry itemLeft = [](TPropertyFrame &f) -> QLineEdit * {
        return dynamic_cast<TFrmTextProp &>(f).txtLeft;
    };
    // clang-format off
    const struct {
        const char *id;
        const char *window;
        TFrameEntry entry;
        const char *holding;
        const char *typed;
        TRefusal refusal; // null: stored as typed
    } cases[] = {
        {"paper frame, left margin 0.5 over 0",     "docked paper frame", left,      "0",  "0.5",    nullptr},
        {"paper frame, left margin -3 over 0",      "docked paper frame", left,      "0",  "-3",     nullptr},
        {"paper frame, left margin past the range", "docked paper frame", left,      "0",  "100000", PageRefusal<&TPageValues::Left>},
        {"paper frame, top 12.25 over 0",           "docked paper frame", top,       "0",  "12.25",  nullptr},
        {"paper frame, column gap 0.05 over 0",     "docked paper frame", columnGap, "0",  "0.05",   nullptr},
        {"paper frame, label width 0.5 over 50",    "docked paper frame", width,     "50", "0.5",    nullptr},
        {"paper frame, label width below the least", "docked paper frame", width,    "50", "0.05",   PageRefusal<&TPageValues::Width>},
        {"text frame, character spacing 0.3 over 0", "docked text frame", charSpace, "0",  "0.3",    nullptr},
        {"text frame, line spacing 0.5 over 0",     "docked text frame",  lineSpace, "0",  "0.5",    nullptr},
        {"text frame, left 0.5 over 0",             "docked text frame",  itemLeft,  "0",  "0.5",    nullptr},
        {"text frame, left past the range",         "docked text frame",  itemLeft,  "0",  "100000", ItemLeftRefusal},
    };
    // clang-format on
    for (const auto &c : cases) {
        const QStringList found = bench.Visit(opener(c.window), [&bench, &c](QWidget &) {
            QStringList findings;
            TFmMainDesign &main = bench.Window();
            TPropertyFrame &frame = *main.PropertyPanel().Current();
            QLineEdit *edit = c.entry(frame);
            const TNumberEntry entry{edit, edit, true, true, QLatin1String(c.id)};
            for (const TSelect way : {TSelect::CtrlA, TSelect::Tab, TSelect::DoubleClick}) {
                const QString where =
                    QStringLiteral("%1, after %2").arg(QLatin1String(c.id), QLatin1String(NameOf(way)));
                // The document holds the value the entry is selected over.
                edit->setText(QLatin1String(c.holding));
                QTest::keyClick(edit, Qt::Key_Return);
                if (HeldBy(frame, edit) != QLatin1String(c.holding))
                    return findings << where + QStringLiteral(": the document does not hold ") + c.holding;
                TDocumentWatch watch(main);
                watch.Begin();
                QStringList said;
                const TScopedErrorSink sink([&said](const QString &message) { said << message; });
                const QString unselected = SelectWhole(entry, way, TShown(entry), QLatin1String(c.holding));
                if (!unselected.isEmpty()) {
                    findings << where + QStringLiteral(": ") + unselected;
                    continue;
                }
                QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.typed));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                const TFixed typed = StrToFixed(QLatin1String(c.typed));
                const QString expectedSaid = c.refusal ? c.refusal(frame, typed) : QString();
                const QString expectedHeld = c.refusal ? QLatin1String(c.holding) : ShowLength(typed);
                if (said != (c.refusal ? QStringList{expectedSaid} : QStringList{}))
                    findings << where + QStringLiteral(": said \"%1\", not \"%2\"").arg(said.join(u'|'), expectedSaid);
                if (HeldBy(frame, edit) != expectedHeld)
                    findings << where + QStringLiteral(": the document holds %1, not %2")
                                            .arg(HeldBy(frame, edit), expectedHeld);
                if (edit->text() != expectedHeld)
                    findings << where + QStringLiteral(": the entry shows %1").arg(edit->text());
                const TBreaches breaches = watch.EndAll(c.refusal ? slLook : slEdit);
                if (!breaches.isEmpty())
                    findings << where + QStringLiteral(":\n") + BreachText(breaches);
            }
            return findings;
        });
        EXPECT_TRUE(found.isEmpty()) << c.id << ":\n" << found.join(QLatin1Char('\n')).toStdString();
    }
}
