// The SQL data source dialog on a real X server, in Chinese and in English: the settings of
// the MariaDB test server with the password masked, both queries, and the fetched rows with
// the picked one marked. The text-file dialog over a file that is gone, in English and in
// Portuguese: the reason inside the dialog, the preview empty. Kept beside the tests and
// compared within a tolerance.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTableView>
#include <gtest/gtest.h>

#include "designer/data/sources/FmDataSql.h"
#include "designer/data/sources/FmDataTxt.h"
#include "tests/engine/document/sql/SqlBackends.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/ScreenshotSupport.h"

namespace {

class DataSourceScreens : public SqlDocumentTest {};

TEST_P(DataSourceScreens, SqlDialogInChineseAndEnglish)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    PrepareDocument(QStringLiteral("id, code, qty, price, note"));
    FDoc.FLabelSql.SqlRead = {QStringLiteral("select id, code, qty, price, note"),
                              QStringLiteral("from sql_dialog_screen_rows order by id")};
    // The file's table name is the same in every run, so the picture is too.
    FBackend->Exec(QStringLiteral("drop table if exists sql_dialog_screen_rows"), nullptr);
    FBackend->Exec(QStringLiteral("create table sql_dialog_screen_rows as select * from %1").arg(FBackend->Table()));
    FDoc.FLabelSql.SqlWrite = {QStringLiteral("update sql_dialog_screen_rows set printed = 1"),
                               QStringLiteral("where id = :id")};
    FDoc.FLabelSql.EnableWrite = 1;
    FDoc.FLabelSql.BeginPos = 1;
    for (const char *file : {"chinese.txt", "english.txt"}) {
        SCOPED_TRACE(file);
        brxtest::TLanguageScope language(QString::fromLatin1(file));
        TFmDataSql dialog;
        dialog.SetData(FDoc, nullptr);
        dialog.ActionGetDataExecute();
        dialog.gridData->setCurrentIndex(dialog.gridData->model()->index(2, 1));
        const QString name = QStringLiteral("sql-source-%1.png").arg(QString::fromLatin1(file).section(u'.', 0, 0));
        brxtest::ExpectLikeKept(brxtest::Screenshot(dialog), QStringLiteral(BRX_FIXTURES_DIR "/data/") + name,
                                QStringLiteral(BRX_BINARY_DIR "/") + name);
        dialog.reject();
    }
    FBackend->Exec(QStringLiteral("drop table sql_dialog_screen_rows"));
}

TEST(TextSourceScreens, AMissingFileInEnglishAndPortuguese)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    TLabelTxtData record;
    // The same path in every run, so the picture is too.
    record.FileName = QStringLiteral("/nonexistent/brindomex/rows.txt");
    record.CurPos = 4;
    for (const char *file : {"english.txt", "portugal.txt"}) {
        SCOPED_TRACE(file);
        brxtest::TLanguageScope language(QString::fromLatin1(file));
        TFmDataTxt dialog;
        dialog.SetData(record, nullptr);
        const QString name =
            QStringLiteral("text-source-missing-%1.png").arg(QString::fromLatin1(file).section(u'.', 0, 0));
        brxtest::ExpectLikeKept(brxtest::Screenshot(dialog), QStringLiteral(BRX_FIXTURES_DIR "/data/") + name,
                                QStringLiteral(BRX_BINARY_DIR "/") + name);
        dialog.reject();
    }
}

INSTANTIATE_TEST_SUITE_P(MariaDb, DataSourceScreens, ::testing::Values(TBackendKind::MariaDb));

} // namespace
