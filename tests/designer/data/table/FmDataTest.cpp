// The record table window with its file dialogs, questions and messages answered by a test
// runner: imports that honour the settings as shown, the sheet choice over a workbook made
// by openpyxl, clearing after Yes only, locating, the export messages, the settings written
// on close, the automatic re-import through the timer, and 100,000 rows opened and scrolled.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/DialogRunner.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/table/FmData.h"
#include "designer/data/table/FmDataTexts.h"
#include "designer/data/table/FmSelectSheet.h"
#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"
#include "tests/designer/data/table/FmDataWindowTest.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/RecordTableSupport.h"
#include "tests/support/TestSupport.h"

namespace {

class FmDataTest : public TFmDataWindowTest {
protected:
    void SetUp() override
    {
        TFmDataWindowTest::SetUp();
        dir = brxtest::FreshDir(QStringLiteral("fmdata"));
    }
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QStringList Column(int field) const { return brxtest::ColumnTexts(table, TdmBar::kField1 + field); }
    void Fill(std::initializer_list<int> counts)
    {
        for (int count : counts) {
            table.Append();
            table.SetString(TdmBar::kField1, QStringLiteral("c%1").arg(count));
            table.SetInteger(TdmBar::kPrintCnt, count);
            table.Post();
        }
    }

    QString dir;
};

TEST_F(FmDataTest, ImportsSkipTheFirstLineTickedJustNow)
{
    const struct {
        const char *id;
        const char *name;
        QByteArray bytes;
        void (TFmData::*import)();
        QStringList first;
        QStringList second;
    } cases[] = {
        {"text: blank lines skipped, a 21st column ignored",
         "a.txt",
         "head\tline\n\nx1\ty1\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\tcol21\n  \nx2\n",
         &TFmData::ActionImportTxtExecute,
         {"x1", "x2"},
         {"y1", ""}},
        {"CSV: quotes do not protect a comma and stay",
         "b.csv",
         "h1,h2\n\"a,b\",c\n",
         &TFmData::ActionImportCSVExecute,
         {"\"a"},
         {"b\""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        document.FdataIgnoreFirsLine1 = false;
        window.ReadSetting();
        window.Check_IgnoreFirstLine1->setChecked(true); // not yet written into the document
        answers.file = Write(QString::fromUtf8(c.name), c.bytes);
        (window.*c.import)();
        EXPECT_EQ(Column(0), c.first);
        EXPECT_EQ(Column(1), c.second);
        EXPECT_EQ(window.Edit_ImportFileName1->text(), answers.file);
        EXPECT_EQ(window.labFooter->text(), QString::number(c.first.size()));
    }
    answers.file.clear(); // cancelled: nothing changes
    window.ActionImportTxtExecute();
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(FmDataTest, WorkbookImportAsksForTheSheet)
{
    const QString book = dir + QStringLiteral("/two.xlsx");
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"), // Debian's, which has python3-openpyxl
        {QStringLiteral("-c"),
         QStringLiteral("import openpyxl,sys\nwb=openpyxl.Workbook()\nwb.active.title='First'\nwb.active['A1']='no'\n"
                        "ws=wb.create_sheet('Second')\nws['C3']='head'\nws['C4']='v1'\nws['D4']=7\n"
                        "ws['C5']=None\nws['D5']='blank first column'\nws['C6']='v2'\nwb.save(sys.argv[1])"),
         book});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    answers.file = book;
    answers.sheet = 2;
    window.Check_IgnoreFirstLine1->setChecked(true);
    window.ActionImportExcelExecute();
    EXPECT_EQ(answers.sheetsOffered, (QStringList{"First", "Second"}));
    EXPECT_EQ(Column(0), (QStringList{"v1", "v2"}));
    EXPECT_EQ(Column(1), (QStringList{"7", ""}));
}

TEST_F(FmDataTest, ClearsOnlyAfterYes)
{
    const struct {
        const char *id;
        void (TFmData::*command)();
        int answer;
        QStringList left;
    } cases[] = {
        {"No keeps every row", &TFmData::ActionClearAllExecute, QMessageBox::No, {"c0", "c2", "c0"}},
        {"unprinted", &TFmData::ActionClearNoPrintExecute, QMessageBox::Yes, {"c2"}},
        {"printed", &TFmData::ActionClearPrintExecute, QMessageBox::Yes, {"c0", "c0"}},
        {"all", &TFmData::ActionClearAllExecute, QMessageBox::Yes, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        table.EmptyTable();
        Fill({0, 2, 0});
        answers.question = c.answer;
        answers.messages.clear();
        (window.*c.command)();
        EXPECT_EQ(answers.messages, QStringList{TFmDataTexts::Text(&TFmDataTexts::sMsgSureClear)});
        EXPECT_EQ(Column(0), c.left);
        EXPECT_EQ(window.labFooter->text(), QString::number(c.left.size()));
    }
}

TEST_F(FmDataTest, LocateAndTheGridShowPositions)
{
    Fill({1, 1, 0, 3});
    table.First();
    window.ActionFirstNoPrintExecute();
    EXPECT_EQ(table.RecNo(), 2);
    QCoreApplication::processEvents(); // the grid follows once the event loop is idle
    EXPECT_EQ(window.view1->currentIndex().row(), 2);
    EXPECT_EQ(window.view1->model()->data(window.view1->model()->index(3, 0)), 4);
    window.view1->selectRow(0); // a chosen row becomes current
    EXPECT_EQ(table.RecNo(), 0);
}

// Every way the table's current record moves; after each the grid's current and highlighted
// row is the table's current record once the event loop is idle.
TEST_F(FmDataTest, TheGridFollowsTheCurrentRecordWhateverMovesIt)
{
    document.SetTable(&table);
    document.FDataMoveStep1 = 1;
    const QString watched = Write(QStringLiteral("moves.txt"), "i1\ni2\ni3\n");
    const struct {
        const char *id;
        std::function<void()> move;
    } cases[] = {
        {"a print run moving on", [&] { document.MoveSourcesNext(true, false, false); }},
        {"a search match", [&] { table.MoveTo(3); }},
        {"locate the first unprinted", [&] { window.ActionFirstNoPrintExecute(); }},
        {"an import",
         [&] {
             answers.file = watched;
             window.ActionImportTxtExecute();
         }},
        {"an export after a move",
         [&] {
             table.First();
             answers.file = dir + QStringLiteral("/out.txt");
             window.ActionExportTxtExecute();
         }},
        {"the picture command",
         [&] {
             table.First();
             answers.file = dir;
             window.ActionGenBmpExecute();
         }},
        {"a row appended",
         [&] {
             table.Append();
             table.Post();
         }},
        {"rows cleared",
         [&] {
             answers.question = QMessageBox::Yes;
             window.ActionClearPrintExecute();
         }},
    };
    window.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        table.EmptyTable();
        Fill({1, 1, 0, 3, 0});
        table.MoveTo(1);
        QCoreApplication::processEvents();
        ASSERT_EQ(window.view1->currentIndex().row(), 1);
        c.move();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.view1->currentIndex().row(), table.RecNo());
        const QModelIndexList highlighted = window.view1->selectionModel()->selectedRows();
        EXPECT_EQ(highlighted.size(), table.RecNo() < 0 ? 0 : 1);
        if (!highlighted.isEmpty()) {
            EXPECT_EQ(highlighted[0].row(), table.RecNo());
        }
    }
}

// The user picks a record by clicking its row, also the row the grid already highlights,
// after something else moved the table.
TEST_F(FmDataTest, AClickOnAnyRowMakesItCurrent)
{
    Fill({0, 0, 0, 0});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto click = [&](int row) {
        const QRect cell = window.view1->visualRect(window.view1->model()->index(row, 3));
        QTest::mouseMove(window.view1->viewport(), cell.center());
        QTest::mouseClick(window.view1->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    };
    click(1);
    EXPECT_EQ(table.RecNo(), 1);
    table.MoveTo(3); // a search or a print run moved the table meanwhile
    QCoreApplication::processEvents();
    click(1);
    EXPECT_EQ(table.RecNo(), 1) << "the row clicked prints next";
    EXPECT_EQ(window.view1->currentIndex().row(), 1);
}

// Whatever the user does in the grid, the row it highlights is the record that prints: a
// click below the rows, Ctrl+clicks and Ctrl+Space choose no record and must not take the
// highlight away from the one that is current.
TEST_F(FmDataTest, TheGridAlwaysHighlightsTheCurrentRecord)
{
    Fill({0, 0, 0});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget *cells = window.view1->viewport();
    const auto cellAt = [&](int row) {
        return window.view1->visualRect(window.view1->model()->index(row, 3)).center();
    };
    const auto click = [&](QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseMove(cells, at);
        QTest::mouseClick(cells, Qt::LeftButton, modifiers, at);
        QCoreApplication::processEvents();
    };
    const struct {
        const char *id;
        std::function<void()> gesture;
        qsizetype current;
    } cases[] = {
        {"a click below the rows", [&] { click(cellAt(2) + QPoint(0, 60)); }, 1},
        {"Ctrl+click on the highlighted row", [&] { click(cellAt(1), Qt::ControlModifier); }, 1},
        {"two Ctrl+clicks on another row",
         [&] {
             click(cellAt(2), Qt::ControlModifier);
             click(cellAt(2), Qt::ControlModifier);
         },
         2},
        {"Ctrl+Space on the highlighted row",
         [&] {
             window.view1->setFocus();
             QTest::keyClick(window.view1, Qt::Key_Space, Qt::ControlModifier);
         },
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        table.MoveTo(1);
        QCoreApplication::processEvents();
        c.gesture();
        QCoreApplication::processEvents();
        EXPECT_EQ(table.RecNo(), c.current);
        const QModelIndexList highlighted = window.view1->selectionModel()->selectedRows();
        EXPECT_EQ(highlighted.size(), 1) << "the grid highlights no row while record " << table.RecNo() << " prints";
        if (highlighted.size() == 1) {
            EXPECT_EQ(highlighted[0].row(), table.RecNo());
        }
        EXPECT_EQ(window.view1->currentIndex().row(), table.RecNo());
    }
}

// A run that printed the last record and moved on leaves nothing for the next run from the
// current record; clicking that record, although it is the highlighted one, asks to print it again.
TEST_F(FmDataTest, AClickOnTheHighlightedLastRecordPrintsItAgain)
{
    Fill({0, 0, 0});
    document.SetTable(&table);
    document.FDataPrintPos1 = 1;
    document.FDataMoveStep1 = 1;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    table.MoveTo(2);
    document.MoveSourcesNext(true, false, false);
    ASSERT_TRUE(document.StartsAfterCurrent(TPrintSource::Table));
    QCoreApplication::processEvents();
    const QRect cell = window.view1->visualRect(window.view1->model()->index(2, 3));
    QTest::mouseMove(window.view1->viewport(), cell.center());
    QTest::mouseClick(window.view1->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_FALSE(document.StartsAfterCurrent(TPrintSource::Table));
}

// Automatic import watches the file imported last: a manual import of another file is not
// replaced by the file watched before.
TEST_F(FmDataTest, AManualImportBecomesTheWatchedFile)
{
    document.FdataAutoImport1 = true;
    document.FdataImportFile1 = Write(QStringLiteral("old.csv"), "old1\nold2\n");
    document.FdataLastModiDate1 = 1; // the old file changed since it was imported
    window.ReadSetting();
    answers.file = Write(QStringLiteral("new.txt"), "new1\n");
    window.ActionImportTxtExecute();
    window.Timer1Timer();
    EXPECT_EQ(Column(0), QStringList{"new1"});
    EXPECT_EQ(document.FdataImportFile1, answers.file);
    EXPECT_EQ(window.Edit_ImportFileName1->text(), answers.file);

    // A failed import changes nothing about what is watched.
    const QString watched = document.FdataImportFile1;
    answers.file = dir + QStringLiteral("/missing.txt");
    EXPECT_ANY_THROW(window.ActionImportTxtExecute());
    EXPECT_EQ(document.FdataImportFile1, watched);
}

TEST_F(FmDataTest, ExportMessages)
{
    answers.file = Write(QStringLiteral("out.txt"), "old");
    window.ActionExportTxtExecute(); // an empty table: the file goes, the message still comes
    EXPECT_FALSE(QFile::exists(answers.file));
    EXPECT_EQ(answers.messages, QStringList{TFmDataTexts::Text(&TFmDataTexts::sMsgExportComplete)});

    answers.messages.clear();
    table.Append();
    table.SetString(TdmBar::kField1, QStringLiteral("a\tb"));
    table.Post();
    window.ActionExportTxtExecute();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].contains(TFmDataTexts::Text(&TFmDataTexts::sMsgExportBreaks).arg(1)))
        << answers.messages[0].toStdString();
    EXPECT_EQ(brxtest::ReadAll(answers.file).left(4), QByteArray("a b\t"));
}

TEST_F(FmDataTest, SettingsRoundTripAndCloseWritesThem)
{
    document.FDataPrintPos1 = 1;
    document.FDataMoveStep1 = 0;
    document.FDataPrintOnce1 = 5;
    window.ReadSetting();
    EXPECT_TRUE(window.rbPrintPosCur->isChecked());
    EXPECT_TRUE(window.rbMoveStep0->isChecked());
    EXPECT_TRUE(window.cbPrintOnce1->isChecked());
    window.Edit_ImportFileName1->setText(QStringLiteral("  /x/data.csv \t"));
    window.Check_AutoImport1->setChecked(true);
    window.show();
    window.close();
    EXPECT_EQ(document.FdataImportFile1, QStringLiteral("/x/data.csv"));
    EXPECT_TRUE(document.FdataAutoImport1);
    EXPECT_EQ(document.FDataPrintOnce1, 1);
    EXPECT_TRUE(document.FSettingChanged);
}

// The settings count as needing a save only when the window holds another value than the
// document: the print command saves before its count dialog when they do, so a window that
// merely showed the document's settings must not make a cancelled print write the file.
TEST_F(FmDataTest, SettingsNeedSavingOnlyWhenOneChanged)
{
    struct TRow {
        const char *id;
        std::function<void(TFmData &)> change;
        bool changed;
    };
    const TRow rows[] = {
        {"shown as held", [](TFmData &) {}, false},
        {"file name with blanks the write trims",
         [](TFmData &w) { w.Edit_ImportFileName1->setText(QStringLiteral(" /x/rows.txt ")); }, false},
        {"print position", [](TFmData &w) { w.rbPrintPosCur->setChecked(true); }, true},
        {"step", [](TFmData &w) { w.rbMoveStep0->setChecked(true); }, true},
        {"print once", [](TFmData &w) { w.cbPrintOnce1->setChecked(true); }, true},
        {"automatic import", [](TFmData &w) { w.Check_AutoImport1->setChecked(true); }, true},
        {"skip the first line", [](TFmData &w) { w.Check_IgnoreFirstLine1->setChecked(true); }, true},
        {"file name", [](TFmData &w) { w.Edit_ImportFileName1->setText(QStringLiteral("/x/other.txt")); }, true},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.id);
        document.FDataPrintPos1 = 0;
        document.FDataMoveStep1 = 1;
        document.FDataPrintOnce1 = 0;
        document.FdataAutoImport1 = false;
        document.FdataIgnoreFirsLine1 = false;
        document.FdataImportFile1 = QStringLiteral("/x/rows.txt");
        document.FSettingChanged = false;
        document.IsModified = false;
        window.ReadSetting();
        row.change(window);
        window.WriteSetting();
        EXPECT_EQ(document.FSettingChanged, row.changed);
        EXPECT_EQ(document.IsModified, row.changed);
    }
}

// A setting the user changes in the window goes into the document at once, marking it, as
// any edit does; a print that follows then finds nothing held back in the window. The window
// shows the document's settings again when they change elsewhere (an undo).
TEST_F(FmDataTest, ASettingChangedInTheWindowGoesIntoTheDocumentAtOnce)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto click = [](QAbstractButton *button) {
        const QPoint on(8, button->height() / 2);
        QTest::mouseMove(button, on);
        QTest::mouseClick(button, Qt::LeftButton, {}, on);
    };
    struct TRow {
        const char *id;
        std::function<void()> act;
        std::function<bool()> taken;
    };
    const TRow rows[] = {
        {"print from the current record", [&] { click(window.rbPrintPosCur); },
         [&] { return document.FDataPrintPos1 == 1; }},
        {"stay on the record", [&] { click(window.rbMoveStep0); }, [&] { return document.FDataMoveStep1 == 0; }},
        {"print each record once", [&] { click(window.cbPrintOnce1); }, [&] { return document.FDataPrintOnce1 == 1; }},
        {"skip the first line", [&] { click(window.Check_IgnoreFirstLine1); },
         [&] { return document.FdataIgnoreFirsLine1; }},
        {"a file name typed and left",
         [&] {
             window.Edit_ImportFileName1->setFocus();
             QTest::keyClicks(window.Edit_ImportFileName1, QStringLiteral("/x/rows.txt"));
             QTest::keyClick(window.Edit_ImportFileName1, Qt::Key_Return);
         },
         [&] { return document.FdataImportFile1 == QStringLiteral("/x/rows.txt"); }},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.id);
        document.IsModified = false;
        row.act();
        EXPECT_TRUE(row.taken());
        EXPECT_TRUE(document.IsModified);
    }
    // Changed elsewhere (as an undo changes them), the settings show here.
    document.FDataPrintPos1 = 0;
    document.FDataPrintOnce1 = 0;
    emit events.ItemsChanged();
    EXPECT_TRUE(window.rbPrintPosFirst->isChecked());
    EXPECT_FALSE(window.cbPrintOnce1->isChecked());
}

TEST_F(FmDataTest, TheTimerReimportsTheWatchedFile)
{
    EXPECT_EQ(window.Timer1.interval(), 3000);
    EXPECT_TRUE(window.Timer1.isActive());
    document.FdataAutoImport1 = true;
    document.FdataImportFile1 = Write(QStringLiteral("watch.csv"), "r1\nr2\n");
    window.Timer1Timer();
    EXPECT_EQ(Column(0), (QStringList{"r1", "r2"}));
    EXPECT_EQ(window.labFooter->text(), QStringLiteral("2"));
}

// The box is the watch's switch: unticked it stops at once (rows added by hand survive the
// file's next change), ticked it starts on the file imported last; the setting is written the
// moment the box changes. While a modal dialog of the window is up, nothing is replaced under
// it; the change is taken once the dialog is gone.
TEST_F(FmDataTest, AutomaticImportFollowsItsBox)
{
    const QString watched = Write(QStringLiteral("watch.csv"), "a1\n");
    const auto rewrite = [&](const QByteArray &bytes, int second) {
        Write(QStringLiteral("watch.csv"), bytes);
        QFile file(watched);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0, second)), QFileDevice::FileModificationTime));
    };
    // The file imported by hand at 8:00:01, the box as `on`.
    const auto begin = [&](bool on) {
        rewrite("a1\n", 1);
        answers.file = watched;
        window.ActionImportCSVExecute();
        document.FdataAutoImport1 = on;
        window.ReadSetting();
        ASSERT_EQ(Column(0), QStringList{"a1"});
        ASSERT_EQ(window.Check_AutoImport1->isChecked(), on);
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto clickTheBox = [&] {
        QCheckBox *box = window.Check_AutoImport1;
        const QPoint on(8, box->height() / 2);
        QTest::mouseMove(box, on);
        QTest::mouseClick(box, Qt::LeftButton, {}, on);
    };

    {
        SCOPED_TRACE("unticked");
        begin(true);
        clickTheBox();
        EXPECT_FALSE(document.FdataAutoImport1) << "the setting is written at once";
        Fill({0});
        rewrite("b1\nb2\n", 2);
        window.Timer1Timer();
        EXPECT_EQ(Column(0), (QStringList{"a1", "c0"})) << "the row added by hand stays";
    }
    {
        SCOPED_TRACE("ticked");
        begin(false);
        clickTheBox();
        EXPECT_TRUE(document.FdataAutoImport1) << "the setting is written at once";
        EXPECT_EQ(document.FdataImportFile1, watched);
        rewrite("b1\nb2\n", 2);
        window.Timer1Timer();
        EXPECT_EQ(Column(0), (QStringList{"b1", "b2"})) << "the file imported last is watched";
    }
    {
        SCOPED_TRACE("a modal dialog open");
        begin(true);
        rewrite("d1\n", 3);
        {
            QDialog dialog(&window);
            dialog.setModal(true);
            dialog.show();
            QMessageBox question(QMessageBox::Question, QString(), QString(), QMessageBox::Yes, &dialog);
            question.setModal(true);
            question.show();
            window.Timer1Timer();
            EXPECT_EQ(Column(0), QStringList{"a1"}) << "replaced under a modal dialog of the window";
        }
        window.Timer1Timer();
        EXPECT_EQ(Column(0), QStringList{"d1"}) << "the change waits for the dialog to close, and is then taken";
    }
}

// The label file holds the records: whatever the window does to the rows goes through the
// commit path, which marks the document modified (and says so) exactly when the rows
// differ, automatic import and clearing included. The same rows read again are no change.
TEST_F(FmDataTest, RowsTheWindowChangesMarkTheDocument)
{
    const QString watched = dir + QStringLiteral("/watch.txt");
    const auto writeAt = [&](const QByteArray &bytes, int second) {
        Write(QStringLiteral("watch.txt"), bytes);
        QFile file(watched);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0, second)), QFileDevice::FileModificationTime));
    };
    struct TRow {
        const char *id;
        std::function<void()> act;
        bool changed;
    };
    const TRow rows[] = {
        {"the watched file rewritten, automatic import ticked",
         [&] {
             writeAt("b1\nb2\n", 2);
             window.Timer1Timer();
         },
         true},
        {"the watched file imported again by hand, unchanged",
         [&] {
             answers.file = watched;
             window.ActionImportTxtExecute();
         },
         false},
        {"every row cleared", [&] { window.ActionClearAllExecute(); }, true},
        {"printed rows cleared where none is printed", [&] { window.ActionClearPrintExecute(); }, false},
    };
    QSignalSpy modifiedSignals(&events, &TDesignEvents::ModifiedChanged);
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.id);
        // The file imported by hand at 8:00:01 and watched; the document as saved.
        writeAt("a1\n", 1);
        answers.file = watched;
        window.ActionImportTxtExecute();
        window.Check_AutoImport1->setChecked(true);
        window.WriteSetting();
        ASSERT_EQ(Column(0), QStringList{"a1"});
        document.IsModified = false;
        modifiedSignals.clear();
        row.act();
        EXPECT_EQ(document.IsModified, row.changed);
        EXPECT_EQ(modifiedSignals.count(), row.changed ? 1 : 0);
    }
}

TEST_F(FmDataTest, OpensAndScrolls100000Rows)
{
    {
        TRecordTable fresh;
        fresh.CopyLayout(table);
        fresh.Open();
        fresh.DisableControls();
        for (int i = 0; i < 100000; ++i) {
            fresh.Append();
            fresh.SetString(TdmBar::kField1, QStringLiteral("row %1").arg(i));
            fresh.SetString(TdmBar::kField1 + 1, QStringLiteral("CODE-%1").arg(i, 8, 10, QLatin1Char('0')));
            fresh.Post();
        }
        fresh.EnableControls();
        table.SwapRows(fresh);
        table.First();
    }
    QElapsedTimer clock;
    clock.start();
    TFmData big(table);
    big.SetDocument(&document, nullptr);
    big.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&big));
    const qint64 openMs = clock.restart();
    big.view1->scrollToBottom();
    QCoreApplication::processEvents();
    big.view1->viewport()->repaint();
    const qint64 scrollMs = clock.elapsed();
    EXPECT_EQ(big.view1->verticalScrollBar()->value(), big.view1->verticalScrollBar()->maximum());
    EXPECT_EQ(table.RecNo(), 0) << "scrolling does not move the current record";
    EXPECT_EQ(big.labFooter->text(), QStringLiteral("100000"));
    RecordProperty("open_ms", static_cast<int>(openMs));
    RecordProperty("scroll_to_end_ms", static_cast<int>(scrollMs));
    std::printf("100000 rows: window open %lld ms, scroll to the end %lld ms\n", static_cast<long long>(openMs),
                static_cast<long long>(scrollMs));
    EXPECT_LT(openMs + scrollMs, 5000);
}

TEST_F(FmDataTest, MetafilesPerRowAfterCtrlF12NamedSafelyAndOnce)
{
    EXPECT_TRUE(window.ButtonGenBmp->isHidden());
    QTest::keyClick(&window, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_FALSE(window.ButtonGenBmp->isHidden());

    ASSERT_TRUE(document.LoadFromFile(QStringLiteral(BRX_FIXTURES_DIR "/engine/golden.qzd")));
    for (const char *first : {"before", "a", "A", "../x", ""}) {
        table.Append();
        table.SetString(TdmBar::kField1, QString::fromUtf8(first));
        table.Post();
    }
    table.MoveTo(1); // from the current row on
    answers.file = dir;
    window.ActionGenBmpExecute();
    QStringList written = QDir(dir).entryList({QStringLiteral("*.emf")}, QDir::Files | QDir::Hidden, QDir::Name);
    written.sort();
    EXPECT_EQ(written, (QStringList{".._x.emf", "A (2).emf", "_.emf", "a.emf"}));
    EXPECT_EQ(brxtest::ReadAll(dir + QStringLiteral("/a.emf")).mid(0, 4), QByteArray("\x01\0\0\0", 4))
        << "an EMF header";
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/../x.emf")));
}

// The record table's captions have one source, the data module's section: the grid shows
// what the exports write, whatever another section says and whichever applies first.
TEST_F(FmDataTest, TheGridShowsTheDataModulesCaptions)
{
    const QString file = Write(QStringLiteral("captions.txt"),
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Language>\r\n"
                               "<DmBar><ID>Nr</ID><PrintCnt>Printed</PrintCnt><PrintTime>When</PrintTime>"
                               "<Field>Col</Field></DmBar>\r\n"
                               "<FmData><ID>Other</ID><PrintCnt>Other</PrintCnt><PrintTime>Other</PrintTime>"
                               "<Field>Other</Field></FmData>\r\n</Language>\r\n");
    TGLang lang;
    ASSERT_TRUE(lang.LoadFile(file));
    TGLang *const saved = std::exchange(gLang, &lang);
    QStringList expected{QStringLiteral("Nr"), QStringLiteral("Printed"), QStringLiteral("When")};
    for (int i = 1; i <= 20; ++i)
        expected << QStringLiteral("Col%1").arg(i);
    const auto titles = [this] {
        QStringList shown;
        for (int column = 0; column < window.view1->model()->columnCount(); ++column)
            shown << window.view1->model()->headerData(column, Qt::Horizontal).toString();
        return shown;
    };
    for (const bool dataModuleFirst : {true, false}) {
        if (dataModuleFirst)
            dm.UpdateMsg();
        window.UpdateMsg();
        if (!dataModuleFirst)
            dm.UpdateMsg();
        EXPECT_EQ(titles().join(u' ').toStdString(), expected.join(u' ').toStdString())
            << (dataModuleFirst ? "data module first" : "window first");
    }
    EXPECT_EQ(table.FieldDef(TdmBar::kField1 + 19).DisplayLabel, QStringLiteral("Col20"));
    gLang = saved;
}

TEST(FmDataTexts, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TFmDataTexts::Keys());
}

} // namespace
