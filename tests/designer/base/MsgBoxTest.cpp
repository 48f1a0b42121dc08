#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/ErrorReportTexts.h"
#include "designer/base/MsgBox.h"
#include "designer/base/QuibForm.h"
#include "designer/base/Sound.h"
#include "tests/support/FitSupport.h"
#include "tests/support/LanguageSupport.h"

namespace {

// Closes the next message box once it is up, and tells what it showed.
struct TBoxSpy {
    QString caption, text;
    QStringList buttons;
    void Arm()
    {
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            box->buttons().first()->click();
        });
    }
};

} // namespace

TEST(MessageBox, ButtonsSpeakTheInterfaceLanguage)
{
    struct {
        int langID;
        const char *ok;
    } cases[] = {{2052, "确定"}, {1028, "確定"}, {1042, "확인"}, {1033, "OK"}, {2070, "OK"}, {0, "OK"}};
    for (const auto &c : cases) {
        TBoxSpy spy;
        spy.Arm();
        ShowMsgLang(QStringLiteral("保存完成"), QStringLiteral("保存"), c.langID);
        EXPECT_EQ(spy.caption, QStringLiteral("保存"));
        EXPECT_EQ(spy.text, QStringLiteral("保存完成"));
        EXPECT_EQ(spy.buttons, QStringList{QString::fromUtf8(c.ok)}) << c.langID;
    }
    TBoxSpy plain;
    plain.Arm();
    ShowMsg(QStringLiteral("done"), QStringLiteral("Export"));
    EXPECT_EQ(plain.caption, QStringLiteral("Export"));
    EXPECT_EQ(plain.buttons.size(), 1);
}

// Short boxes as the program shows them: Qt sizes a box to its text and leaves 50 px beside
// the title, so a window manager cut the title to "D… rt" or showed none at all beside its
// buttons. Every kind of box (information, question, the plain one) is as wide as its title.
TEST(MessageBox, AShortBoxIsAsWideAsItsTitle)
{
    struct {
        const char *id;
        const char *caption, *text;
        std::function<void(const QString &, const QString &)> show;
    } cases[] = {
        {"Save's box in English", "Save File", "Saved",
         [](const QString &text, const QString &caption) { ShowMsgLang(text, caption, 1033); }},
        {"Save's box in Portuguese", "Guardar ficheiro", "Guardado",
         [](const QString &text, const QString &caption) { ShowMsgLang(text, caption, 2070); }},
        {"export done", "Data export", "Done",
         [](const QString &text, const QString &caption) { ShowMsgLang(text, caption, 1033); }},
        {"a Chinese title", "文件关联", "关联完成",
         [](const QString &text, const QString &caption) { ShowMsgLang(text, caption, 2052); }},
        {"a question", "Base de dados", "Sim?",
         [](const QString &text, const QString &caption) {
             AskMsgLang(text, caption, QMessageBox::Yes | QMessageBox::No, 2070);
         }},
        {"the plain box", "Search print", "None",
         [](const QString &text, const QString &caption) { ShowMsg(text, caption); }},
    };
    for (const auto &c : cases) {
        QStringList problems;
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << c.id;
            problems = brxtest::TitleProblems(*box);
            width = box->frameGeometry().width();
            box->buttons().first()->click();
        });
        c.show(QString::fromUtf8(c.text), QString::fromUtf8(c.caption));
        EXPECT_TRUE(problems.isEmpty()) << c.id << ": " << problems.join(QStringLiteral("; ")).toStdString();
        EXPECT_GE(width, TitleBarWidth(QString::fromUtf8(c.caption))) << c.id;
    }
}

// A box given no caption ("Stop the work first" from the scan window's close box) has the
// program's name in the window manager's title bar, which Qt puts there for a window without a
// title: the box is as wide as that name needs, not as an empty title.
TEST(MessageBox, ABoxWithoutACaptionIsAsWideAsTheNameShownForIt)
{
    ASSERT_EQ(QCoreApplication::applicationName(), QGuiApplication::applicationDisplayName());
    const struct {
        const char *id;
        std::function<void()> show;
    } cases[] = {
        {"the OK box", [] { ShowMsgLang(QStringLiteral("x"), QString(), 1033); }},
        {"a question", [] { AskMsgLang(QStringLiteral("x"), QString(), QMessageBox::Yes | QMessageBox::No, 1033); }},
        {"the plain box", [] { ShowMsg(QStringLiteral("x"), QString()); }},
    };
    const QString name = QStringLiteral("A program with a long name");
    const QString saved = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name);
    for (const auto &c : cases) {
        QString shown;
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << c.id;
            shown = ShownTitle(*box);
            width = box->frameGeometry().width();
            box->buttons().first()->click();
        });
        c.show();
        EXPECT_EQ(shown, name) << c.id;
        EXPECT_GE(width, TitleBarWidth(name)) << c.id;
    }
    QCoreApplication::setApplicationName(saved);
}

// The title shown is the window's own, or the program's name where it has none.
TEST(MessageBox, TheTitleShownIsTheWindowsOrTheProgramsName)
{
    QWidget window;
    EXPECT_EQ(ShownTitle(window), QCoreApplication::applicationName());
    window.setWindowTitle(QStringLiteral("Data"));
    EXPECT_EQ(ShownTitle(window), QStringLiteral("Data"));
}

TEST(Sound, EmbeddedSoundIsFoundWithoutRegardToCase)
{
    EXPECT_EQ(WaveResourcePath(QStringLiteral("sound")), QStringLiteral(":/wave/SOUND"));
    EXPECT_TRUE(WaveResourcePath(QStringLiteral("other")).isEmpty());
    PlayWaveResource(QStringLiteral("other")); // nothing happens
    PlayWaveResource(QStringLiteral("Sound")); // silent without a sound device, never an error
    PlayWaveResource(QStringLiteral("SOUND"));
    // The effect loads its data in the background; let that finish before the program ends.
    QTest::qWait(500);
}

TEST(ErrorReportTexts, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TErrorReportTexts::Keys());
}

// A box goes over the window the user works in, and a window manager raises that window with
// it. Between two windows (a file dialog just closed, the window under it not yet activated by
// the window manager) no window is active: the box went over whichever window Qt listed first,
// and the print server window the user had sent behind the label came up over it with a box
// of the picture export. The box goes over the window that waits for the user, else over the
// one the user worked in last.
TEST(MessageBox, ABoxGoesOverTheWindowTheUserWorksIn)
{
    TQuibForm main(nullptr, TBorderStyle::bsSizeable);
    main.setWindowTitle(QStringLiteral("main"));
    TQuibForm server(nullptr, TBorderStyle::bsSizeable);
    server.setWindowTitle(QStringLiteral("print server"));
    const auto activate = [](QWidget &window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    };
    activate(server);
    activate(main);
    TQuibForm waiting(&main, TBorderStyle::bsDialog);
    waiting.setWindowTitle(QStringLiteral("picture export"));
    const struct {
        const char *id;
        std::function<void()> step;
        QWidget *expected;
    } cases[] = {
        {"the main window active", [] {}, &main},
        {"the print server active", [&] { activate(server); }, &server},
        {"none active, the user in the main window last",
         [&] {
             activate(main);
             QApplication::setActiveWindow(nullptr);
         },
         &main},
        {"none active, the user in the print server last",
         [&] {
             activate(server);
             QApplication::setActiveWindow(nullptr);
         },
         &server},
        {"none active, a dialog waiting for the user",
         [&] {
             activate(main);
             waiting.setWindowModality(Qt::ApplicationModal);
             waiting.show();
             QApplication::setActiveWindow(nullptr);
         },
         &waiting},
        {"none active, the window the user worked in last minimised",
         [&] {
             waiting.hide();
             activate(server);
             activate(main);
             server.showMinimized();
             QApplication::setActiveWindow(nullptr);
             main.showMinimized();
             server.showNormal();
         },
         &server},
    };
    for (const auto &c : cases) {
        c.step();
        QCoreApplication::processEvents();
        const QWidget *parent = MessageBoxParent();
        EXPECT_EQ(parent, c.expected) << c.id << ": over "
                                      << (parent ? parent->windowTitle().toStdString() : "nothing");
    }
}
