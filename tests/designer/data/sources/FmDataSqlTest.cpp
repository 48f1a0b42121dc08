// The SQL data source dialog against real databases (the MariaDB test server and a Firebird
// file): the grid of Get data, the copy into the record table, the write-back test with its
// field check, where a picked row makes a run start, and Cancel and failures that leave the
// document's settings and connection as they were. Message boxes and reports are answered by
// the test; each notes whether the wait cursor was still up when it came.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "designer/base/DesignEvents.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/sources/FmDataSql.h"
#include "designer/data/sources/FmDataSqlTexts.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"
#include "engine/table/DmBar.h"
#include "tests/engine/document/sql/SqlBackends.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/RecordTableSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Answers every dialog in place of the user. Each message box is recorded as "caption: text", and
// every dialog is accepted, so a question box takes its accept path. cursorLeftOn records whether
// an override cursor was still set when any dialog came up.
struct TBoxes : TDialogRunner {
    QStringList shown; // "caption: text"
    // This flag is sticky: once a dialog has come up under an override cursor, it stays true for
    // the rest of the test.
    bool cursorLeftOn = false;
    int Exec(QDialog &dialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            shown << box->windowTitle() + QStringLiteral(": ") + box->text();
        cursorLeftOn = cursorLeftOn || QApplication::overrideCursor() != nullptr;
        return QDialog::Accepted;
    }
    // Both file pickers return an empty name, so no code path under test gets a file from them.
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

// The settings a dialog may change, to compare a record before and after.
QStringList Settings(const TLabelSql &sql)
{
    // Holds every field a dialog may change, as text in a fixed order, so two snapshots compare
    // with one equality. The query lists are joined with newlines so each list compares as one
    // string.
    return {QString::number(sql.DriverID),
            sql.Server,
            sql.Database,
            sql.UserName,
            sql.Password,
            QString::number(sql.BeginPos),
            QString::number(sql.RecNo),
            QString::number(sql.RecStep),
            QString::number(sql.EnableWrite),
            sql.SqlRead.join(u'\n'),
            sql.SqlWrite.join(u'\n')};
}

// Reads the display text of a grid cell through the model. An SQL NULL comes back as an empty
// string.
QString Cell(const TFmDataSql &dialog, int row, int column)
{
    return dialog.gridData->model()->index(row, column).data().toString();
}

QString Header(const TFmDataSql &dialog, int column)
{
    return dialog.gridData->model()->headerData(column, Qt::Horizontal).toString();
}

// Runs once per backend through the parameter below. Members are built in declaration order: boxes
// before the runner that points at it, and the sink before the dialog. The dialog is destroyed
// first, while the runner and sink still catch whatever it shows.
class FmDataSqlTest : public SqlDocumentTest {
public:
    // The document has to be prepared before SetData, because the dialog reads the record's
    // settings there. With the five names of the first test, Get data yields six grid columns: the
    // ID column plus one for each name.
    void Open(const QString &columns)
    {
        PrepareDocument(columns);
        dialog.SetData(FDoc, &events);
    }
    void SetReadSql(const QString &sql) { dialog.memoSqlRead->setPlainText(sql); }
    QString Table() const { return FBackend->Table(); }
    // The leading space lets this be appended straight to "select ...". Ordering by id fixes the
    // row order, so grid row r holds id r+1.
    QString From() const { return QStringLiteral(" from %1 order by id").arg(FBackend->Table()); }
    // Picks in column 1 because column 0 is the ID column. Making a cell current is what moves the
    // document's row; see the RowNo check below.
    void Pick(int row) { dialog.gridData->setCurrentIndex(dialog.gridData->model()->index(row, 1)); }
    // Field 0 is the record table's kField1, so Field(n) reads field n+1.
    QStringList Field(int field) const { return brxtest::ColumnTexts(FTable, TdmBar::kField1 + field); }

    TBoxes boxes;
    TScopedDialogRunner runner{boxes};
    QStringList reports;
    bool cursorOnAtReport = false;
    // The report hook appends each message and, like cursorLeftOn, latches whether the wait cursor
    // was still set at that moment.
    TScopedErrorSink sink{[this](const QString &message) {
        reports << message;
        cursorOnAtReport = cursorOnAtReport || QApplication::overrideCursor() != nullptr;
    }};
    TDesignEvents events;
    TFmDataSql dialog;
};

TEST_P(FmDataSqlTest, GetDataShowsTheRowsAndTheCopyAppendsThemToTheRecordTable)
{
    Open(QStringLiteral("id, code, qty, price, note"));
    const QStringList before = Settings(FDoc.FLabelSql);
    // Before anything is fetched, the grid has only its ID column and both copy controls are
    // disabled.
    EXPECT_EQ(dialog.gridData->model()->columnCount(), 1) << "nothing open: the ID column only";
    EXPECT_FALSE(dialog.ActionSaveToTable1->isEnabled());
    EXPECT_FALSE(dialog.btSaveTo->isEnabled());

    QTest::mouseClick(dialog.btGetData, Qt::LeftButton);
    ASSERT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
    ASSERT_EQ(dialog.gridData->model()->rowCount(), 5);
    ASSERT_EQ(dialog.gridData->model()->columnCount(), 6);
    EXPECT_EQ(Header(dialog, 0), QStringLiteral("ID"));
    EXPECT_EQ(Header(dialog, 2), F("code"));
    // Grid column 2 is the first data column, since column 1 is "id" after the ID column.
    EXPECT_EQ(dialog.gridData->columnWidth(2), 120);
    EXPECT_EQ(Cell(dialog, 1, 0), QStringLiteral("2"));
    // A character outside the Basic Multilingual Plane has to come through the driver and grid
    // intact.
    EXPECT_EQ(Cell(dialog, 3, 2), QString::fromUtf8("ÄÖ€😀"));
    EXPECT_EQ(Cell(dialog, 0, 4), QStringLiteral("12.50"));
    // The note of row 1 is NULL in the table and shows as an empty cell.
    EXPECT_EQ(Cell(dialog, 0, 5), QString()) << "NULL";
    EXPECT_EQ(dialog.gridData->currentIndex().row(), 0) << "the source's current row is marked";
    EXPECT_TRUE(dialog.ActionSaveToTable1->isEnabled());
    // Get data opens and shows the query, but the record keeps its settings until Save.
    EXPECT_EQ(Settings(FDoc.FLabelSql), before) << "only Save writes the record";

    // A row is posted before the copy to show that the copy appends after existing rows. Field 0
    // becomes "kept" followed by ids 1 to 5, which is why the checks below skip the first entry
    // with mid(1).
    FTable.Append(); // rows already there stay; the copy appends
    FTable.SetString(TdmBar::kField1, QStringLiteral("kept"));
    FTable.Post();
    dialog.ActionSaveToTable1->trigger();
    EXPECT_EQ(Field(0), (QStringList{"kept", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(Field(1).mid(1),
              (QStringList{QString::fromUtf8("标签A"), "B-2", "C-3", QString::fromUtf8("ÄÖ€😀"), "E-5"}));
    // Field 3 is price (field 2 is qty). Values keep the two decimals the server returns, for
    // example 12.50 and 99999999.99.
    EXPECT_EQ(Field(3).mid(1), (QStringList{"12.50", "0.05", "3.00", "99999999.99", "0.00"}));
    EXPECT_EQ(Field(4).mid(1), (QStringList{"", "12:30", "c", "", "e"}));
    // Exactly one message box comes up, and it comes after the copy has finished.
    EXPECT_EQ(boxes.shown, QStringList{QString::fromUtf8("转存: 转存完成")});
    EXPECT_FALSE(boxes.cursorLeftOn) << "the wait cursor is gone before the message";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(FmDataSqlTest, TheCopyTakesTheFirstTwentyOf25Columns)
{
    Open(QStringLiteral("id"));
    QStringList columns;
    // Builds c01 to c25, where column ci is id + 100·i. For id 1, c01 is 101; for id 5, c20 is 5 +
    // 2000 = 2005.
    for (int i = 1; i <= 25; ++i)
        columns << QStringLiteral("id + %1 as c%2").arg(i * 100).arg(i, 2, 10, QLatin1Char('0'));
    SetReadSql(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + From());
    dialog.ActionGetDataExecute();
    // The grid shows 26 columns: the ID column and all 25 selected columns, although the copy
    // takes fewer.
    ASSERT_EQ(dialog.gridData->model()->columnCount(), 26);
    // Clears the boxes so that only the copy's message is compared below.
    boxes.shown.clear();
    {
        // Told in the chosen language.
        brxtest::TLanguageScope portuguese(QStringLiteral("portugal.txt"));
        // The copy runs inside the language scope, so its message is compared in Portuguese.
        dialog.ActionSaveToTable1->trigger();
    }
    EXPECT_EQ(boxes.shown.join(u'|').toStdString(), "Copiar: As linhas foram copiadas para a tabela de registos");
    ASSERT_EQ(FTable.RecordCount(), 5);
    EXPECT_EQ(Field(0).first(), QStringLiteral("101"));
    // Field(19) is field20, the last field the copy fills.
    EXPECT_EQ(Field(19).last(), QStringLiteral("2005")) << "c20 of the last row in field20";
    // Index 20 from kField1 is the 21st field, which stays empty because only the first twenty
    // columns are copied.
    EXPECT_EQ(FTable.StringAt(0, TdmBar::kField1 + 20), QString()) << "print_cnt: nothing of c21";
}

TEST_P(FmDataSqlTest, WriteBackTestBindsThePickedRowAfterCheckingEveryName)
{
    Open(QStringLiteral("id, code"));
    const QString t = FBackend->Table();
    // The parameter marker used in the write commands below: a colon before the id field's name.
    const QString id = QLatin1Char(':') + F("id");
    // The messages in the language chosen (the file), whatever the language setting.
    const struct {
        const char *id;
        const char *languageFile;
        QString readColumns;
        QString write;
        int pick;
        QString expectedReport;
        QStringList printed;
        QString note;
        const char *done;
    } cases[] = {
        {"the picked row's id",
         "chinese.txt",
         "id, code",
         "update " + t + " set printed=1 where id=" + id,
         2,
         {},
         {"0", "0", "1", "0", "0"},
         "NULL",
         "执行成功"},
        {"no such field: nothing written",
         "chinese.txt",
         "code, qty",
         "update " + t + " set printed=1 where id=" + id,
         2,
         QString::fromUtf8("字段 ") + F("id") + QString::fromUtf8(" 不存在"),
         {"0", "0", "0", "0", "0"},
         "NULL",
         ""},
        {"no such field, in Portuguese",
         "portugal.txt",
         "code",
         "update " + t + " set printed=1 where id=" + id,
         0,
         QString::fromUtf8("O campo ") + F("id") + QString::fromUtf8(" não existe"),
         {"0", "0", "0", "0", "0"},
         "NULL",
         ""},
        {"no parameter: runs unchanged",
         "portugal.txt",
         "id",
         "update " + t + " set printed=2 where id=4",
         0,
         {},
         {"0", "0", "0", "2", "0"},
         "NULL",
         "O comando de escrita de retorno foi executado"},
        {"a colon in a quoted text is no parameter",
         "english.txt",
         "id",
         "update " + t + " set note='12:30'\nwhere id=" + id,
         0,
         {},
         {"0", "0", "0", "0", "0"},
         "12:30",
         "The write-back command has run"},
    };
    // Case 1 picks row 2, which binds id 3, so only the third printed value becomes 1. Case 4 has
    // no marker and runs as written, setting id 4 to 2. Case 5 binds id 1 from row 0 but leaves
    // the quoted '12:30' alone, so only note changes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // Resets the table before each case so no case sees an earlier case's writes. Only id 1's
        // note is written by any case, which is why only that note is reset.
        FBackend->Exec(QStringLiteral("update %1 set printed=0, note=null where id=1").arg(t));
        FBackend->Exec(QStringLiteral("update %1 set printed=0").arg(t));
        brxtest::TLanguageScope language(QLatin1String(c.languageFile));
        reports.clear();
        boxes.shown.clear();
        SetReadSql(QStringLiteral("select ") + c.readColumns + From());
        dialog.memoSqlWrite->setPlainText(c.write);
        // The read query is fetched again for each case, because the field check runs against the
        // columns the grid holds. Without id among them, the field-not-found report is raised.
        QTest::mouseClick(dialog.btGetData, Qt::LeftButton);
        Pick(c.pick);
        // The document's row number is 1-based: picking grid row 2 makes it row 3.
        EXPECT_EQ(FDoc.Sql().RowNo(), c.pick + 1);
        QTest::mouseClick(dialog.btTestWrite, Qt::LeftButton);
        if (c.expectedReport.isEmpty()) {
            EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
            // The success box takes the dialog's window title as its caption.
            const QString caption = dialog.windowTitle();
            EXPECT_EQ(boxes.shown.join(u'|').toStdString(), (caption + QStringLiteral(": ")).toStdString() + c.done);
        } else {
            EXPECT_EQ(reports.join(u'|').toStdString(), c.expectedReport.toStdString());
            EXPECT_TRUE(boxes.shown.isEmpty());
        }
        EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), c.printed);
        // The first note is id 1's. The backend renders NULL as the text "NULL".
        EXPECT_EQ(FBackend->Column(QStringLiteral("note")).first(), c.note);
    }
    // However many write-backs ran, the record's write query stays empty because Save was never
    // pressed.
    EXPECT_TRUE(FDoc.FLabelSql.SqlWrite.isEmpty()) << "the record is written by Save only";
}

TEST_P(FmDataSqlTest, WriteBackTestOpensTheShownQueryItself)
{
    Open(QStringLiteral("id"));
    dialog.memoSqlWrite->setPlainText(
        QStringLiteral("update %1 set printed=7 where id=:%2").arg(FBackend->Table(), F("id")));
    // The write-back test is pressed with nothing fetched, so the dialog opens the shown read
    // query itself. It binds row 0 (id 1), which is why only the first printed value becomes 7.
    QTest::mouseClick(dialog.btTestWrite, Qt::LeftButton); // nothing fetched yet
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), (QStringList{"7", "0", "0", "0", "0"}));
    EXPECT_EQ(dialog.gridData->model()->rowCount(), 5) << "the grid shows the rows written from";
}

TEST_P(FmDataSqlTest, SaveKeepsThePickedRowWhereARunFromTheCurrentRecordStarts)
{
    Open(QStringLiteral("id, code"));
    QSignalSpy texts(&events, &TDesignEvents::TextsChanged);
    dialog.ActionGetDataExecute();
    // Picking row 3 refreshes the label once, and the document then reads row 4's values.
    Pick(3);
    EXPECT_EQ(texts.count(), 1) << "the label shows the picked row";
    EXPECT_EQ(FDoc.GetSqlFieldValue(F("code")), QString::fromUtf8("ÄÖ€😀"));
    // Index 1 of the start list is the current record, the start the controls test below also
    // reads this way.
    dialog.cbBeginPos->setCurrentIndex(1);
    QTest::mouseClick(dialog.btSave, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(FDoc.FLabelSql.BeginPos, 1);
    // RecNo is 1-based: grid row 3 is stored as 4.
    EXPECT_EQ(FDoc.FLabelSql.RecNo, 4);
    FDoc.SqlMoveTo(1); // as after a redraw that moved nothing: the run still starts at the pick
    // After moving to row 1, reopening with true returns the source to the saved row 4 rather than
    // staying where it was moved.
    FDoc.OpenSqlSource(true);
    EXPECT_EQ(FDoc.SqlRowNo(), 4);

    // Saved settings that differ from what the connection was last tested with: the
    // connection goes, and the label reads the saved query.
    TFmDataSql second;
    second.SetData(FDoc, &events);
    // A second dialog shows the already open query at once, with the saved row current.
    EXPECT_EQ(second.gridData->currentIndex().row(), 3) << "the open query shows at once";
    second.memoSqlRead->setPlainText(QStringLiteral("select code") + From());
    second.ActionTestExecute();
    // The read query was changed and tested but not fetched, so Save leaves settings that differ
    // from the open connection. The connection is closed, and the next value lookup reads the
    // first row of the new query.
    QTest::mouseClick(second.btSave, Qt::LeftButton);
    EXPECT_FALSE(FDoc.Sql().IsConnected());
    EXPECT_EQ(FDoc.GetSqlFieldValue(F("code")), QString::fromUtf8("标签A"));
}

TEST_P(FmDataSqlTest, CancelLeavesTheSettingsAndTheConnectionAsTheyWere)
{
    // openBefore says whether the source is open, and at row 2, when the dialog starts. work does
    // what the user does before cancelling, and cancelByEscape selects Escape over the Cancel
    // button.
    const struct {
        const char *id;
        bool openBefore;
        std::function<void(FmDataSqlTest &)> work;
        bool cancelByEscape;
    } cases[] = {
        {"another query fetched and a row picked", true,
         [](FmDataSqlTest &f) {
             f.SetReadSql(QStringLiteral("select code") + f.From());
             f.dialog.ActionGetDataExecute();
             f.Pick(0);
         },
         false},
        {"a failed connection test with other values", true,
         [](FmDataSqlTest &f) {
             f.dialog.edDatabase->setText(QStringLiteral("no_such_database_here"));
             QTest::mouseClick(f.dialog.btTest, Qt::LeftButton);
         },
         true},
        {"the saved query fetched where none was open", false,
         [](FmDataSqlTest &f) { f.dialog.ActionGetDataExecute(); }, false},
        {"a connection test where none was open", false,
         [](FmDataSqlTest &f) { QTest::mouseClick(f.dialog.btTest, Qt::LeftButton); }, true},
    };
    Open(QStringLiteral("id, code"));
    // The record is restored at the start of each case, so one case's changes cannot leak into the
    // next.
    const TLabelSql saved = FDoc.FLabelSql;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        FDoc.FLabelSql = saved;
        if (c.openBefore) {
            FDoc.OpenSqlSource(false);
            FDoc.SqlMoveTo(2);
        }
        const QStringList before = Settings(FDoc.FLabelSql);
        dialog.SetData(FDoc, &events);
        c.work(*this);
        if (c.cancelByEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.btCancel, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(Settings(FDoc.FLabelSql), before);
        // The source must be open for exactly the saved settings again, or still closed where it
        // was closed before.
        EXPECT_EQ(FDoc.Sql().IsOpenFor(FDoc.FLabelSql), c.openBefore);
        EXPECT_EQ(FDoc.Sql().IsConnected(), c.openBefore);
        if (c.openBefore) {
            EXPECT_EQ(FDoc.SqlRowNo(), 2);
        }
        // Closing here makes each case start from the state its openBefore describes, and not the
        // previous case's state.
        FDoc.Sql().Close();
        reports.clear();
    }
}

TEST_P(FmDataSqlTest, FailuresAreReportedClearlyAndLoseNothing)
{
    // expectedStart is the required first line of the report; when it is empty, the first line is
    // not checked. withDetail requires a non-blank second line, such as the server's own text.
    const struct {
        const char *id;
        std::function<void(FmDataSqlTest &)> work;
        QString expectedStart;
        bool withDetail;
    } cases[] = {
        {"an unknown database",
         [](FmDataSqlTest &f) {
             f.dialog.edDatabase->setText(QStringLiteral("no_such_database_here"));
             f.dialog.ActionGetDataExecute();
         },
         QString::fromUtf8("无法和数据库建立连接"), true},
        {"a read query the server refuses",
         [](FmDataSqlTest &f) {
             f.SetReadSql(QStringLiteral("select no_such_column") + f.From());
             f.dialog.ActionGetDataExecute();
         },
         QString::fromUtf8("无法和数据库建立连接"), true},
        {"a write-back the server refuses",
         [](FmDataSqlTest &f) {
             f.dialog.memoSqlWrite->setPlainText(QStringLiteral("update no_such_table set x=1"));
             f.dialog.ActionTestWriteExecute();
         },
         QString(), false},
        {"a write-back over a result without rows",
         [](FmDataSqlTest &f) {
             f.SetReadSql(QStringLiteral("select id from %1 where id < 0").arg(f.Table()));
             f.dialog.memoSqlWrite->setPlainText(QStringLiteral("update %1 set printed=1").arg(f.Table()));
             f.dialog.ActionTestWriteExecute();
         },
         QString::fromUtf8("数据库数据为空"), false},
    };
    Open(QStringLiteral("id, code"));
    const QStringList before = Settings(FDoc.FLabelSql);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // SetData is called again for each case, so each one starts from the saved record after
        // the previous case's reject.
        dialog.SetData(FDoc, &events);
        reports.clear();
        boxes.shown.clear();
        // The flag latches, so it is cleared before each case.
        cursorOnAtReport = false;
        RunGuarded([&] { c.work(*this); });
        ASSERT_EQ(reports.size(), 1);
        const QStringList lines = reports[0].split(u'\n');
        if (!c.expectedStart.isEmpty()) {
            EXPECT_EQ(lines[0], c.expectedStart);
        }
        // A report has detail only when it has a second line with text. A one-line report, or one
        // whose second line is blank, has none.
        EXPECT_EQ(lines.size() > 1 && !lines[1].trimmed().isEmpty(), c.withDetail) << reports[0].toStdString();
        EXPECT_FALSE(reports[0].trimmed().isEmpty());
        EXPECT_TRUE(boxes.shown.isEmpty()) << "no success message";
        EXPECT_FALSE(cursorOnAtReport);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(Settings(FDoc.FLabelSql), before);
        // No case may write: the refused and row-less write-backs leave every printed value at 0.
        EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), (QStringList{"0", "0", "0", "0", "0"}));
        // The copy action follows the source: it is enabled only while it is open with at least
        // one row.
        EXPECT_EQ(dialog.ActionSaveToTable1->isEnabled(), FDoc.Sql().IsOpen() && FDoc.Sql().RowCount() > 0);
        // Closes the dialog before the next case sets it up again.
        dialog.reject();
    }
}

TEST_P(FmDataSqlTest, AReplacedDocumentClosesTheDialog)
{
    Open(QStringLiteral("id, code"));
    dialog.ActionGetDataExecute();
    QSignalSpy closed(&dialog, &QDialog::rejected);
    // Replacing the document rejects the dialog once and empties its grid. Clicks after that
    // neither fetch nor save, and raise no report.
    emit events.DocumentReplacing(&FDoc);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(dialog.gridData->model()->rowCount(), 0) << "nothing of the old document is shown";
    QTest::mouseClick(dialog.btGetData, Qt::LeftButton);
    QTest::mouseClick(dialog.btSave, Qt::LeftButton);
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

// Each parameterized test runs once against MariaDB and once against Firebird, named by the
// backend.
INSTANTIATE_TEST_SUITE_P(Backends, FmDataSqlTest, ::testing::Values(TBackendKind::MariaDb, TBackendKind::Firebird),
                         [](const ::testing::TestParamInfo<TBackendKind> &info) {
                             return std::string(BackendName(info.param));
                         });

TEST(FmDataSql, ControlsShowTheRecordAsARunReadsIt)
{
    const struct {
        const char *id;
        // The first group of columns holds stored values; the shown* group holds what the controls
        // must display, which SaveSetting must then write back.
        int driver, beginPos, recStep, enableWrite;
        int shownDriver, shownBeginPos, shownRecStep;
        bool shownWrite;
    } cases[] = {
        {"MySQL, current record, moving, writing", 2, 1, 1, 1, 2, 1, 1, true},
        {"Firebird, first record, staying", 1, 0, 0, 0, 1, 0, 0, false},
        {"an unknown driver connects to SQL Server", 7, 0, 1, 0, 0, 0, 1, false},
        {"any start but 0 is the current record", 0, 5, 1, 0, 0, 1, 1, false},
        {"only a movement of 1 moves; only 1 writes", 0, 0, 3, 2, 0, 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint document;
        document.FLabelSql.DriverID = c.driver;
        document.FLabelSql.BeginPos = c.beginPos;
        document.FLabelSql.RecStep = c.recStep;
        document.FLabelSql.EnableWrite = c.enableWrite;
        document.FLabelSql.Password = QStringLiteral("secret");
        document.FLabelSql.SqlRead = {QStringLiteral("select a,"), QStringLiteral("  b from t")};
        TFmDataSql dialog;
        dialog.SetData(document, nullptr);
        EXPECT_EQ(dialog.cbDriver->currentIndex(), c.shownDriver);
        EXPECT_EQ(dialog.cbBeginPos->currentIndex(), c.shownBeginPos);
        EXPECT_EQ(dialog.cbRecStep->currentIndex(), c.shownRecStep);
        EXPECT_EQ(dialog.chkEnableWrite->isChecked(), c.shownWrite);
        EXPECT_EQ(dialog.edPassword->echoMode(), QLineEdit::Password);
        // The displayed text is six copies of its own first character: one mask character for each
        // character of "secret".
        EXPECT_EQ(dialog.edPassword->displayText(), QString(6, dialog.edPassword->displayText().front()))
            << "masked: " << dialog.edPassword->displayText().toStdString();
        EXPECT_NE(dialog.edPassword->displayText(), QStringLiteral("secret"));
        // SaveSetting writes the shown values back, so out-of-range stored values come back
        // normalized, while the password keeps its real text.
        dialog.SaveSetting();
        EXPECT_EQ(document.FLabelSql.DriverID, c.shownDriver);
        EXPECT_EQ(document.FLabelSql.BeginPos, c.shownBeginPos);
        EXPECT_EQ(document.FLabelSql.RecStep, c.shownRecStep);
        EXPECT_EQ(document.FLabelSql.Password, QStringLiteral("secret"));
        // Each query line is an element of its own in the label file, trimmed when read: the
        // document takes the lines as the file will give them back.
        EXPECT_EQ(document.FLabelSql.SqlRead, (QStringList{"select a,", "b from t"}));
        EXPECT_TRUE(document.FLabelSql.SqlWrite.isEmpty()) << "an empty memo has no lines";
    }
    TLabelPrint document;
    TFmDataSql dialog;
    dialog.SetData(document, nullptr);
    // The driver is chosen by its text. MySQL is stored as 2, the same value as the first case
    // above.
    dialog.cbDriver->setCurrentIndex(dialog.cbDriver->findText(QStringLiteral("MySQL")));
    QTest::mouseClick(dialog.btSave, Qt::LeftButton);
    EXPECT_EQ(document.FLabelSql.DriverID, 2);
}

TEST(FmDataSql, SqlServerThatDoesNotAnswerIsReported)
{
    QStringList reports;
    TScopedErrorSink sink{[&](const QString &message) { reports << message; }};
    TBoxes boxes;
    TScopedDialogRunner runner(boxes);
    TLabelPrint document;
    document.FLabelSql.DriverID = 0;
    // Port 1 on the loopback address, so the connection test fails.
    document.FLabelSql.Server = QStringLiteral("127.0.0.1:1");
    TFmDataSql dialog;
    dialog.SetData(document, nullptr);
    QTest::mouseClick(dialog.btTest, Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1);
    // The report begins with the connection line and a line break, so the detail follows on later
    // lines.
    EXPECT_TRUE(reports[0].startsWith(QString::fromUtf8("无法和数据库建立连接\n"))) << reports[0].toStdString();
    EXPECT_TRUE(boxes.shown.isEmpty());
    dialog.reject();
    // A failed test leaves the document without a connection after the dialog closes.
    EXPECT_FALSE(document.Sql().IsConnected());
}

// The dialog's messages come from the language file like its captions: a Korean user reads
// Korean, not the English they used to fall back on.
TEST(FmDataSqlTexts, EveryKeyIsInEveryLanguageFileAndMessagesFollowTheLanguage)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TFmDataSqlTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TFmDataSqlMessages::Keys());
    // With no language scope, messages come out in Chinese, as in the tests above.
    EXPECT_EQ(TFmDataSqlMessages::Current().FieldNotExist(QStringLiteral("id")), QString::fromUtf8("字段 id 不存在"));
    {
        brxtest::TLanguageScope korean(QStringLiteral("Korean.txt"));
        const TFmDataSqlMessages m = TFmDataSqlMessages::Current();
        EXPECT_EQ(m.FieldNotExist(QStringLiteral("id")).toStdString(), "필드 id이(가) 없습니다");
        EXPECT_EQ(m.sMsgConnectOK.toStdString(), "연결되었습니다");
    }
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    TFmDataSql dialog;
    EXPECT_EQ(dialog.btTestWrite->text(), QStringLiteral("Test write-back"));
    // Captions follow the language file, but the database names in the driver list stay as they
    // are.
    EXPECT_EQ(dialog.cbDriver->itemText(1), QStringLiteral("FireBird")) << "database kinds are not translated";
}

} // namespace
