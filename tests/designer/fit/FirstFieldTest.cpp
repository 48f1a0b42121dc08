// Every editor dialog, opened the way the program opens it and run as a run shows it, has the
// caret in its first field: what the user types goes there, and Ctrl+A then typing replaces
// the proposed value. Before, the parameter editor opened with the focus on its OK button, and
// Add, Ctrl+A, Backspace, Enter stored the proposed name unread.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/FirstField.h"
#include "designer/base/NumericEdits.h"
#include "designer/data/output/FmSaveToPic.h"
#include "designer/data/production/FmScanSet.h"
#include "designer/data/production/FmSearchSet.h"
#include "designer/data/serial/FmBatchGenNoRepeat.h"
#include "designer/data/server/FmPathItemEdit.h"
#include "designer/data/sources/FmDataSql.h"
#include "designer/data/sources/FmDataTxt.h"
#include "designer/dialogs/FmInputSpace.h"
#include "designer/dialogs/FmPaperProperty.h"
#include "designer/dialogs/FmParas.h"
#include "designer/dialogs/FmPrintCountData.h"
#include "designer/dialogs/FmSNList.h"
#include "designer/dialogs/content/FieldPicker.h"
#include "designer/dialogs/content/FmContent.h"
#include "tests/designer/fit/WindowOpeners.h"

using namespace brxtest;

namespace {

using TField = QWidget *(*)(QWidget &window);

// The editor dialogs and the field each opens in.
// clang-format off
const struct {
    const char *opener;
    TField field;
} kEditors[] = {
    {"parameter editor",     [](QWidget &w) -> QWidget * { return static_cast<TFmParaEdit &>(w).edtName; }},
    {"serial-number editor", [](QWidget &w) -> QWidget * { return static_cast<TFmSNEdit &>(w).edtName; }},
    {"content editor",       [](QWidget &w) -> QWidget * { return static_cast<TFmContent &>(w).txtText; }},
    {"spacing",              [](QWidget &w) -> QWidget * { return static_cast<TFmInputSpace &>(w).txtSpace; }},
    {"short-name editor",    [](QWidget &w) -> QWidget * { return static_cast<TFmPathItemEdit &>(w).edtName; }},
    {"print quantity",       [](QWidget &w) -> QWidget * { return static_cast<TFmPrintCountData &>(w).txtRecordCount; }},
    {"paper setup",          [](QWidget &w) -> QWidget * { return static_cast<TFmPaperProperty &>(w).cbbPrinter; }},
    {"save as picture",      [](QWidget &w) -> QWidget * { return static_cast<TFmSaveToPic &>(w).txtWidth; }},
    {"batch generation",     [](QWidget &w) -> QWidget * { return static_cast<TFmBatchGenNoRepeat &>(w).cbField; }},
    {"scan settings",        [](QWidget &w) -> QWidget * { return static_cast<TFmScanSet &>(w).txtCnt; }},
    {"search settings",      [](QWidget &w) -> QWidget * { return static_cast<TFmSearchSet &>(w).cbTableIndex; }},
    // The file is chosen through its button: the first field to type in is the separator.
    {"text-file source",     [](QWidget &w) -> QWidget * { return static_cast<TFmDataTxt &>(w).cbSeparator; }},
    {"SQL source",           [](QWidget &w) -> QWidget * { return static_cast<TFmDataSql &>(w).cbDriver; }},
    {"table-field picker",   [](QWidget &w) -> QWidget * { return static_cast<TFieldPicker &>(w).cbbField; }},
};
// clang-format on

bool Holds(const QWidget *field, const QWidget *focus)
{
    return focus && (focus == field || field->isAncestorOf(focus) || focus->focusProxy() == field);
}

// Where the focus is in `window`, and that typing goes there: an entry's text is replaced.
QStringList FocusFindings(QWidget &window, TField expected)
{
    QStringList findings;
    // The keys go where the application's focus is, once the window is the active one.
    if (!QTest::qWaitFor([&window] { return window.isAncestorOf(QApplication::focusWidget()); }, 3000))
        return {
            QStringLiteral("the focus is on %1, outside the window")
                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing")};
    QWidget *field = expected(window);
    QWidget *focus = QApplication::focusWidget();
    if (!Holds(field, focus))
        return {QStringLiteral("the focus is on %1, not on %2")
                    .arg(focus ? focus->metaObject()->className() + QStringLiteral(" ") + focus->objectName()
                               : QStringLiteral("nothing"),
                         field->objectName())};
    if (FirstFieldOf(window) != field)
        findings << QStringLiteral("%1 is not the first field").arg(field->objectName());
    const auto typed = [focus] {
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, QStringLiteral("7"));
    };
    if (auto *entry = qobject_cast<QLineEdit *>(field)) {
        typed();
        if (entry->text() != QStringLiteral("7"))
            findings << QStringLiteral("Ctrl+A and a key left \"%1\"").arg(entry->text());
    } else if (auto *area = qobject_cast<QPlainTextEdit *>(field)) {
        typed();
        if (area->toPlainText() != QStringLiteral("7"))
            findings << QStringLiteral("Ctrl+A and a key left \"%1\"").arg(area->toPlainText());
    }
    return findings;
}

} // namespace

TEST(FirstField, EveryEditorDialogOpensWithTheCaretInItsFirstField)
{
    TWindowBench bench(QStringLiteral("first-field"), QStringLiteral("ENGLISH"));
    for (const auto &editor : kEditors) {
        const QString id = QLatin1String(editor.opener);
        const auto opener = std::find_if(WindowOpeners().begin(), WindowOpeners().end(),
                                         [&id](const TWindowOpener &o) { return o.id == id; });
        ASSERT_NE(opener, WindowOpeners().end()) << editor.opener;
        const QStringList findings =
            bench.Visit(*opener, [&editor](QWidget &window) { return FocusFindings(window, editor.field); });
        EXPECT_TRUE(findings.isEmpty()) << editor.opener << ": " << findings.join(QStringLiteral("; ")).toStdString();
    }
}

// Every other dialog a run shows with a field in it opens there too.
TEST(FirstField, EveryDialogWithAFieldOpensInIt)
{
    TWindowBench bench(QStringLiteral("first-field-all"), QStringLiteral("ENGLISH"));
    for (const TWindowOpener &opener : WindowOpeners()) {
        const QStringList findings = bench.Visit(opener, [](QWidget &window) -> QStringList {
            QWidget *first = FirstFieldOf(window);
            if (!window.isModal() || !first)
                return {};
            return FocusFindings(window, [](QWidget &w) { return FirstFieldOf(w); });
        });
        EXPECT_TRUE(findings.isEmpty()) << opener.id.toStdString() << ": "
                                        << findings.join(QStringLiteral("; ")).toStdString();
    }
}

// Wherever a dialog puts the focus as it opens, the user sees it there: the field, list or
// button looks otherwise than it does without the focus. Before, the paper and label setup
// opened with the focus on its printer list, which showed no frame and no highlight, and what
// the user typed went there unseen; every dialog whose first field is a list did the same.
TEST(FirstField, EveryDialogShowsWhereItsFocusIs)
{
    TWindowBench bench(QStringLiteral("focus-shown"), QStringLiteral("PORTUGAL"));
    int seen = 0;
    for (const TWindowOpener &opener : WindowOpeners()) {
        const QStringList findings = bench.Visit(opener, [&seen](QWidget &window) -> QStringList {
            if (!window.isModal())
                return {};
            if (!QTest::qWaitFor([&window] { return window.isAncestorOf(QApplication::focusWidget()); }, 3000))
                return {};
            QWidget *focus = QApplication::focusWidget();
            // An empty list has no row to show the focus on (a picker with nothing to pick).
            if (auto *list = qobject_cast<QAbstractItemView *>(focus);
                list && list->model() && list->model()->rowCount() == 0)
                return {};
            // The default button is drawn highlighted, focused or not: Enter goes there.
            if (auto *button = qobject_cast<QPushButton *>(focus); button && button->isDefault())
                return {};
            // The control as drawn with the focus, then as drawn once the focus has left it.
            const QImage focused = focus->grab().toImage();
            focus->clearFocus();
            const QImage unfocused = focus->grab().toImage();
            focus->setFocus(Qt::OtherFocusReason);
            ++seen;
            if (focused == unfocused)
                return {QStringLiteral("%1 %2 has the focus and does not show it")
                            .arg(QLatin1String(focus->metaObject()->className()), focus->objectName())};
            return {};
        });
        EXPECT_TRUE(findings.isEmpty()) << opener.id.toStdString() << ": "
                                        << findings.join(QStringLiteral("; ")).toStdString();
    }
    EXPECT_GT(seen, 20) << "the dialogs were reached";
}
