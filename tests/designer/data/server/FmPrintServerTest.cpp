// The print-server window and the short-name list: start-up with auto-run, the state of
// the commands, what the settings file and the autostart entry get, log lines arriving
// from connection threads, the list's rows written back on close, the texts of a language,
// and a picture of the window.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "data/server/ServerSocket.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/server/FmPathItemEdit.h"
#include "designer/data/server/FmPathItemList.h"
#include "designer/data/server/FmPrintServer.h"
#include "designer/data/server/PathItemTexts.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"
#include "platform/AppError.h"
#include "platform/AutoStart.h"
#include "tests/support/FitSupport.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

int FreePort()
{
    const TSocket s = ListenOnAllIPv4(0, TPrintServerTexts().sMsgCannotListen);
    return BoundPort(s.Fd());
}

// Answers the short-name list, its row editor and the editor's file dialog, as a user would
// inside each of them.
struct TServerDialogs : TDialogRunner {
    std::function<int(TFmPathItemList &)> list;
    std::function<int(TFmPathItemEdit &)> editor;
    std::function<QString(const QString &filter)> file;
    int Exec(QDialog &dialog) override
    {
        if (auto *shown = dynamic_cast<TFmPathItemList *>(&dialog); shown && list)
            return list(*shown);
        if (auto *shown = dynamic_cast<TFmPathItemEdit *>(&dialog); shown && editor)
            return editor(*shown);
        ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &filter) override
    {
        return file ? file(filter) : QString();
    }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

struct TWindowFixture {
    explicit TWindowFixture(const QString &name, const QString &autoRun = QStringLiteral("0"), int port = 0)
        : dir(brxtest::FreshDir(name)), settings(dir + QStringLiteral("/Setting.ini"))
    {
        qputenv("XDG_CONFIG_HOME", (dir + QStringLiteral("/config")).toUtf8());
        settings.AutoRun = autoRun;
        settings.SvrPort = port ? port : 10086;
        settings.WriteSetting();
    }
    QString dir;
    TGSET settings;
};

} // namespace

TEST(FmPrintServer, AutoRunStartsTheServerAndHidesTheMainWindow)
{
    for (const bool hasFile : {false, true}) {
        const int port = FreePort();
        TWindowFixture f(QStringLiteral("ui-autorun-%1").arg(hasFile), QStringLiteral("1"), port);
        const QByteArray before = brxtest::ReadAll(f.settings.FileName());
        QWidget main;
        main.show();
        TFmPrintServer window(&main, hasFile, &f.settings);
        EXPECT_TRUE(window.IsListening());
        EXPECT_EQ(window.Server().Port(), port);
        EXPECT_EQ(main.isVisible(), hasFile);
        EXPECT_TRUE(window.cbAutoRun->isChecked());
        EXPECT_EQ(window.txtPort->value(), port);
        // Showing the stored values wrote nothing.
        EXPECT_EQ(brxtest::ReadAll(f.settings.FileName()), before);
        EXPECT_FALSE(window.txtPort->isEnabled());
        EXPECT_FALSE(window.ActStart->isEnabled());
        EXPECT_TRUE(window.ActStop->isEnabled());
    }
}

TEST(FmPrintServer, SomethingOnThePortKeepsTheServerStopped)
{
    TSocket other = ListenOnAllIPv4(FreePort(), TPrintServerTexts().sMsgCannotListen);
    const int port = BoundPort(other.Fd());
    TWindowFixture f(QStringLiteral("ui-busy"), QStringLiteral("1"), port);
    QWidget main;
    main.show();
    TFmPrintServer window(&main, false, &f.settings);
    EXPECT_FALSE(window.IsListening());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(window.ActStart->isEnabled());
    // Without auto-run nothing is probed or started either.
    TWindowFixture quiet(QStringLiteral("ui-quiet"), QStringLiteral("0"), FreePort());
    TFmPrintServer stopped(nullptr, false, &quiet.settings);
    EXPECT_FALSE(stopped.IsListening());
}

TEST(FmPrintServer, CommandsPortAndAutoRunSwitch)
{
    TWindowFixture f(QStringLiteral("ui-commands"));
    TFmPrintServer window(nullptr, false, &f.settings);
    window.AutoRunCommand = QStringLiteral("/opt/brindomex/brindomex");

    window.txtPort->setValue(999);
    EXPECT_EQ(f.settings.ReadSnapshot()->SvrPort, 999); // written at once
    try {
        window.ActStartExecute();
        ADD_FAILURE() << "port 999 started";
    } catch (const EAppError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("端口号不能小于1000"));
    }
    EXPECT_FALSE(window.IsListening());

    const int port = FreePort();
    window.txtPort->setValue(port);
    window.ActStart->trigger();
    EXPECT_TRUE(window.IsListening());
    EXPECT_FALSE(window.txtPort->isEnabled());
    window.ActStop->trigger();
    EXPECT_FALSE(window.IsListening());
    EXPECT_TRUE(window.ActStart->isEnabled());
    EXPECT_FALSE(window.ActStop->isEnabled());

    const QString entry = AutoRunEntryPath(QStringLiteral("Brindomex"));
    QTest::mouseClick(window.cbAutoRun, Qt::LeftButton, {}, QPoint(4, window.cbAutoRun->height() / 2));
    ASSERT_TRUE(window.cbAutoRun->isChecked());
    EXPECT_EQ(f.settings.ReadSnapshot()->AutoRun, QStringLiteral("1"));
    EXPECT_TRUE(QString::fromUtf8(brxtest::ReadAll(entry)).contains(QStringLiteral("/opt/brindomex/brindomex")));
    QTest::mouseClick(window.cbAutoRun, Qt::LeftButton, {}, QPoint(4, window.cbAutoRun->height() / 2));
    EXPECT_EQ(f.settings.ReadSnapshot()->AutoRun, QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(entry));
}

// A port typed past the range stays shown as typed, where the digit that went past was dropped
// ("70000" read 7000, and Start listened there); Start refuses it with the range, the field
// going back to the port it held, and nothing is started or written.
TEST(FmPrintServer, APortPastTheRangeIsRefusedAtStart)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    TWindowFixture f(QStringLiteral("ui-port-range"));
    TFmPrintServer window(nullptr, false, &f.settings);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QStringList said;
    const TScopedErrorSink sink([&said](const QString &message) { said << message; });
    QLineEdit *field = window.txtPort->findChild<QLineEdit *>();
    QTest::mouseMove(field);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("70000"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(window.txtPort->text(), QStringLiteral("70000"));
    window.ActStart->trigger();
    EXPECT_EQ(said, QStringList{QStringLiteral("Port must be a whole number from 0 to 65535")});
    EXPECT_FALSE(window.IsListening());
    EXPECT_EQ(window.txtPort->text(), QStringLiteral("10086"));
    EXPECT_EQ(f.settings.ReadSnapshot()->SvrPort, 10086);
}

TEST(FmPrintServer, LogLinesFromConnectionThreadsReachTheList)
{
    TWindowFixture f(QStringLiteral("ui-log"));
    TFmPrintServer window(nullptr, false, &f.settings);
    window.txtPort->setValue(FreePort());
    window.ActStartExecute();
    ASSERT_TRUE(ProbeLocalPort(window.Server().Port(), 1000));
    const QRegularExpression line(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d 客户端127\\.0\\.0\\.1断开$"),
                                  QRegularExpression::MultilineOption);
    EXPECT_TRUE(brxtest::WaitFor([&] { return line.match(window.txtRec->toPlainText()).hasMatch(); }))
        << window.txtRec->toPlainText().toStdString();
    EXPECT_TRUE(window.txtRec->toPlainText().contains(QStringLiteral(" 客户端127.0.0.1连接\n")));
}

TEST(FmPathItemList, RowsAreEditedAndWrittenBackOnClose)
{
    TWindowFixture f(QStringLiteral("ui-paths"));
    f.settings.PathItems = {{QStringLiteral("a"), QStringLiteral("/l/a.qzd")},
                            {QString(), QStringLiteral("/l/skipped.qzd")},
                            {QStringLiteral("b"), QStringLiteral("/l/b.qzd")}};
    TFmPrintServer window(nullptr, false, &f.settings);
    TFmPathItemList *list = nullptr;
    TServerDialogs dialogs;
    const TScopedDialogRunner scope(dialogs);
    // Every showing binds the list again and shows it modally; the test acts inside.
    dialogs.list = [&](TFmPathItemList &shown) {
        list = &shown;
        shown.show();
        EXPECT_EQ(shown.Grid->rowCount(), 2);
        // Add: the name can be typed, the path only chosen.
        dialogs.editor = [&](TFmPathItemEdit &editor) {
            EXPECT_TRUE(editor.edtName->isEnabled());
            EXPECT_TRUE(editor.edtPath->isReadOnly());
            editor.edtName->setText(QStringLiteral("长名字"));
            dialogs.file = [](const QString &filter) {
                EXPECT_EQ(filter, QStringLiteral("标签文件(*.qzd)"));
                return QStringLiteral("/标签/一个很长的路径/c.qzd");
            };
            editor.btnFile->click();
            return int(QDialog::Accepted);
        };
        shown.ActionAdd->trigger();
        // Edit the first row: the name stays, the path changes; Cancel would drop it.
        shown.Grid->setCurrentCell(0, 0);
        dialogs.editor = [&](TFmPathItemEdit &editor) {
            EXPECT_FALSE(editor.edtName->isEnabled());
            EXPECT_EQ(editor.Name(), QStringLiteral("a"));
            dialogs.file = [](const QString &) { return QStringLiteral("/l/a2.qzd"); };
            editor.ChooseFile();
            return int(QDialog::Accepted);
        };
        shown.ActionEdit->trigger();
        dialogs.editor = [&](TFmPathItemEdit &editor) {
            dialogs.file = [](const QString &) { return QStringLiteral("/dropped.qzd"); };
            editor.ChooseFile();
            return int(QDialog::Rejected);
        };
        shown.ActionEdit->trigger();
        // Delete the second row ("b") at once.
        shown.Grid->setCurrentCell(1, 0);
        shown.ActionDel->trigger();
        shown.ActionExit->trigger();
        return 0;
    };
    window.ActSettingExecute();
    ASSERT_TRUE(list);
    const QList<TPathItem> expected = {{QStringLiteral("a"), QStringLiteral("/l/a2.qzd")},
                                       {QStringLiteral("长名字"), QStringLiteral("/标签/一个很长的路径/c.qzd")}};
    EXPECT_EQ(f.settings.PathItems, expected);
    EXPECT_EQ(f.settings.ReadSnapshot()->PathItems, expected); // the file was written
    EXPECT_EQ(window.PathItemList(), list);                    // kept for the next showing

    // Refresh reads the file again: rows not written back are lost.
    list->Grid->setRowCount(0);
    list->ActionRefreshExecute();
    EXPECT_EQ(list->Grid->rowCount(), 2);
    EXPECT_FALSE(list->ActionEdit->isEnabled() && list->Grid->currentRow() < 0);
    list->SetList(nullptr);
    EXPECT_FALSE(list->ActionEdit->isEnabled());
    EXPECT_FALSE(list->ActionDel->isEnabled());
}

TEST(FmPrintServer, TextsFollowTheLanguage)
{
    TWindowFixture f(QStringLiteral("ui-lang"));
    TGLang lang;
    ASSERT_TRUE(lang.LoadFile(QStringLiteral(BRX_SOURCE_DIR "/resources/language/english.txt")));
    gLang = &lang;
    TFmPrintServer window(nullptr, false, &f.settings);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Server"));
    EXPECT_EQ(window.ActSetting->text(), QStringLiteral("File Short Names"));
    EXPECT_EQ(window.Server().Texts().sMsgFormatError, QStringLiteral("Invalid data format"));
    EXPECT_EQ(window.Server().Texts().sMsgClient + QStringLiteral("127.0.0.1") + window.Server().Texts().sMsgConnected,
              QStringLiteral("Client[127.0.0.1] connected"));
    gLang = nullptr;
    window.UpdateMsg();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("打印服务器"));
}

TEST(FmPrintServer, Picture)
{
    TWindowFixture f(QStringLiteral("ui-picture"));
    TFmPrintServer window(nullptr, false, &f.settings);
    window.txtPort->setValue(FreePort());
    window.ActStartExecute();
    window.LogMsg_self(QStringLiteral("客户端127.0.0.1连接"));
    window.LogMsg_self(QStringLiteral("收到127.0.0.1:{\"FILE_NAME\":\"a.qzd\"}"));
    window.LogMsg_self(QStringLiteral("OK,打印完成"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    const QImage image = window.grab().toImage();
    const QString out = QStringLiteral(BRX_BINARY_DIR "/FmPrintServer.png");
    image.save(out);
    // The caption bar in the theme colour, the client below it in the usual colours.
    if (!window.NativeFrame()) {
        EXPECT_EQ(image.pixelColor(image.width() / 2, window.yFrame + 2), ThemeColor());
    }
    EXPECT_NE(image.pixelColor(image.width() / 2, image.height() - 20), ThemeColor());
}

// Start, the port and the auto-run switch run from Qt's signals; whatever they raise must be
// reported and stop at the slot, never unwind through Qt's dispatch.
TEST(FmPrintServer, HandlersReportInsteadOfThrowingIntoQt)
{
    struct {
        const char *id;
        bool settingsUnwritable;
        std::function<void(TFmPrintServer &)> act;
    } cases[] = {
        {"start below port 1000", false, [](TFmPrintServer &w) { w.ActStart->trigger(); }},
        {"port typed while the settings cannot be written", true, [](TFmPrintServer &w) { w.txtPort->setValue(4321); }},
        {"auto-run clicked while the settings cannot be written", true,
         [](TFmPrintServer &w) {
             QTest::mouseClick(w.cbAutoRun, Qt::LeftButton, {}, QPoint(4, w.cbAutoRun->height() / 2));
         }},
    };
    for (const auto &c : cases) {
        TWindowFixture f(QStringLiteral("ui-guard"), QStringLiteral("0"), 999);
        TFmPrintServer window(nullptr, false, &f.settings);
        window.AutoRunCommand = QStringLiteral("/opt/brindomex/brindomex");
        if (c.settingsUnwritable) {
            // A folder where the file should be: writing fails even for root.
            QFile::remove(f.dir + QStringLiteral("/Setting.ini"));
            QDir(f.dir).mkdir(QStringLiteral("Setting.ini"));
        }
        QStringList reports;
        TScopedErrorSink sink([&reports](const QString &message) { reports << message; });
        EXPECT_NO_THROW(c.act(window)) << c.id;
        EXPECT_EQ(reports.size(), 1) << c.id;
        EXPECT_FALSE(window.IsListening()) << c.id;
    }
}

// The short-name list writes the settings whenever it closes: by its Exit command, by Esc and
// by the close box. A settings file that cannot be written is reported once and the list
// still closes; nothing unwinds through Qt's dispatch, which no slot guard covers for Esc and
// the close box.
TEST(FmPathItemList, ClosingWithUnwritableSettingsReportsAndCloses)
{
    struct {
        const char *id;
        std::function<void(TFmPathItemList &)> close;
    } cases[] = {
        {"Exit command", [](TFmPathItemList &l) { l.ActionExit->trigger(); }},
        {"Esc", [](TFmPathItemList &l) { QTest::keyClick(&l, Qt::Key_Escape); }},
        {"close box", [](TFmPathItemList &l) { l.close(); }},
    };
    for (const auto &c : cases) {
        TWindowFixture f(QStringLiteral("ui-list-unwritable"));
        QList<TPathItem> rows{{QStringLiteral("a"), QStringLiteral("/l/a.qzd")}};
        TFmPathItemList list(&f.settings);
        list.SetList(&rows);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list)) << c.id;
        QFile::remove(f.dir + QStringLiteral("/Setting.ini"));
        QDir(f.dir).mkdir(QStringLiteral("Setting.ini"));
        QStringList reports;
        TScopedErrorSink sink([&reports](const QString &message) { reports << message; });
        EXPECT_NO_THROW(c.close(list)) << c.id;
        EXPECT_EQ(reports.size(), 1) << c.id;
        EXPECT_FALSE(list.isVisible()) << c.id;
        EXPECT_EQ(rows.size(), 1) << c.id; // the rows were still written back to the list
    }
}

// The editor's file field cannot be typed in or scrolled by typing: it shows the chosen path
// whole (it was about 110 px wide and showed only a path's tail), a typical one at its opening
// size, a long one by growing within the work area.
TEST(FmPathItemEdit, TheFileFieldShowsThePathWhole)
{
    struct {
        const char *id;
        QString path;
    } cases[] = {
        {"a typical path", QStringLiteral("/home/factory/labels/shipping/pallet-label-eu.qzd")},
        {"a long path",
         QStringLiteral("/home/factory/shared/labels/2024/customers/eu-west/pallets/pallet-label-large.qzd")},
    };
    for (const auto &c : cases) {
        TFmPathItemEdit editor;
        editor.SetRow(QStringLiteral("pallet"), c.path, false);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        QCoreApplication::processEvents();
        const QLineEdit &field = *editor.edtPath;
        EXPECT_GE(brxtest::EntryTextRoom(field), field.fontMetrics().horizontalAdvance(c.path) + 1) << c.id;
        EXPECT_TRUE(brxtest::WindowSizeProblems(editor).isEmpty()) << c.id;
        EXPECT_EQ(field.toolTip(), c.path) << c.id;
    }
}

TEST(PathItemTexts, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TPathItemListTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TPathItemEditTexts::Keys());
}
