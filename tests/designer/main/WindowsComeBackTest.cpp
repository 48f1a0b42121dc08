// A window beside the main window that the user minimised comes back through the command that
// shows it: the record table window through Data, the print server's window through
// Applications > Print service, the main window through the tray's "show". Each is then shown,
// no longer minimised, in front with the focus: on a desktop without a task bar the command is
// the only way back.
#include <QAction>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "designer/data/server/FmPrintServer.h"
#include "designer/data/table/FmData.h"
#include "designer/main/FmMainDesign.h"
#include "tests/designer/main/PanelHarness.h"

using namespace brxtest;

TEST(WindowsComeBack, AMinimisedWindowComesBackThroughItsCommand)
{
    TMainWithItems m("windows-come-back");
    TFmPrintServer server(&m.window, false, m.globals.settings.get());
    m.window.SetPrintServerWindow(&server);
    const struct {
        const char *id;
        std::function<void()> command;
        std::function<QWidget *()> window;
    } cases[] = {
        {"the record table window, Data", [&] { m.window.ActionData->trigger(); },
         [&]() -> QWidget * { return m.window.DataWindow(); }},
        {"the print server's window, Applications > Print service", [&] { m.window.ActionPrintService->trigger(); },
         [&]() -> QWidget * { return &server; }},
        {"the main window, the tray's show", [&] { m.window.N_ShowClick(); }, [&]() -> QWidget * { return &m.window; }},
    };
    for (const auto &c : cases) {
        c.command();
        QWidget *window = c.window();
        ASSERT_NE(window, nullptr) << c.id;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << c.id;
        // Sent away with its own caption's button (the window's showMinimized).
        window->showMinimized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isMinimized()) << c.id;
        c.command();
        EXPECT_TRUE(WaitFor([window] { return !window->isMinimized() && window->isVisible(); }, 2000))
            << c.id << ": still minimised";
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 2000)) << c.id << ": not the active window";
        EXPECT_EQ(QApplication::activeWindow(), window) << c.id;
    }
    if (QWidget *data = m.window.DataWindow())
        data->close();
    server.hide();
    m.window.SetPrintServerWindow(nullptr);
    m.doc.IsModified = false;
}
