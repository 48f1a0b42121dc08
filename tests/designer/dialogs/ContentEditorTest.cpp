// The content editor and its pickers: the expression each picker builds, the cancelled and
// empty cases, the date previews on a fixed clock, and the editor's insert and OK.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "designer/base/NumericEdits.h"
#include "designer/dialogs/content/ContentPickers.h"
#include "designer/dialogs/content/FieldPicker.h"
#include "designer/dialogs/content/FmContent.h"
#include "designer/dialogs/content/GridPicker.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/GLang.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/items/LabelText.h"
#include "tests/designer/dialogs/DialogAnswers.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/SqlTestSupport.h"

namespace {

using brxtest::TDialogAnswers;

// Chooses a grid row (by a double click when asked) and presses OK.
TDialogAnswers::TAnswer GridRow(int row, bool doubleClick = false)
{
    // The answer casts the running dialog to TGridPicker, so it fits only grid pickers; a
    // dynamic_cast of a reference to any other dialog type throws std::bad_cast.
    return [=](QDialog &dialog) {
        auto &picker = dynamic_cast<TGridPicker &>(dialog);
        if (doubleClick) {
            // The double click is emitted as the grid's signal, not simulated with the mouse, and
            // no OK follows, so the case passes only if the picker accepts on that signal itself.
            emit picker.grid->cellDoubleClicked(row, 0);
            return;
        }
        // A negative row leaves the current cell untouched, which is how the empty-list cases
        // press OK with nothing chosen.
        if (row >= 0)
            picker.grid->setCurrentCell(row, 0);
        QTest::mouseClick(picker.btnOK, Qt::LeftButton);
    };
}

// Answers a TFieldPicker by choosing the combo box entry at index and pressing OK; the index is
// zero-based, so Field(19) is the twentieth entry.
TDialogAnswers::TAnswer Field(int index)
{
    return [=](QDialog &dialog) {
        auto &picker = dynamic_cast<TFieldPicker &>(dialog);
        picker.cbbField->setCurrentIndex(index);
        QTest::mouseClick(picker.btnOK, Qt::LeftButton);
    };
}

// Rejecting leaves the result Rejected, and the pickers report that as a cancelled pick with empty
// text.
void Cancel(QDialog &dialog)
{
    dialog.reject();
}

// The grid rows follow the order in which the parameters are added: row 0 is 参数1 and row 1 is
// Batch.
struct TDoc {
    TDoc()
    {
        doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("参数1"), QStringLiteral("1")));
        doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Batch"), QStringLiteral("B7")));
        doc.AddSN(std::make_unique<TLabelSN>(QStringLiteral("序号1")));
    }
    TLabelPrint doc;
};

// The editor shown over a text "AB" of a document with two parameters and a serial number,
// its dialogs answered by the test.
struct TShownEditor {
    // The text is set before SetObj so the editor loads "AB", and the editor is shown so the focus
    // tests can wait for it to become active.
    TShownEditor()
    {
        item->SetText(QStringLiteral("AB"));
        editor.SetObj(*item);
        editor.show();
    }
    // Members are built in declaration order. d must come before item, whose initializer adds to
    // d.doc. answers must come before editor, so the runner exists before the editor can open a
    // picker and outlives the editor when both are destroyed.
    TDoc d;
    TLabelItem *item = d.doc.AddItem(std::make_unique<TLabelText>(&d.doc));
    TDialogAnswers answers;
    TFmContent editor;
};

// Finds the code in column 0 and returns its preview from column 1. A missing code gives "(none)",
// so the check fails with a readable value instead of an out-of-range access.
QString PreviewOf(const std::vector<QStringList> &rows, const char *code)
{
    for (const QStringList &row : rows) {
        if (row.at(0) == QLatin1String(code))
            return row.at(1);
    }
    return QStringLiteral("(none)");
}

} // namespace

// A text added to a picker without its translations fails here, because each section's keys must
// appear in every language file.
TEST(ContentEditor, EveryKeyIsInEveryLanguageFile)
{
    for (const TTextSection &section :
         {TContentTexts::Keys(), TParaSelectTexts::Keys(), TSNSelectTexts::Keys(), TSqlFieldSelectTexts::Keys(),
          TControlCharSelectTexts::Keys(), TAddDateTimeTexts::Keys(), TTableFieldSelectTexts::Keys(),
          TAddSysVarTexts::Keys(), TTxtFieldSelectTexts::Keys()})
        brxtest::ExpectEveryKeyInEveryLanguageFile(section);
}

TEST(ContentEditor, EachPickerBuildsItsExpression)
{
    // The parameter cases run on d (two parameters, one serial number) or on empty (none), which
    // shows how each picker behaves with an empty list.
    TDoc d;
    TLabelPrint empty;
    // clang-format off
    const struct {
        const char *id;
        std::function<TPick()> pick;
        TDialogAnswers::TAnswer answer;
        const char *text;
        bool cancelled;
    } cases[] = {
        {"parameter",                 [&] { return SelectParaExpr(d.doc); },   GridRow(1),        "[#%Batch%#]",  false},
        {"parameter, double click",   [&] { return SelectParaExpr(d.doc); },   GridRow(0, true),  "[#%参数1%#]",  false},
        {"parameter name",            [&] { return SelectParaName(d.doc); },   GridRow(1),        "Batch",        false},
        {"no parameters: still OK",   [&] { return SelectParaExpr(empty); },   GridRow(-1),       "[#%%#]",       false},
        {"no parameters: empty name", [&] { return SelectParaName(empty); },   GridRow(-1),       "",             false},
        {"cancelled",                 [&] { return SelectParaExpr(d.doc); },   Cancel,            "",             true},
        {"serial number",             [&] { return SelectSNExpr(d.doc); },     GridRow(0),        "[#&序号1&#]",  false},
        {"carriage return",           SelectControlCharExpr,                   GridRow(13),       "[#{13}#]",     false},
        {"DEL",                       SelectControlCharExpr,                   GridRow(32),       "[#{127}#]",    false},
        {"ISO week",                  SelectDateTimeExpr,                      GridRow(14),       "[#@week@#]",   false},
        {"page number",               SelectSysVarExpr,                        GridRow(5),        "[#<PageIdx>#]", false},
        {"first text column",         SelectTxtFieldExpr,                      Field(0),          "[#T0T#]",      false},
        {"text column 20",            SelectTxtFieldExpr,                      Field(19),         "[#T19T#]",     false},
        {"table field 20",            SelectTableFieldExpr,                    Field(19),         "[#(Field20)#]", false},
    };
    // clang-format on
    for (const auto &c : cases) {
        // Each case gets a fresh runner, queued before the pick runs. The picker's Exec then takes
        // exactly this case's answer, and an unused answer cannot reach the next case.
        TDialogAnswers answers;
        answers.Then(c.answer);
        const TPick pick = c.pick();
        // Text and Cancelled are checked separately. With no parameters OK still gives a pick,
        // "[#%%#]" or an empty name, while only Cancel sets Cancelled.
        EXPECT_EQ(pick.Text, QString::fromUtf8(c.text)) << c.id;
        EXPECT_EQ(pick.Cancelled, c.cancelled) << c.id;
    }
}

TEST(ContentEditor, TableFieldPartialReads)
{
    // clang-format off
    const struct {
        int field;
        bool partRead;
        const char *position, *length;
        bool fromBack;
        const char *expr;
    } cases[] = {
        {3, false, "",  "",  false, "[#(Field3)#]"},
        {1, true,  "3", "",  true,  "[#(Field1,B,3)#]"},
        {1, true,  "2", "5", false, "[#(Field1,2,5)#]"},
        {1, true,  "2", "",  false, "[#(Field1,2)#]"},
        {7, true,  "1", "4", true,  "[#(Field7,B,1,4)#]"},
        {2, false, "9", "9", true,  "[#(Field2)#]"}, // without part read the edits do not count
    };
    // clang-format on
    for (const auto &c : cases) {
        // Without partRead, position, length and fromBack are ignored. With partRead, fromBack
        // puts a B before the position and an empty length is left out: field 1, position 3, from
        // the back gives (Field1,B,3).
        EXPECT_EQ(
            TableFieldExpr(c.field, c.partRead, QString::fromUtf8(c.position), QString::fromUtf8(c.length), c.fromBack),
            QString::fromUtf8(c.expr))
            << c.expr;
    }
    // An empty position with partRead must throw EAppError carrying the sMsgFromCannot0 text of
    // the current language; a normal return is reported as a failure.
    try {
        TableFieldExpr(1, true, QString(), QStringLiteral("5"), false);
        ADD_FAILURE() << "an empty position must be refused";
    } catch (const EAppError &error) {
        EXPECT_EQ(error.Message(), CurrentLang().Msg(&TGLang::sMsgFromCannot0));
    }
}

TEST(ContentEditor, DatePreviewsFollowTheClock)
{
    // clang-format off
    const struct {
        QDate day;
        const char *code, *preview;
    } cases[] = {
        {QDate(2025, 12, 31), "ma",        "C"},
        {QDate(2025, 12, 31), "m_AL",      "L"},
        {QDate(2025, 12, 31), "da",        "V"},
        {QDate(2025, 12, 31), "da_34",     "X"},
        {QDate(2025, 12, 31), "hex_day",   "1F"},
        {QDate(2025, 12, 31), "dayofyear", "365"},
        {QDate(2024, 12, 31), "dayofyear", "366"},
        {QDate(2025, 12, 31), "hex_year",  "7E9"},
        {QDate(2025, 1, 1),   "week",      "01"},
        {QDate(2025, 12, 31), "yyyymmdd",  "20251231"},
        {QDate(2017, 1, 1),   "date_cnt_20170101_36", "000"},
        {QDate(2017, 2, 7),   "date_cnt_20170101_36", "011"},
    };
    // clang-format on
    for (const auto &c : cases) {
        // The time of day is fixed as well, so each preview depends only on the case's day and
        // code. Worked values: day 31 is 1F in hex, year 2025 is 7E9, the last day of a leap year
        // is day 366, and 2017-02-07 lies 37 days after 2017-01-01.
        const QDateTime now(c.day, QTime(13, 45, 10));
        EXPECT_EQ(PreviewOf(DateCodeRows(now), c.code), QString::fromUtf8(c.preview)) << c.code;
    }
    // The picker's own previews use the program's clock.
    SetClock([] { return QDateTime(QDate(2025, 12, 31), QTime(8, 0)); });
    // The answer inspects the picker's grid while it is open. Row 16, column 1 holds the "ma"
    // preview, computed from the clock set above rather than from the real time.
    TDialogAnswers answers;
    answers.Then([](QDialog &dialog) {
        auto &picker = dynamic_cast<TGridPicker &>(dialog);
        EXPECT_EQ(picker.grid->item(16, 1)->text(), QStringLiteral("C")); // "ma"
        dialog.reject();
    });
    SelectDateTimeExpr();
    // After the check, the clock is reset with an empty function so the fixed time does not reach
    // later tests.
    SetClock({});
}

TEST(ContentEditor, TheFixedListsAreComplete)
{
    // The control list has 33 rows. For rows 0 to 31 the row index equals the code (row 9 is 9,
    // hex 09), and the last row, 32, holds 127 (7F). Column 1 is the two-digit hex, 1A for row 26.
    const auto controls = ControlCharRows();
    ASSERT_EQ(controls.size(), 33u);
    EXPECT_EQ(controls[9], (QStringList{QStringLiteral("9"), QStringLiteral("09"), QStringLiteral("HT (TAB)")}));
    EXPECT_EQ(controls[26].at(1), QStringLiteral("1A"));
    EXPECT_EQ(controls[32], (QStringList{QStringLiteral("127"), QStringLiteral("7F"), QStringLiteral("DEL")}));
    // The current time is passed only because the row count, not the previews, is checked here.
    EXPECT_EQ(DateCodeRows(QDateTime::currentDateTime()).size(), 26u);
    const auto vars = SysVarRows();
    ASSERT_EQ(vars.size(), 7u);
    EXPECT_EQ(vars[6], (QStringList{QStringLiteral("GUID"), QStringLiteral("随机唯一码")}));
}

TEST(ContentEditor, InsertsAtTheCaretAndKeepsTheSelection)
{
    TLabelPrint doc;
    auto *item = doc.AddItem(std::make_unique<TLabelText>(&doc));
    item->SetText(QStringLiteral("ABCDEF"));
    TFmContent editor;
    editor.SetObj(*item);
    TDialogAnswers answers;

    // clang-format off
    const struct {
        const char *id;
        int anchor, position; // the selection
        const char *text;
    } cases[] = {
        {"caret at the start",  0, 0, "[#{13}#]ABCDEF"},
        {"caret in the middle", 3, 3, "ABC[#{13}#]DEF"},
        {"a selection stays",   4, 2, "AB[#{13}#]CDEF"},
        {"caret at the end",    6, 6, "ABCDEF[#{13}#]"},
    };
    // clang-format on
    for (const auto &c : cases) {
        // One editor serves all cases. Each case resets the text and selection, then queues the
        // answer that its control character click consumes.
        editor.txtText->setPlainText(QStringLiteral("ABCDEF"));
        QTextCursor cursor = editor.txtText->textCursor();
        cursor.setPosition(c.anchor);
        // KeepAnchor forms a selection from anchor to position. With anchor 4 and position 2 the
        // code goes in at 2 and CD is kept, not replaced.
        cursor.setPosition(c.position, QTextCursor::KeepAnchor);
        editor.txtText->setTextCursor(cursor);
        answers.Then(GridRow(13));
        QTest::mouseClick(editor.btSelectControlChar, Qt::LeftButton);
        EXPECT_EQ(editor.txtText->toPlainText(), QString::fromUtf8(c.text)) << c.id;
    }
    // A cancelled date picker must leave the last case's text, ABCDEF[#{13}#], unchanged.
    answers.Then(Cancel);
    QTest::mouseClick(editor.btInsertDate, Qt::LeftButton);
    EXPECT_EQ(editor.txtText->toPlainText(), QStringLiteral("ABCDEF[#{13}#]"));
}

TEST(ContentEditor, OkStoresTheTextWithAnUndoStateAndRefusesAnEmptyOne)
{
    TLabelPrint doc;
    auto *item = doc.AddItem(std::make_unique<TLabelText>(&doc));
    item->SetText(QStringLiteral("1234567890"));
    TDialogAnswers answers;
    TFmContent editor;
    editor.SetObj(*item);
    // The editor starts empty for this item even though its text was set, so pressing OK at once
    // tests the empty case.
    EXPECT_EQ(editor.txtText->toPlainText(), QString()); // a new item's text shows empty

    // listContent is counted as the document's undo states: an accepted OK must add exactly one, a
    // refused OK none.
    const auto snapshots = doc.listContent.size();
    QTest::mouseClick(editor.btOK, Qt::LeftButton);
    // The refusal reaches answers.errors through the guarded slot's error sink instead of a
    // message box; the item text and the dialog result stay as they were.
    EXPECT_EQ(answers.errors, QStringList{QStringLiteral("内容不能为空")});
    EXPECT_EQ(item->Text(), QStringLiteral("1234567890"));
    EXPECT_EQ(doc.listContent.size(), snapshots);
    EXPECT_NE(editor.result(), QDialog::Accepted);

    // With no parameters, row 1 does not exist, yet OK still inserts "[#%%#]".
    answers.Then(GridRow(1));
    QTest::mouseClick(editor.btInsertPara, Qt::LeftButton); // no parameters: "[#%%#]"
    // Prepending a tab checks that a control character in the text is stored unchanged.
    editor.txtText->setPlainText(QStringLiteral("Lot\t") + editor.txtText->toPlainText());
    QTest::mouseClick(editor.btOK, Qt::LeftButton);
    EXPECT_EQ(item->Text(), QStringLiteral("Lot\t[#%%#]"));
    EXPECT_EQ(doc.listContent.size(), snapshots + 1);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

// OK without a change changes nothing, also for a content of several lines: the editor
// hands back its lines with LF between them, and the item takes them in the form its label
// file keeps (CR LF), which is the form it held.
TEST(ContentEditor, OkWithoutAChangeLeavesSeveralLinesAsTheyWere)
{
    const struct {
        const char *id;
        const char *kind;
        QString text;
    } cases[] = {
        {"a text of two lines", "TLabelText", QStringLiteral("Lot [#%Lot%#]\r\n[#(field1)#] EUR")},
        {"a QR content with an indented line", "TLabelBar2D", QStringLiteral("line 1\r\n  line 2")},
    };
    for (const auto &c : cases) {
        // Tags every failure below with the case's id.
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        TLabelItem *item = doc.AddItem(CreateLabelItem(QLatin1String(c.kind), &doc));
        // Fitting, saving a state and clearing IsModified put the document in its just-loaded
        // form, so any new state or modification after OK comes from the editor alone.
        item->SetText(c.text);
        // As every text of a document is: fitted when it was added.
        doc.FitToContent();
        doc.SaveCurState();
        doc.IsModified = false;
        const auto states = doc.listContent.size();
        TDialogAnswers answers;
        TFmContent editor;
        editor.SetObj(*item);
        QTest::mouseClick(editor.btOK, Qt::LeftButton);
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        // Compared as std::string so that a failure prints both texts, CR LF included.
        EXPECT_EQ(item->Text().toStdString(), c.text.toStdString());
        EXPECT_FALSE(doc.IsModified);
        EXPECT_EQ(doc.listContent.size(), states);
    }
}

// The editor opens with the focus in the text, the caret behind it: typed letters land
// there, and Space is a blank, not a press of the first insert button.
TEST(ContentEditor, OpensWithTheFocusInTheText)
{
    TShownEditor shown;
    // The window must be active before the focus widget is checked, since keyboard focus belongs
    // to the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.editor));
    TFmContent &editor = shown.editor;
    TDialogAnswers &answers = shown.answers;
    ASSERT_EQ(QApplication::focusWidget(), editor.txtText);
    // Typing goes into whatever has the focus, not into txtText directly. If a button held the
    // focus, Space would press it and run a picker, which answers.ran would record.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" x"));
    EXPECT_EQ(editor.txtText->toPlainText(), QStringLiteral("AB x"));
    EXPECT_TRUE(answers.ran.isEmpty()) << answers.ran.join(u',').toStdString();
}

// After a picker closes, chosen or cancelled, the keyboard is back in the text at the caret
// behind what was inserted: typing goes on there, and Space is a blank, not the insert
// button pressed again.
TEST(ContentEditor, APickerGivesTheFocusBackToTheTextBehindTheInsertedCode)
{
    TShownEditor shown;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.editor));
    TFmContent &editor = shown.editor;
    TDialogAnswers &answers = shown.answers;
    using TButton = QPushButton *TFmContent::*;
    const struct {
        const char *id;
        TButton button;
        TDialogAnswers::TAnswer answer;
        const char *expected; // after " x" is typed
    } cases[] = {
        {"control character chosen", &TFmContent::btSelectControlChar, GridRow(13), "A[#{13}#] xB"},
        {"parameter chosen", &TFmContent::btInsertPara, GridRow(1), "A[#%Batch%#] xB"},
        {"system variable chosen by a double click", &TFmContent::btInsertSysVar, GridRow(0, true),
         "A[#<DataCnt>#] xB"},
        {"date picker cancelled", &TFmContent::btInsertDate, Cancel, "A xB"},
    };
    for (const auto &c : cases) {
        editor.txtText->setPlainText(QStringLiteral("AB"));
        QTextCursor cursor = editor.txtText->textCursor();
        // The caret sits between A and B, so each expected text shows the code inserted after A
        // with " x" typed right behind it.
        cursor.setPosition(1);
        editor.txtText->setTextCursor(cursor);
        QPushButton *button = editor.*c.button;
        answers.Then(c.answer);
        QTest::mouseMove(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The count of dialogs run after the click is the baseline. Typing must not raise it,
        // which it would if Space pressed the focused button.
        const int pickers = int(answers.ran.size());
        EXPECT_EQ(QApplication::focusWidget(), editor.txtText) << c.id;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" x"));
        EXPECT_EQ(editor.txtText->toPlainText().toStdString(), c.expected) << c.id;
        EXPECT_EQ(int(answers.ran.size()), pickers) << c.id << ": a picker opened again";
    }
}

// An empty parameter list says so in the grid, in the chosen language; a list with rows
// does not.
TEST(ContentEditor, TheParameterPickerSaysWhenThereIsNothingToChoose)
{
    // clang-format off
    const struct {
        const char *id;
        const char *file; // "" for the built-in texts
        bool paras;
        const char *shown; // "" when no such text shows
    } cases[] = {
        {"empty, built in",  "",            false, "没有数据"},
        {"empty, English",   "english.txt", false, "No data"},
        {"with parameters",  "",            true,  ""},
    };
    // clang-format on
    for (const auto &c : cases) {
        // A language scope is built only for a named file and is destroyed at the end of the case,
        // so the built-in cases run with the built-in texts.
        std::optional<brxtest::TLanguageScope> language;
        if (*c.file)
            language.emplace(QString::fromUtf8(c.file));
        TDoc d;
        TLabelPrint empty;
        TDialogAnswers answers;
        QString shown;
        answers.Then([&shown](QDialog &dialog) {
            // The dialog must be shown because isVisible is false for every child of a hidden
            // dialog; if no NoData label is visible, shown stays empty.
            dialog.show();
            for (const QLabel *label : dialog.findChildren<QLabel *>(QStringLiteral("NoData")))
                if (label->isVisible())
                    shown = label->text();
            dialog.reject();
        });
        SelectParaExpr(c.paras ? d.doc : empty);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.id;
    }
}

TEST(ContentEditor, AnSqlFieldPickerThatCannotConnectSaysSo)
{
    TLabelPrint doc;
    doc.FLabelSql.DriverID = 2;
    // Port 1 on the local host is expected to refuse the connection, so opening the query fails.
    doc.FLabelSql.Server = QStringLiteral("127.0.0.1:1"); // nothing listens there
    doc.FLabelSql.SqlRead = QStringList{QStringLiteral("select 1")};
    TDialogAnswers answers;
    try {
        SelectSqlFieldExpr(doc);
        ADD_FAILURE() << "no server answers";
    } catch (const EAppError &error) {
        EXPECT_EQ(error.Message(), CurrentLang().Msg(&TGLang::sMsgConnectToSqlError));
    }
    // No dialog ran, so the connection error is raised before the picker would open.
    EXPECT_TRUE(answers.ran.isEmpty());
}

TEST(ContentEditor, TheSqlFieldPickerListsTheQuerysFieldsFromARealServer)
{
    // DriverID 2 connects to MariaDB (scripts/start-mariadb), the fields in query order.
    TLabelPrint doc;
    // Needs a reachable MariaDB, as described by the test settings.
    doc.FLabelSql = brxtest::MariaDbSettings();
    doc.FLabelSql.SqlRead = QStringList{QStringLiteral("select 1 as Code, 'x' as 品名, now() as Made")};
    TDialogAnswers answers;
    QStringList listed;
    // The answer records column 0 of every grid row, then reuses GridRow(1) to choose the second
    // field.
    answers.Then([&](QDialog &dialog) {
        auto &picker = dynamic_cast<TGridPicker &>(dialog);
        for (int row = 0; row < picker.grid->rowCount(); ++row)
            listed << picker.grid->item(row, 0)->text();
        GridRow(1)(dialog);
    });
    const TPick pick = SelectSqlFieldExpr(doc);
    EXPECT_TRUE(answers.errors.isEmpty()) << answers.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Code"), QStringLiteral("品名"), QStringLiteral("Made")}));
    // The SQL field expression wraps the chosen field name in $ signs.
    EXPECT_EQ(pick.Text, QStringLiteral("[#$品名$#]"));
    // The query stays open for the next pick, which lists the same fields without reconnecting.
    EXPECT_TRUE(doc.SqlIsOpen());
    answers.Then(GridRow(0));
    // The second pick queues row 0 and, with the query still open, names the first field.
    EXPECT_EQ(SelectSqlFieldName(doc).Text, QStringLiteral("Code"));
}
