// The parameter list: proposed names, the empty-name refusal, deletes refused while anything
// reads the parameter, and the rows committed only when one changed.
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "designer/dialogs/FmParas.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelPic.h"
#include "engine/items/LabelText.h"
#include "tests/designer/dialogs/DialogAnswers.h"
#include "tests/support/LanguageSupport.h"

namespace {

using brxtest::TDialogAnswers;

// An editor answer: types into the fields given (unchanged when null), then OK or Cancel.
TDialogAnswers::TAnswer Type(const char *name, const char *value, bool ok = true)
{
    return [=](QDialog &dialog) {
        auto &editor = dynamic_cast<TFmParaEdit &>(dialog);
        if (name)
            editor.edtName->setText(QString::fromUtf8(name));
        if (value)
            editor.edtValue->setText(QString::fromUtf8(value));
        QTest::mouseClick(ok ? editor.btnOK : editor.btnCancel, Qt::LeftButton);
    };
}

QStringList Names(const TLabelPrint &doc)
{
    QStringList names;
    for (const auto &para : doc.FParas)
        names << para->Name + QLatin1Char('=') + para->Value;
    return names;
}

QStringList Names(const TParaRows &rows)
{
    QStringList names;
    for (const TParaRow &row : rows.Rows())
        names << row.Name + QLatin1Char('=') + row.Value;
    return names;
}

void AddPara(TLabelPrint &doc, const char *name, const char *value = "v")
{
    doc.AddPara(std::make_unique<TLabelPara>(QString::fromUtf8(name), QString::fromUtf8(value)));
}

} // namespace

TEST(ParaList, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TParaListTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TParaEditTexts::Keys());
}

TEST(ParaList, AddProposesANameNoRowHasYet)
{
    TLabelPrint doc;
    TDialogAnswers answers;
    TFmParas window;
    window.SetList(doc);
    EXPECT_FALSE(window.btnEdit->isEnabled());
    EXPECT_FALSE(window.btnDel->isEnabled());

    QStringList proposed;
    const auto accept = [&](QDialog &dialog) {
        auto &editor = dynamic_cast<TFmParaEdit &>(dialog);
        EXPECT_TRUE(editor.edtName->isEnabled());
        proposed << editor.edtName->text() + QLatin1Char('=') + editor.edtValue->text();
        QTest::mouseClick(editor.btnOK, Qt::LeftButton);
    };
    answers.Then(accept);
    answers.Then(accept);
    QTest::mouseClick(window.btnAdd, Qt::LeftButton);
    QTest::mouseClick(window.btnAdd, Qt::LeftButton);
    // Deleting the first leaves one row; the row count alone would propose 参数2 again.
    window.grid->setCurrentCell(0, 0);
    QTest::mouseClick(window.btnDel, Qt::LeftButton);
    answers.Then(accept);
    QTest::mouseClick(window.btnAdd, Qt::LeftButton);

    EXPECT_EQ(proposed, (QStringList{QStringLiteral("参数1=1234567890"), QStringLiteral("参数2=1234567890"),
                                     QStringLiteral("参数3=1234567890")}));
    EXPECT_TRUE(window.btnEdit->isEnabled());
    window.reject();
    EXPECT_EQ(Names(window.Rows()),
              (QStringList{QStringLiteral("参数2=1234567890"), QStringLiteral("参数3=1234567890")}));
    EXPECT_TRUE(doc.FParas.empty()) << "the window edits a copy";
}

TEST(ParaList, AnEmptyNameIsRefusedAndTheEditorStaysOpen)
{
    TLabelPrint doc;
    TDialogAnswers answers;
    TFmParas window;
    window.SetList(doc);
    answers.Then([](QDialog &dialog) {
        Type("", "x")(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Rejected); // still open, nothing stored
        QTest::mouseClick(dynamic_cast<TFmParaEdit &>(dialog).btnCancel, Qt::LeftButton);
    });
    window.Add();
    EXPECT_EQ(answers.errors, QStringList{QStringLiteral("参数名称不能为空")});
    EXPECT_EQ(window.grid->rowCount(), 0);
    window.done(QDialog::Rejected);
    EXPECT_TRUE(doc.FParas.empty());
}

TEST(ParaList, EditChangesOnlyTheValueAndCancelKeepsTheRow)
{
    TLabelPrint doc;
    AddPara(doc, "Batch", "A1");
    AddPara(doc, "", "dropped"); // a row without a name never comes back
    TDialogAnswers answers;
    TFmParas window;
    window.SetList(doc);
    answers.Then([](QDialog &dialog) {
        EXPECT_FALSE(dynamic_cast<TFmParaEdit &>(dialog).edtName->isEnabled());
        Type(nullptr, "B2", false)(dialog);
    });
    answers.Then(Type(nullptr, "C3"));
    window.Edit();
    EXPECT_EQ(window.grid->item(0, 1)->text(), QStringLiteral("A1"));
    window.Edit();
    EXPECT_EQ(window.grid->item(0, 1)->text(), QStringLiteral("C3"));
    QTest::mouseClick(window.btnExit, Qt::LeftButton);
    EXPECT_EQ(Names(window.Rows()), QStringList{QStringLiteral("Batch=C3")});
}

// A name and a value typed with blanks around them go in as the label file will give them
// back: the list shows, and the document holds, what opening the file shows.
TEST(ParaList, TypedRowsGoInAsTheFileKeepsThem)
{
    TLabelPrint doc;
    TDialogAnswers answers;
    TFmParas window;
    window.SetList(doc);
    answers.Then(Type(" Lot ", "  A1 \t"));
    QTest::mouseClick(window.btnAdd, Qt::LeftButton);
    EXPECT_EQ(window.grid->item(0, 1)->text(), QStringLiteral("A1"));
    QTest::mouseClick(window.btnExit, Qt::LeftButton);
    EXPECT_EQ(Names(window.Rows()), QStringList{QStringLiteral("Lot=A1")});
}

TEST(ParaList, ADeleteIsRefusedWhileAnythingReadsTheParameter)
{
    struct {
        const char *id;
        const char *text;     // the text item's typed text
        const char *pathPara; // the picture item's path parameter
        bool refused;
    } cases[] = {
        {"whole placeholder", "Lot [#%参数1%#]", "", true},
        {"partial read", "[#%参数1,0,2%#]", "", true},
        {"picture path", "plain", "参数1", true},
        {"another name that starts alike", "[#%参数10%#]", "", false},
        {"path of another parameter", "", "参数2", false},
        {"not used at all", "参数1", "", false},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        AddPara(doc, "参数1");
        auto text = std::make_unique<TLabelText>(&doc);
        text->SetText(QString::fromUtf8(c.text));
        doc.AddItem(std::move(text));
        auto pic = std::make_unique<TLabelPic>(&doc);
        pic->SetPathPara(QString::fromUtf8(c.pathPara));
        doc.AddItem(std::move(pic));

        TDialogAnswers answers;
        TFmParas window;
        window.SetList(doc);
        window.show();
        QTest::mouseClick(window.btnDel, Qt::LeftButton);
        EXPECT_EQ(window.grid->rowCount(), c.refused ? 1 : 0) << c.id;
        EXPECT_EQ(answers.errors, c.refused ? QStringList{QStringLiteral("参数已被使用,不能删除")} : QStringList())
            << c.id;
        EXPECT_EQ(window.Rows().Rows().size(), c.refused ? 1u : 0u) << c.id;
    }
}

// The list edits its own rows; closing it, however, commits them only when one changed,
// and a change marks the document modified (so New and Open ask first).
TEST(ParaList, AChangedRowMarksTheDocumentModifiedAndNothingElseDoes)
{
    const auto press = [](QPushButton *button) {
        QTest::mouseMove(button);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const struct {
        const char *id;
        std::function<void(TDialogAnswers &, TFmParas &)> use;
        bool modified;
        QStringList names;
    } cases[] = {
        {"add one",
         [&](TDialogAnswers &a, TFmParas &w) {
             a.Then(Type(nullptr, nullptr));
             press(w.btnAdd);
         },
         true,
         {"Batch=A1", "参数2=1234567890"}},
        {"edit a value",
         [&](TDialogAnswers &a, TFmParas &w) {
             a.Then(Type(nullptr, "B2"));
             press(w.btnEdit);
         },
         true,
         {"Batch=B2"}},
        {"edit, same value",
         [&](TDialogAnswers &a, TFmParas &w) {
             a.Then(Type(nullptr, "A1"));
             press(w.btnEdit);
         },
         false,
         {"Batch=A1"}},
        {"edit cancelled",
         [&](TDialogAnswers &a, TFmParas &w) {
             a.Then(Type(nullptr, "B2", false));
             press(w.btnEdit);
         },
         false,
         {"Batch=A1"}},
        {"nothing, then Esc",
         [](TDialogAnswers &, TFmParas &w) { QTest::keyClick(&w, Qt::Key_Escape); },
         false,
         {"Batch=A1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        AddPara(doc, "Batch", "A1");
        TDialogAnswers answers;
        answers.Then([&](QDialog &dialog) {
            auto &list = dynamic_cast<TFmParas &>(dialog);
            list.show();
            c.use(answers, list);
            if (list.isVisible())
                press(list.btnExit);
        });
        EXPECT_EQ(RunParaList(doc, nullptr), c.modified);
        EXPECT_EQ(doc.IsModified, c.modified);
        EXPECT_EQ(Names(doc), c.names);
    }
}

// A value another program wrote longer than the editor's limit (a URL for a QR code) is shown
// and kept whole; the limit holds for what the user types, and a typed value beyond it is
// refused with a message, never cut.
TEST(ParaList, ALongerValueIsKeptWholeAndOnlyTypingIsLimited)
{
    const QString held(600, QLatin1Char('u'));
    const struct {
        const char *id;
        bool adding;
        QString typed; // null: OK without touching the value
        QString stored;
        QString said;
    } cases[] = {
        {"OK without a change", false, QString(), held, QString()},
        {"shortened", false, QString(599, QLatin1Char('v')), QString(599, QLatin1Char('v')), QString()},
        {"edited longer than it was", false, QString(601, QLatin1Char('v')), held,
         QStringLiteral("参数值最多只能有 600 个字符")},
        {"a new value at the limit", true, QString(512, QLatin1Char('n')), QString(512, QLatin1Char('n')), QString()},
        {"a new value past the limit", true, QString(513, QLatin1Char('n')), QString(),
         QStringLiteral("参数值最多只能有 512 个字符")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Url"), held));
        TDialogAnswers answers;
        answers.Then(brxtest::UseListOnce<TFmParaEdit>(answers, c.adding, [&](TFmParaEdit &editor) {
            if (!c.adding) {
                EXPECT_EQ(editor.edtValue->text(), held);
            }
            if (!c.typed.isNull())
                editor.edtValue->setText(c.typed);
        }));
        const bool changed = RunParaList(doc, nullptr);
        EXPECT_EQ(answers.errors, c.said.isEmpty() ? QStringList() : QStringList{c.said});
        const bool added = c.adding && !c.stored.isEmpty();
        EXPECT_EQ(changed, added || (!c.adding && c.stored != held));
        EXPECT_EQ(doc.IsModified, changed);
        EXPECT_EQ(doc.FParas.front()->Value, c.adding ? held : c.stored);
        EXPECT_EQ(doc.FParas.size(), added ? 2u : 1u);
        if (added) {
            EXPECT_EQ(doc.FParas.back()->Value, c.stored);
        }
    }
}

// The value column takes the width the name column leaves, also after rows were added or
// edited while the list shows (the grid then kept its columns at their contents' width), and a
// value longer than the grid shows whole, the grid scrolling sideways.
TEST(ParaList, TheValueColumnFillsTheGridAndHoldsALongValueWhole)
{
    TLabelPrint doc;
    AddPara(doc, "Lot", "A12");
    TDialogAnswers answers;
    TFmParas window;
    window.SetList(doc);
    window.resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableWidget &grid = *window.grid;
    const QString longValue = QString(120, QLatin1Char('w'));
    const QByteArray longText = longValue.toUtf8(); // alive while the answer types it
    struct {
        const char *id;
        std::function<void()> step;
        bool longRow; // a value wider than the grid is shown
    } cases[] = {
        {"as opened", [] {}, false},
        {"a short row added",
         [&] {
             answers.Then(Type(nullptr, "short"));
             QTest::mouseClick(window.btnAdd, Qt::LeftButton);
         },
         false},
        {"a long row added",
         [&] {
             answers.Then(Type(nullptr, longText.constData()));
             QTest::mouseClick(window.btnAdd, Qt::LeftButton);
         },
         true},
        {"the long value made short",
         [&] {
             grid.setCurrentCell(2, 0);
             answers.Then(Type(nullptr, "s"));
             QTest::mouseClick(window.btnEdit, Qt::LeftButton);
         },
         false},
        {"the window made wider", [&] { window.resize(800, 400); }, false},
    };
    for (const auto &c : cases) {
        c.step();
        QCoreApplication::processEvents();
        const int right = grid.columnViewportPosition(1) + grid.columnWidth(1);
        if (c.longRow) {
            EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(longValue)) << c.id;
        } else {
            EXPECT_EQ(right, grid.viewport()->width()) << c.id;
        }
        EXPECT_GE(grid.columnWidth(0), grid.horizontalHeader()->sectionSizeHint(0)) << c.id;
    }
    window.reject();
}
