// The search-and-print settings dialog and the field picker: what each control reads and
// writes, the picker's rows in the chosen language, and the language files' keys.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/DialogRunner.h"
#include "designer/base/NumericEdits.h"
#include "designer/data/production/FmFieldSelect.h"
#include "designer/data/production/FmSearchSet.h"
#include "designer/data/production/SearchTexts.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "tests/designer/data/production/ProductionTestLink.h"
#include "tests/support/LanguageSupport.h"

namespace {

// Answers every modal run with what `answer` does to the dialog.
struct TAnswer : TDialogRunner {
    // Must be set before any dialog runs: calling an empty std::function throws
    // std::bad_function_call.
    std::function<int(QDialog &)> answer;
    // Counts modal runs, so a test can tell that the field picker was shown rather than the main
    // window's SQL picker.
    int runs = 0;
    int Exec(QDialog &dialog) override
    {
        ++runs;
        return answer(dialog);
    }
    // No file dialogs are opened in these tests; both answer an empty name.
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

// A picker answer: the row chosen, then OK (or a double click) or Cancel.
std::function<int(QDialog &)> PickRow(int row, bool ok, bool doubleClick = false)
{
    // Captures row, ok and doubleClick by value, because the returned function is stored and runs
    // after PickRow has returned.
    return [=](QDialog &dialog) {
        // The reference dynamic_cast throws std::bad_cast if any other dialog reaches this answer,
        // so the test fails instead of picking from the wrong window.
        auto &picker = dynamic_cast<TFmFieldSelect &>(dialog);
        picker.grdData->setCurrentCell(row, 0);
        if (doubleClick) {
            // Emits the grid's double-click signal directly instead of simulating mouse input; the
            // "字段20" expectation shows the picker treats it as a choice.
            emit picker.grdData->cellDoubleClicked(row, 0);
            // Returns whatever result the picker set in reply to the signal, as a real modal run
            // would.
            return picker.result();
        }
        (ok ? picker.btnOK : picker.btnCancel)->click();
        // With no event loop running, result() is what the clicked button's accept or reject set.
        return picker.result();
    };
}

// Reads column 0 of every grid row; a row with no item would make item() return null here.
QStringList Rows(const TFmFieldSelect &picker)
{
    QStringList rows;
    for (int row = 0; row < picker.grdData->rowCount(); ++row)
        rows << picker.grdData->item(row, 0)->text();
    return rows;
}

TEST(SearchTexts, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TFmSearchWorkTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TFmSearchSetTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TFmFieldSelectTexts::Keys());
    // The lists: seven explanation lines (one empty) and two table items in every file.
    for (const char *file : {"chinese.txt", "english.txt", "Traditional.txt", "Korean.txt", "portugal.txt"}) {
        // Each scope loads one file, and it lasts for a single iteration of the loop.
        brxtest::TLanguageScope language{QLatin1String(file)};
        const QStringList lines = TFmSearchSetTexts::ExplanationLines();
        EXPECT_EQ(lines.size(), 7) << file;
        // Index 4 is the fifth line; value() returns an empty string past the end, so a short list
        // would also pass this check on its own, which is why the size is checked as well.
        EXPECT_TRUE(lines.value(4).isEmpty()) << file;
        EXPECT_EQ(TFmSearchSetTexts::TableItems().size(), 2) << file;
    }
}

TEST(FmFieldSelect, TwentyRowsInTheChosenLanguageAndTheChoice)
{
    struct Case {
        const char *file;
        QString first, last;
    };
    // clang-format off
    const Case languages[] = {
        {nullptr,        QStringLiteral("字段1"), QStringLiteral("字段20")},
        {"english.txt",  QStringLiteral("Field1"), QStringLiteral("Field20")},
        {"Korean.txt",   QStringLiteral("필드1"), QStringLiteral("필드20")},
        {"portugal.txt", QStringLiteral("Campo1"), QStringLiteral("Campo20")},
    };
    // clang-format on
    for (const Case &c : languages) {
        // Left empty for the nullptr case, which keeps the built-in Chinese texts; emplace loads
        // the named file for this iteration only.
        std::optional<brxtest::TLanguageScope> language;
        if (c.file)
            language.emplace(QLatin1String(c.file));
        TFmFieldSelect picker;
        const QStringList rows = Rows(picker);
        // ASSERT rather than EXPECT, because first() and last() on an empty list are undefined.
        ASSERT_EQ(rows.size(), 20) << c.file;
        EXPECT_EQ(rows.first(), c.first) << c.file;
        EXPECT_EQ(rows.last(), c.last) << c.file;
    }

    struct Pick {
        const char *id;
        std::function<int(QDialog &)> answer;
        std::optional<QString> name;
    };
    // Rows are zero-based: row 2 is the third, "字段3", and row 19 is the twentieth. No language
    // scope is active, so the expected names are the built-in Chinese ones.
    const Pick picks[] = {
        {"OK on row 3", PickRow(2, true), QStringLiteral("字段3")},
        {"double click on row 20", PickRow(19, false, true), QStringLiteral("字段20")},
        {"Cancel", PickRow(2, false), std::nullopt},
    };
    for (const Pick &p : picks) {
        TAnswer runner;
        runner.answer = p.answer;
        // Routes the modal run inside SelectDataFieldName to this runner for this iteration only.
        TScopedDialogRunner scope(runner);
        // Cancel must give std::nullopt, not an empty string.
        EXPECT_EQ(SelectDataFieldName(), p.name) << p.id;
    }
}

class FmSearchSetTest : public ::testing::Test {
protected:
    // Binds the dialog to set, doc and link once. Later cases reassign set's contents in place, so
    // the binding stays valid.
    void SetUp() override { dialog.SetData(set, doc, &link); }

    TLabelPrint doc;
    TLabelSearchSet set;
    TProductionTestLink link;
    // Declared last, so it is built after the objects it is bound to and destroyed before them.
    TFmSearchSet dialog;
};

TEST_F(FmSearchSetTest, ControlsReadAndWriteTheSettings)
{
    // A fresh dialog offers COM1 to COM24 and preselects 9600.
    {
        TFmSearchSet fresh;
        // ASSERT because itemText(23) below needs all 24 entries.
        ASSERT_EQ(fresh.cmbCom->count(), 24);
        EXPECT_EQ(fresh.cmbCom->itemText(23), QStringLiteral("COM24"));
        EXPECT_EQ(fresh.cmbBaud->currentText(), QStringLiteral("9600"));
        EXPECT_EQ(fresh.cbTableIndex->count(), 2);
    }
    // Each case holds the values written into set, then what the controls show after ReadSetting,
    // then what SaveSetting writes back.
    struct Case {
        const char *id;
        int table;
        QString field;
        int copies, enableCom, port, baud;
        int shownTable, shownCopies, shownPort;
        int savedCopies, savedPort;
    };
    // clang-format off
    const Case cases[] = {
        {"database table, COM3",          1, QStringLiteral("code"),   3, 1, 2,  4,  1, 3, 2,  3, 2},
        {"record table, COM24",           0, QStringLiteral("字段2"),  1, 0, 23, 0,  0, 1, 23, 1, 23},
        {"no copies count as one",        0, QStringLiteral("字段2"),  0, 0, 0,  0,  0, 1, 0,  1, 0},
        // COM31 from a label file: no entry shows, and saving keeps it.
        {"port beyond the list",          0, QStringLiteral("字段2"),  1, 1, 30, 0,  0, 1, -1, 1, 30},
        // More copies than the box offers to type, from a label file: shown and kept whole.
        {"copies past the box's range",   0, QStringLiteral("字段2"),  20000, 0, 0, 0, 0, 20000, 0, 20000, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Resets the same object the dialog holds, so no value carries over from the previous
        // case.
        set = TLabelSearchSet();
        set.TableIndex = c.table;
        set.FieldName = c.field;
        set.RepeatCnt = c.copies;
        set.EnableCom = c.enableCom;
        set.ComPort = c.port;
        set.ComBaud = c.baud;
        dialog.ReadSetting();
        EXPECT_EQ(dialog.cbTableIndex->currentIndex(), c.shownTable) << c.id;
        EXPECT_EQ(dialog.txtFieldName->text(), c.field) << c.id;
        // Copies of 0 show as 1 and save as 1; 20000 shows and saves as 20000, beyond what the box
        // accepts from typing.
        EXPECT_EQ(dialog.txtCnt->value(), c.shownCopies) << c.id;
        EXPECT_EQ(dialog.ckEnableCom->isChecked(), c.enableCom == 1) << c.id;
        // Port 30 has no entry, since COM1 to COM24 are indices 0 to 23, so currentIndex is -1;
        // SaveSetting still writes 30 back.
        EXPECT_EQ(dialog.cmbCom->currentIndex(), c.shownPort) << c.id;
        // ComBaud is an index into the baud list and comes back unchanged.
        EXPECT_EQ(dialog.cmbBaud->currentIndex(), c.baud) << c.id;
        dialog.SaveSetting();
        EXPECT_EQ(set.TableIndex, c.table) << c.id;
        EXPECT_EQ(set.FieldName, c.field) << c.id;
        EXPECT_EQ(set.RepeatCnt, c.savedCopies) << c.id;
        EXPECT_EQ(set.EnableCom, c.enableCom) << c.id;
        EXPECT_EQ(set.ComPort, c.savedPort) << c.id;
        EXPECT_EQ(set.ComBaud, c.baud) << c.id;
    }
}

TEST_F(FmSearchSetTest, SaveWritesBackAndCancelLeavesTheSettings)
{
    // The checks after Cancel show that a default set holds 1 copy and table index 0; ReadSetting
    // loads those into the controls before they are edited.
    set.FieldName = QStringLiteral("字段1");
    dialog.ReadSetting();
    dialog.txtCnt->setValue(5);
    dialog.cbTableIndex->setCurrentIndex(1);
    (dialog.btnCancel)->click();
    // Cancel writes none of the edited controls back into set.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(set.RepeatCnt, 1);
    EXPECT_EQ(set.TableIndex, 0);
    (dialog.btnSave)->click();
    // The same dialog is clicked again after Cancel, and Save then writes the edits, 5 and 1.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(set.RepeatCnt, 5);
    EXPECT_EQ(set.TableIndex, 1);
}

TEST_F(FmSearchSetTest, SelectFieldAsksThePickerOfTheChosenTable)
{
    TAnswer runner;
    // Only the record-table path runs a dialog through this runner; the database-table path calls
    // link.PickSqlFieldName, so runs stays at 2 while sqlPicks grows.
    TScopedDialogRunner scope(runner);

    // The record table: the field picker; a cancelled pick changes nothing.
    dialog.cbTableIndex->setCurrentIndex(0);
    // Row 1 is "字段2".
    runner.answer = PickRow(1, true);
    (dialog.btnSelectField)->click();
    EXPECT_EQ(dialog.txtFieldName->text(), QStringLiteral("字段2"));
    // Row 5 with Cancel leaves the earlier name in place.
    runner.answer = PickRow(5, false);
    (dialog.btnSelectField)->click();
    EXPECT_EQ(dialog.txtFieldName->text(), QStringLiteral("字段2"));
    EXPECT_EQ(runner.runs, 2);
    EXPECT_EQ(link.sqlPicks, 0);

    // The database table: the main window's SQL field picker, the name as it returns it.
    dialog.cbTableIndex->setCurrentIndex(1);
    link.sqlAnswer = QStringLiteral("code");
    (dialog.btnSelectField)->click();
    EXPECT_EQ(dialog.txtFieldName->text(), QStringLiteral("code"));
    // With no answer from the link, the field keeps "code".
    link.sqlAnswer.reset();
    (dialog.btnSelectField)->click();
    EXPECT_EQ(dialog.txtFieldName->text(), QStringLiteral("code"));
    EXPECT_EQ(link.sqlPicks, 2);
    // The SQL picker is given the document that SetUp passed to the dialog.
    EXPECT_EQ(link.pickedOn, &doc);
    EXPECT_EQ(runner.runs, 2);
}

TEST_F(FmSearchSetTest, TextsFollowTheChosenLanguage)
{
    brxtest::TLanguageScope language{QStringLiteral("english.txt")};
    // Called explicitly because the dialog was built in SetUp under the built-in texts, before the
    // English file was loaded.
    dialog.UpdateMsg();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Search and print settings"));
    EXPECT_EQ(dialog.cbTableIndex->itemText(1), QStringLiteral("Database table"));
    EXPECT_TRUE(dialog.memExplain->toPlainText().startsWith(QStringLiteral("How search and print works:\n1. ")));
}

} // namespace
