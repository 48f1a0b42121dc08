// The record table window on a laptop screen (1366 x 768), with and without a window manager
// (BRX_WINDOW_MANAGER names it), once it is open: switched from English to Portuguese it grows
// and stays whole within the work area, everything in it fitting; minimised with its own
// button, it comes back through the toolbar's Data, in front and with the focus. The screens
// land in the build folder to be looked at.
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "designer/base/ServerWindowOrigin.h"
#include "designer/data/table/FmData.h"
#include "designer/main/FmMainDesign.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/support/DesktopSupport.h"
#include "tests/support/FitSupport.h"
#include "tests/support/TestSupport.h"

using namespace brxtest;

namespace {

void SaveShot(const QString &name)
{
    SaveScreen(QStringLiteral(BRX_BINARY_DIR "/tests/designer/main/screens/shots"), name);
}

// The window's rectangle where the X server has it.
QRect OnServer(QWidget &window)
{
    return QRect(ServerWindowOrigin(*window.windowHandle()).value_or(QPoint(-10000, -10000)), window.size());
}

std::string Text(const QRect &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

void Settle()
{
    QCoreApplication::processEvents();
    QTest::qWait(400);
    QCoreApplication::processEvents();
}

} // namespace

TEST(DataWindowStays, OnTheScreenInAnotherLanguageAndBackFromMinimised)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    const std::string wm = WindowManager().toStdString();
    TProgramGlobals globals(QStringLiteral("data-window-stays"), QStringLiteral("ENGLISH"));
    TReports reports;
    TFmMainDesign window{QString()};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();

    window.ActionData->trigger();
    TFmData *data = window.DataWindow();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(data));
    Settle();
    const QRect english = OnServer(*data);
    SaveShot(QStringLiteral("data-window-english"));

    window.SelectLanguage(QStringLiteral("PORTUGAL"));
    Settle();
    SaveShot(QStringLiteral("data-window-portuguese"));
    const QRect portuguese = OnServer(*data);
    EXPECT_GT(portuguese.width(), english.width()) << wm << ": the window did not grow, " << Text(english);
    EXPECT_TRUE(data->WorkArea().contains(portuguese))
        << wm << ": in English " << Text(english) << ", in Portuguese " << Text(portuguese) << ", the work area "
        << Text(data->WorkArea());
    const QStringList problems = EverythingThatDoesNotFit(*data, Settle);
    EXPECT_TRUE(problems.isEmpty()) << wm << ":\n  " << problems.join(QStringLiteral("\n  ")).toStdString();

    // Its own minimise button, then the toolbar's Data.
    const QPoint minimise = portuguese.topLeft() + QPoint(data->xFrame, data->yFrame) + data->rectMinInBitmap.center();
    ClickOnScreen(minimise);
    Settle();
    if (WindowManager() != QLatin1String("nowm")) {
        ASSERT_TRUE(data->isMinimized()) << wm << ": not minimised";
    }
    window.ActionData->trigger();
    EXPECT_TRUE(WaitFor([data] { return !data->isMinimized() && data->windowHandle()->isExposed(); }, 3000))
        << wm << ": still minimised";
    EXPECT_TRUE(QTest::qWaitForWindowActive(data, 3000)) << wm << ": not the active window";
    SaveShot(QStringLiteral("data-window-back"));
    EXPECT_TRUE(reports.messages.isEmpty()) << reports.messages.join(u'|').toStdString();
    data->close();
}
