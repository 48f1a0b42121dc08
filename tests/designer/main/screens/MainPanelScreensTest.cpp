// The main window on a real X server with the property panel docked, in Chinese and English:
// a text item selected on the surface shows its frame in the dock, every caption there fits,
// and the window is kept as a screenshot in the build folder to be looked at.
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/frames/TextFrame.h"
#include "tests/designer/main/PanelHarness.h"
#include "tests/support/ScreenshotSupport.h"

using namespace brxtest;

TEST(MainPanelScreens, TextFrameDockedInChineseAndEnglish)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    const QString shots = QStringLiteral(BRX_BINARY_DIR "/tests/designer/main/screens/shots");
    QDir().mkpath(shots);
    for (const char *language : {"CHINESE", "ENGLISH"}) {
        TMainWithItems m(("main-panel-shot-" + std::string(language)).c_str(), QLatin1String(language));
        TLabelItem *text = m.Add(QStringLiteral("TLabelText"), 5, 5, 30, 8);
        m.Add(QStringLiteral("TLabelBar2D"), 37, 5, 12, 12);
        m.ClickAt(15, 9);
        ASSERT_EQ(m.doc.CurPrintItem, text);

        auto *frame = qobject_cast<TFrmTextProp *>(m.Panel().Current());
        ASSERT_NE(frame, nullptr);
        QTest::qWait(300);
        QCoreApplication::processEvents();
        EXPECT_TRUE(frame->isVisible());
        ExpectEveryCaptionFits(*frame, language);
        const QImage shot = m.window.screen()->grabWindow(m.window.winId()).toImage();
        EXPECT_TRUE(
            shot.save(shots + QStringLiteral("/main-panel-%1.png").arg(QLatin1String(language).toString().toLower())));
        m.doc.IsModified = false;
    }
}
