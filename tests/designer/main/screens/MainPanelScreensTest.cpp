// The main window on a real X server with the property panel docked, in Chinese and English:
// a text item selected on the surface shows its frame in the dock, every caption there fits,
// and the window is kept as a screenshot in the build folder to be looked at.
#include <QAbstractButton>
#include <QDockWidget>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/frames/FramePanel.h"
#include "designer/frames/TextFrame.h"
#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"

using namespace brxtest;

TEST(MainPanelScreens, TextFrameDockedInChineseAndEnglish)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    const QString shots = QStringLiteral(BRX_BINARY_DIR "/tests/designer/main/screens/shots");
    QDir().mkpath(shots);
    for (const char *language : {"CHINESE", "ENGLISH"}) {
        TProgramGlobals globals(QStringLiteral("main-panel-shot-") + QLatin1String(language), QLatin1String(language));
        TScopedPrintSystem printers{RecordingPrinters(203)};
        TFmMainDesign window{QString()};
        window.resize(1100, 760);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        TLabelDesign &surface = *window.aDesigner();
        ASSERT_TRUE(WaitFor([&] { return !surface.IsSizing; }, 3000));
        TLabelPrint &doc = *window.aLabelPrint();
        TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
        text->SetLeft(TFixed::FromInt(5));
        text->SetTop(TFixed::FromInt(5));
        text->SetWidth(TFixed::FromInt(30));
        text->SetHeight(TFixed::FromInt(8));
        TLabelItem *code = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelBar2D"), &doc));
        code->SetLeft(TFixed::FromInt(37));
        code->SetTop(TFixed::FromInt(5));
        code->SetWidth(TFixed::FromInt(12));
        code->SetHeight(TFixed::FromInt(12));
        const double p = doc.FDPI / 25.4 * surface.Zoom();
        const QPoint at(static_cast<int>(std::nearbyint((15 + doc.FLeft.ToDouble()) * p)),
                        static_cast<int>(std::nearbyint((9 + doc.FTop.ToDouble()) * p)));
        QTest::mouseClick(&surface, Qt::LeftButton, {}, at);
        ASSERT_EQ(doc.CurPrintItem, text);

        auto *frame = qobject_cast<TFrmTextProp *>(window.PropertyPanel().Current());
        ASSERT_NE(frame, nullptr);
        QTest::qWait(300);
        QCoreApplication::processEvents();
        EXPECT_TRUE(frame->isVisible());
        for (QLabel *label : frame->findChildren<QLabel *>())
            EXPECT_GE(label->width(), label->sizeHint().width()) << language << ": " << label->text().toStdString();
        for (QAbstractButton *button : frame->findChildren<QAbstractButton *>())
            EXPECT_GE(button->width(), button->sizeHint().width()) << language << ": " << button->text().toStdString();
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        EXPECT_TRUE(
            shot.save(shots + QStringLiteral("/main-panel-%1.png").arg(QLatin1String(language).toString().toLower())));
        window.aLabelPrint()->IsModified = false;
    }
}
