// The record table window on a laptop screen (1366 x 768), with and without a window manager
// (BRX_WINDOW_MANAGER names it): it opens where the label stays in sight, within the work
// area, and minimising it leaves the main window where it is; a language that makes it grow
// keeps it whole on the screen, and Data brings it back from minimised. The screens land in the build
// folder to be looked at.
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

TEST(DataWindowScreens, TheRecordTableOpensClearOfTheLabelAndMinimisesAlone)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    // The main window as it opens leaves too little room beside the label for the record
    // table's content: it may reach a little over the label's edge there.
    const struct {
        bool maximised;
        double inSight; // the share of the label left uncovered, at least
    } cases[] = {{false, 0.9}, {true, 1.0}};
    for (const auto &c : cases) {
        const bool maximised = c.maximised;
        const QString id = maximised ? QStringLiteral("maximised") : QStringLiteral("as-opened");
        TProgramGlobals globals(QStringLiteral("data-window-") + id, QStringLiteral("ENGLISH"));
        TReports reports;
        TFmMainDesign window{QString()};
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (maximised)
            window.ToggleMaximized();
        QTest::qWait(500);

        window.ActionData->trigger();
        TFmData *data = window.DataWindow();
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(data));
        QTest::qWait(500);
        SaveShot(QStringLiteral("data-window-") + id);

        // The label where the server shows it: the main window's place on the server, not
        // the one the window may believe.
        const QRect mainOnServer = OnServer(window);
        const QRect label =
            window.LabelOnScreen().translated(mainOnServer.topLeft() - window.windowHandle()->position());
        const QRect placed = OnServer(*data);
        ASSERT_FALSE(label.isEmpty()) << id.toStdString();
        const QRect covered = placed.intersected(label);
        const double inSight =
            1.0 -
            (covered.isEmpty() ? 0.0 : double(covered.width()) * covered.height() / (label.width() * label.height()));
        EXPECT_GE(inSight, c.inSight) << WindowManager().toStdString() << ", " << id.toStdString()
                                      << ": the record table " << Text(placed) << " covers the label " << Text(label);
        EXPECT_TRUE(data->WorkArea().contains(placed)) << id.toStdString() << ": " << Text(placed);

        // Its own minimise button: it goes, the main window stays.
        const QPoint minimise = placed.topLeft() + QPoint(data->xFrame, data->yFrame) + data->rectMinInBitmap.center();
        ClickOnScreen(minimise);
        QTest::qWait(800);
        SaveShot(QStringLiteral("data-window-minimised-") + id);
        EXPECT_FALSE(window.windowState() & Qt::WindowMinimized)
            << WindowManager().toStdString() << ", " << id.toStdString() << ": the main window went too";
        EXPECT_TRUE(window.isVisible()) << id.toStdString();
        if (WindowManager() != QLatin1String("nowm")) {
            EXPECT_TRUE(data->windowState() & Qt::WindowMinimized) << id.toStdString() << ": not minimised";
        }
        EXPECT_TRUE(reports.messages.isEmpty()) << reports.messages.join(u'|').toStdString();
        data->close();
    }
}

// Once open: switched from English to Portuguese it grows and stays whole within the work area,
// everything in it fitting; minimised with its own button, it comes back through the toolbar's
// Data, in front and with the focus.
TEST(DataWindowScreens, GrowsWithinTheScreenInAnotherLanguageAndComesBackFromMinimised)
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
