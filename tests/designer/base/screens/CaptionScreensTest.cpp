// A frameless caption window on a real X server, as a user meets it right after it shows,
// with and without a window manager (BRX_WINDOW_MANAGER names it): a click on a menu's
// caption opens the menu under it. openbox frames and places the window without telling it,
// and a window that kept the place it had before opened its menus over the caption bar, far
// from where the user clicked.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include "designer/base/QuibForm.h"
#include "designer/base/ServerWindowOrigin.h"
#include "tests/support/DesktopSupport.h"
#include "tests/support/TestSupport.h"

using namespace brxtest;

namespace {

void SaveShot(const QString &name)
{
    SaveScreen(QStringLiteral(BRX_BINARY_DIR "/tests/designer/base/screens/shots"), name);
}

} // namespace

TEST(CaptionScreens, AMenuOpensUnderItsCaptionRightAfterTheWindowShows)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    for (const TBorderStyle style : {TBorderStyle::bsSizeable, TBorderStyle::bsDialog}) {
        TQuibForm form(nullptr, style);
        form.setWindowTitle(QStringLiteral("Menus"));
        auto *column = new QVBoxLayout(form.Client());
        auto *bar = new QMenuBar(form.Client());
        QMenu *file = bar->addMenu(QStringLiteral("File"));
        file->addAction(QStringLiteral("New"));
        file->addAction(QStringLiteral("Open"));
        QMenu *edit = bar->addMenu(QStringLiteral("Edit"));
        edit->addAction(QStringLiteral("Undo"));
        column->setMenuBar(bar);
        column->addWidget(new QLabel(QStringLiteral("The window's content"), form.Client()));
        form.resize(900, 600);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

        // No pause: the user clicks as soon as the window is there.
        for (QMenu *menu : {file, edit}) {
            const std::optional<QPoint> origin = ServerWindowOrigin(*form.windowHandle());
            ASSERT_TRUE(origin.has_value());
            const QRect caption = bar->actionGeometry(menu->menuAction());
            ClickOnScreen(*origin + bar->mapTo(&form, caption.center()));
            ASSERT_TRUE(WaitFor([menu] { return menu->isVisible(); }, 3000)) << WindowManager().toStdString();
            QTest::qWait(100);
            const std::optional<QPoint> opened = ServerWindowOrigin(*menu->windowHandle());
            ASSERT_TRUE(opened.has_value());
            const QPoint under = *origin + bar->mapTo(&form, caption.bottomLeft() + QPoint(0, 1));
            SaveShot(QStringLiteral("menu-%1-%2").arg(int(style)).arg(menu->title()));
            EXPECT_LE((*opened - under).manhattanLength(), 2)
                << WindowManager().toStdString() << ": the " << menu->title().toStdString() << " menu opened at ("
                << opened->x() << ", " << opened->y() << "), its caption's bottom left is at (" << under.x() << ", "
                << under.y() << ")";
            menu->close();
            QTest::qWait(50);
        }
        // What the window believes is where the server has it.
        const QPoint believed = form.windowHandle()->position();
        const QPoint onServer = ServerWindowOrigin(*form.windowHandle()).value_or(QPoint(-1, -1));
        EXPECT_EQ(believed, onServer) << WindowManager().toStdString() << ": the window believes it is at ("
                                      << believed.x() << ", " << believed.y() << "), the server has it at ("
                                      << onServer.x() << ", " << onServer.y() << ")";
    }
}
