// The serial-number list: the checks before a row is stored, in the order the user meets
// them, values too large to count with, deletes refused while an item uses the number, and
// the rows committed however the window closes, only when one changed, never saved.
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/dialogs/FmSNList.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelText.h"
#include "tests/designer/dialogs/DialogAnswers.h"
#include "tests/support/LanguageSupport.h"

namespace {

using brxtest::TDialogAnswers;

// The message Check raises for a row, or "" when it passes.
QString CheckMessage(TSNRow &row)
{
    // Check reports a refused row by throwing EAppError; catching it turns each outcome into a
    // string to compare, and a row that passes gives the empty QString. Check takes the row by
    // non-const reference, and the test further down relies on it changing the row.
    try {
        TSNRows::Check(row, TSNListTexts());
    } catch (const EAppError &error) {
        return error.Message();
    }
    return {};
}

} // namespace

// Each text key the list and the editor ask for must be found in every language file, so that no
// language shows a missing text.
TEST(SNList, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TSNListTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TSNEditTexts::Keys());
}

// Check is run on hand-built rows: the fields hold the strings as typed, so a missing or malformed
// value reaches Check as it is, and the expected first message shows which check refuses it.
TEST(SNList, ChecksARowBeforeItIsStored)
{
    // clang-format off
    struct {
        const char *id;
        // Typed strings for the length, the first, step, last and current values; Check parses
        // them itself.
        const char *len, *first, *step, *last, *cur;
        // Going by the case ids, style 0 counts in decimal, 1 in hexadecimal, 2 in base 36 and 4
        // in the custom set given in chars; 7 is refused.
        int style;
        // Only the custom-style cases fill this in; Check refuses it when it is empty or holds one
        // distinct character.
        const char *chars;
        const char *message; // "" when the row is stored
    } cases[] = {
        {"the defaults",                  "5", "1",   "1",  "99999", "1",   0, "",   ""},
        {"empty length",                  "",  "1",   "1",  "9",     "1",   0, "",   "长度不能为空"},
        {"empty first value",             "5", "",    "1",  "9",     "1",   0, "",   "起始值不能为空"},
        {"empty step",                    "5", "1",   "",   "9",     "1",   0, "",   "增量不能为空"},
        {"empty last value",              "5", "1",   "1",  "",      "1",   0, "",   "结束值不能为空"},
        {"counting down",                 "5", "100", "-1", "1",     "50",  0, "",   ""},
        {"counting down past the first",  "5", "100", "-1", "1",     "101", 0, "",   "当每次增加值小于0时, 起始值不能小于当前值"},
        {"9 to 10 in decimal",            "5", "9",   "1",  "10",    "9",   0, "",   ""},
        {"first above last",              "5", "10",  "1",  "9",     "10",  0, "",   "当每次增加值大于0时, 起始值不能大于结束值"},
        {"current above last",            "5", "1",   "1",  "9",     "10",  0, "",   "当每次增加值大于0时, 当前值不能大于结束值"},
        {"lower case in hexadecimal",     "5", "a",   "1",  "FF",    "A",   1, "",   "起始值存在不合法字符"},
        {"a bad last value",              "5", "1",   "1",  "9X",    "1",   0, "",   "结束值存在不合法字符"},
        {"a bad current value",           "5", "1",   "1",  "9",     "Z",   0, "",   "当前值存在不合法字符"},
        {"step 0",                        "5", "1",   "0",  "9",     "1",   0, "",   "每次增加值不能为0"},
        {"step not a number",             "5", "1",   "x",  "9",     "1",   0, "",   "每次增加值不能为0"},
        {"last longer than the length",   "3", "1",   "1",  "9999",  "1",   0, "",   "结束值长度不能大于序列号长度"},
        {"first longer than the length",  "1", "10",  "1",  "99",    "10",  0, "",   "起始值长度不能大于序列号长度"},
        {"custom, unsorted",              "5", "AB",  "1",  "BBB",   "B",   4, "BA", ""},
        {"custom, one character",         "5", "A",   "1",  "A",     "A",   4, "AA", "字符序列字符数量不能小于2"},
        {"custom, empty",                 "5", "A",   "1",  "A",     "A",   4, "",   "字符序列不能为空"},
        {"custom, outside the set",       "5", "AC",  "1",  "BB",    "A",   4, "BA", "起始值存在不合法字符"},
        {"custom, in counting order",     "5", "B",   "1",  "AB",    "B",   4, "AB", ""},
        {"an unknown base",               "5", "1",   "1",  "9",     "1",   7, "",   "起始值存在不合法字符"},
        {"20 decimal digits",             "30", "1",  "1",  "99999999999999999999", "1", 0, "", "结束值超出可计数的范围"},
        {"13 base-36 digits",             "30", "1",  "1",  "ZZZZZZZZZZZZZ", "1", 2, "",   "结束值超出可计数的范围"},
        {"2^64 - 1 still counts",         "30", "1",  "1",  "18446744073709551615", "1", 0, "", ""},
        {"the longest length a file holds", "999", "1", "1", "9",    "1",   0, "",   ""},
        {"a length no file holds",        "1000", "1", "1", "9",     "1",   0, "",   "序号1 的 SNLen 值 1000 无法使用（有效范围 0 至 999）"},
        // Typed whole (no digit is dropped for a limit), a number too large to hold is refused
        // for what it is, never read as 0.
        {"a length too large to hold",    "99999999999", "1", "1", "9", "1", 0, "", "序号1 的 SNLen 值 2147483647 无法使用（有效范围 0 至 999）"},
        {"a step too large to count with", "5", "1", "3000000000", "9", "1", 0, "", "增量超出可计数的范围"},
        {"a step too small to count with", "5", "9", "-3000000000", "1", "9", 0, "", "增量超出可计数的范围"},
    };
    // clang-format on
    for (const auto &c : cases) {
        // A fresh row for each case, so values Check fills in or sorts in one case never carry
        // over into the next.
        TSNRow row;
        // The name is fixed, because the SNLen messages quote it.
        row.Name = QStringLiteral("序号1");
        row.SNLen = QString::fromUtf8(c.len);
        row.ValueFirst = QString::fromUtf8(c.first);
        row.ValueStep = QString::fromUtf8(c.step);
        row.ValueLast = QString::fromUtf8(c.last);
        row.ValueCur = QString::fromUtf8(c.cur);
        row.Style = c.style;
        row.CharUsed = QString::fromUtf8(c.chars);
        // Compared as std::string so that a failure prints both messages readably; c.id names the
        // case. The range cases bear out the arithmetic: 2^64 - 1 (20 digits) passes,
        // 99999999999999999999 does not, and 13 base-36 digits (36^13, about 1.7e20) go past 2^64
        // (about 1.8e19). A step of 3000000000 either way lies beyond 2147483647. A length of
        // 99999999999 is quoted as 2147483647.
        EXPECT_EQ(CheckMessage(row).toStdString(), std::string(c.message)) << c.id;
    }
}

// Besides judging a row, Check rewrites parts of it in place.
TEST(SNList, CheckFillsTheCurrentValueAndSortsACustomSet)
{
    TSNRow row;
    row.Name = QStringLiteral("S");
    // Cleared so that the value seen afterwards can only have come from Check copying ValueFirst.
    row.ValueCur.clear();
    row.ValueFirst = QStringLiteral("7");
    EXPECT_EQ(CheckMessage(row), QString());
    EXPECT_EQ(row.ValueCur, QStringLiteral("7"));

    TSNRow custom;
    custom.Name = QStringLiteral("C");
    custom.Style = 4;
    // Unsorted and with a duplicate: "CBAB" comes back as "ABC".
    custom.CharUsed = QStringLiteral("CBAB");
    custom.ValueFirst = custom.ValueCur = QStringLiteral("B");
    custom.ValueLast = QStringLiteral("CC");
    EXPECT_EQ(CheckMessage(custom), QString());
    EXPECT_EQ(custom.CharUsed, QStringLiteral("ABC"));

    // A default row has no name, and that is the message it gets.
    TSNRow unnamed;
    EXPECT_EQ(CheckMessage(unnamed), QStringLiteral("名称不能为空"));
}

TEST(SNList, AddProposesTheDefaultsUnderAnUnusedName)
{
    TLabelPrint doc;
    // An existing 序号2 makes the row count (1) plus one propose a name that is taken, so the
    // proposal has to skip to 序号3.
    doc.AddSN(std::make_unique<TLabelSN>(QStringLiteral("序号2")));
    TDialogAnswers answers;
    TFmSNList window;
    window.SetList(doc);
    TSNRow shown;
    answers.Then([&](QDialog &dialog) {
        auto &editor = dynamic_cast<TFmSNEdit &>(dialog);
        // Read inside the answer, while the editor is still open, because OK closes it.
        shown = editor.Row();
        EXPECT_TRUE(editor.edtName->isEnabled());
        QTest::mouseClick(editor.btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(window.btnAdd, Qt::LeftButton);
    // One row already: the row count proposes 序号2, which that row has.
    EXPECT_EQ(shown.Name, QStringLiteral("序号3"));
    EXPECT_EQ(shown.SNLen, QStringLiteral("5"));
    EXPECT_EQ(shown.ValueFirst + QLatin1Char('/') + shown.ValueLast + QLatin1Char('/') + shown.ValueStep +
                  QLatin1Char('/') + shown.ValueCur,
              QStringLiteral("1/99999/1/1"));
    EXPECT_EQ(shown.Style, 0);
    EXPECT_EQ(window.grid->rowCount(), 2);
    // Column 10 shows the style as text; the proposed style 0 reads as the decimal label.
    EXPECT_EQ(window.grid->item(1, 10)->text(), QStringLiteral("10进制(0-9)"));
}

// The editor hands back its fields as the label file will give them back.
TEST(SNList, TheEditorHandsBackItsFieldsAsTheFileKeepsThem)
{
    // The editor is used on its own, with no list behind it; Row() trims the blanks around each
    // field, for example " S1 " becomes "S1" and "\tLOT-" becomes "LOT-".
    TFmSNEdit editor;
    editor.edtName->setText(QStringLiteral(" S1 "));
    editor.edtPrefix->setText(QStringLiteral("\tLOT-"));
    editor.edtValueFirst->setText(QStringLiteral(" 7"));
    editor.edtCharUsed->setText(QStringLiteral("ABC "));
    const TSNRow row = editor.Row();
    EXPECT_EQ(row.Name, QStringLiteral("S1"));
    EXPECT_EQ(row.Prefix, QStringLiteral("LOT-"));
    EXPECT_EQ(row.ValueFirst, QStringLiteral("7"));
    EXPECT_EQ(row.CharUsed, QStringLiteral("ABC"));
}

TEST(SNList, ARefusedRowKeepsTheEditorOpenAndCancelDropsIt)
{
    TLabelPrint doc;
    TDialogAnswers answers;
    TFmSNList window;
    window.SetList(doc);
    EXPECT_FALSE(window.btnEdit->isEnabled());
    answers.Then([](QDialog &dialog) {
        auto &editor = dynamic_cast<TFmSNEdit &>(dialog);
        // A step of 0 fails Check, so OK leaves the editor open with its result still Rejected;
        // Cancel then drops the row. One message is recorded and the grid stays empty.
        editor.edtValueStep->setText(QStringLiteral("0"));
        QTest::mouseClick(editor.btnOK, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        QTest::mouseClick(editor.btnCancel, Qt::LeftButton);
    });
    window.Add();
    EXPECT_EQ(answers.errors, QStringList{QStringLiteral("每次增加值不能为0")});
    EXPECT_EQ(window.grid->rowCount(), 0);
}

TEST(SNList, ADeleteIsRefusedWhileAnItemUsesTheNumber)
{
    TLabelPrint doc;
    doc.AddSN(std::make_unique<TLabelSN>(QStringLiteral("序号1")));
    auto text = std::make_unique<TLabelText>(&doc);
    text->SetText(QStringLiteral("No. [#&序号1&#]"));
    TLabelItem *item = doc.AddItem(std::move(text));

    TDialogAnswers answers;
    TFmSNList window;
    window.SetList(doc);
    // The list holds only one row; the delete is refused because the text reads that number.
    QTest::mouseClick(window.btnDel, Qt::LeftButton);
    EXPECT_EQ(answers.errors, QStringList{QStringLiteral("该序号已被使用,无法删除")});
    EXPECT_EQ(window.grid->rowCount(), 1);

    // 序号10 starts with 序号1, yet the delete now goes through: the use check matches the whole name,
    // not a leading part.
    item->SetText(QStringLiteral("No. [#&序号10&#]"));
    QTest::mouseClick(window.btnDel, Qt::LeftButton);
    EXPECT_EQ(window.grid->rowCount(), 0);
}

// However the list closes, its rows reach the document when one changed, which marks the
// document modified; with no change the document stays as it was. The label file is never
// written: the list has no way to save.
TEST(SNList, ClosingCommitsAChangedRowWhateverTheWay)
{
    // Captureless lambdas convert to the plain function pointer, so the three ways to close the
    // list sit in one table.
    const struct {
        const char *id;
        void (*close)(TFmSNList &);
    } ways[] = {
        {"Close command",
         [](TFmSNList &w) {
             QTest::mouseMove(w.btnExit);
             QTest::mouseClick(w.btnExit, Qt::LeftButton);
         }},
        {"close box", [](TFmSNList &w) { w.close(); }},
        {"Esc", [](TFmSNList &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const auto &way : ways) {
        for (const bool edit : {false, true}) {
            SCOPED_TRACE(std::string(way.id) + (edit ? ", a value edited" : ", nothing changed"));
            TLabelPrint doc;
            auto sn = std::make_unique<TLabelSN>(QStringLiteral("Lot"));
            sn->ValueCur = QStringLiteral("42");
            doc.AddSN(std::move(sn));
            TDialogAnswers answers;
            // Answers are taken in the order dialogs open: this first one handles the list that
            // RunSNList opens, and the next handles the editor that the Edit click opens from
            // inside it.
            answers.Then([&](QDialog &dialog) {
                auto &list = dynamic_cast<TFmSNList &>(dialog);
                list.show();
                if (edit) {
                    QTest::mouseMove(list.btnEdit);
                    QTest::mouseClick(list.btnEdit, Qt::LeftButton);
                }
                way.close(list);
                // Every way out leaves the list Rejected, so the commit cannot depend on the
                // dialog being accepted.
                EXPECT_EQ(list.result(), QDialog::Rejected);
            });
            answers.Then([](QDialog &dialog) {
                auto &editor = dynamic_cast<TFmSNEdit &>(dialog);
                editor.edtValueCur->setText(QStringLiteral("43"));
                QTest::mouseClick(editor.btnOK, Qt::LeftButton);
            });
            // RunSNList returns whether a row changed: editing 42 to 43 gives true and marks the
            // document modified, while closing with no edit gives false and leaves the document as
            // it was.
            EXPECT_EQ(RunSNList(doc, nullptr), edit);
            EXPECT_EQ(doc.IsModified, edit);
            ASSERT_EQ(doc.FSNs.size(), 1u);
            EXPECT_EQ(doc.FSNs[0]->Name, QStringLiteral("Lot"));
            EXPECT_EQ(doc.FSNs[0]->ValueCur, edit ? QStringLiteral("43") : QStringLiteral("42"));
        }
    }
}

// Values another program wrote longer than the editor's limits (a 64-bit number counted in
// two characters) are shown and kept whole; the limits hold for what the user types, and a
// typed value beyond one is refused with a message, never cut.
TEST(SNList, LongerValuesAreKeptWholeAndOnlyTypingIsLimited)
{
    // 64 ones in the custom set "01": a 64-bit number written in two characters, longer than the
    // editor lets a user type.
    const QString last(64, QLatin1Char('1'));
    // A 1 followed by 29 zeros, 30 characters in all; the second case types 30 ones over it,
    // within its held length.
    const QString current = QStringLiteral("1") + QString(29, QLatin1Char('0'));
    // A 60-character prefix, over the 50 the editor takes for a new prefix; editing the held one
    // allows up to its own 60, as the two prefix messages show.
    const QString prefix(60, QLatin1Char('p'));
    const struct {
        const char *id;
        bool adding;
        // A pointer to member picks the editor field to type into for each case.
        QLineEdit *TFmSNEdit::*edit; // null: OK without touching anything
        QString typed;
        QString said;
    } cases[] = {
        {"OK without a change", false, nullptr, QString(), QString()},
        {"a held value edited within its length", false, &TFmSNEdit::edtValueCur, QString(30, QLatin1Char('1')),
         QString()},
        {"a held prefix edited longer than it was", false, &TFmSNEdit::edtPrefix, QString(61, QLatin1Char('q')),
         QStringLiteral("前缀最多只能有 60 个字符")},
        {"a new prefix past the limit", true, &TFmSNEdit::edtPrefix, QString(51, QLatin1Char('p')),
         QStringLiteral("前缀最多只能有 50 个字符")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        auto sn = std::make_unique<TLabelSN>(QStringLiteral("Bits"));
        sn->Style = 4;
        sn->CharsUsed = QStringLiteral("01");
        sn->SNLen = 64;
        sn->ValueFirst = QStringLiteral("0");
        sn->ValueLast = last;
        sn->ValueCur = current;
        sn->Prefix = prefix;
        doc.AddSN(std::move(sn));
        TDialogAnswers answers;
        // c.adding decides whether the editor is reached by adding a row or by editing the held
        // one; only editing checks that the held values are shown whole.
        answers.Then(brxtest::UseListOnce<TFmSNEdit>(answers, c.adding, [&](TFmSNEdit &editor) {
            if (!c.adding) {
                EXPECT_EQ(editor.edtValueLast->text(), last);
                EXPECT_EQ(editor.edtValueCur->text(), current);
                EXPECT_EQ(editor.edtPrefix->text(), prefix);
            }
            if (c.edit)
                (editor.*c.edit)->setText(c.typed);
        }));
        const bool changed = RunSNList(doc, nullptr);
        EXPECT_EQ(answers.errors, c.said.isEmpty() ? QStringList() : QStringList{c.said});
        // A change counts only when something was typed and accepted; a refused prefix leaves the
        // document unmodified.
        EXPECT_EQ(changed, c.said.isEmpty() && c.edit != nullptr);
        EXPECT_EQ(doc.IsModified, changed);
        // Neither the last value nor the prefix is ever cut, whatever the case.
        EXPECT_EQ(doc.FSNs.front()->ValueLast, last);
        EXPECT_EQ(doc.FSNs.front()->Prefix, prefix);
        // Only the case that types a current value changes the document, so the stored value is
        // either the 30 typed ones or the held one.
        EXPECT_EQ(doc.FSNs.front()->ValueCur, changed ? c.typed : current);
    }
}
