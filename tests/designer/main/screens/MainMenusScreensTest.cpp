// The main window's menus and toolbars as a user sees them on a real X server, in Chinese
// and in English: the window with a label of a few items, the same with the Edit menu open,
// and the about box. The window's shots land in the build folder to be looked at (the
// docked panel beside them changes as the frames grow); the about box is kept and compared.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "designer/base/DialogRunner.h"
#include "designer/dialogs/FmAbout.h"
#include "designer/main/FmMainDesign.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/support/ScreenshotSupport.h"

using namespace brxtest;

namespace {

QString ShotPath(const QString &name)
{
    const QString dir = QStringLiteral(BRX_BINARY_DIR "/tests/designer/main/screens/shots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// A text, a barcode and a QR symbol, the barcode selected with the text.
void FewItems(TFmMainDesign &window)
{
    TLabelPrint &doc = *window.aLabelPrint();
    doc.FPaperWidth = doc.FWidth = TFixed::FromInt(60);
    doc.FPaperHeight = doc.FHeight = TFixed::FromInt(40);
    const auto add = [&](const char *kind, double left, double top) {
        TLabelItem *item = doc.AddItem(CreateLabelItem(QLatin1String(kind), &doc));
        item->Offset(TFixed::FromDouble(left) - item->Left(), TFixed::FromDouble(top) - item->Top());
        return item;
    };
    TLabelItem *text = add("TLabelText", 4, 3);
    add("TLabelBar1D", 4, 14);
    add("TLabelBar2D", 40, 14);
    text->SetSelected(true);
    window.CacuZoomByLabel();
    window.UpdateState();
}

// What the X server shows over the window, menus that pop up below it included.
QImage ScreenAround(QWidget &window, int extraHeight)
{
    QTest::qWait(300);
    QCoreApplication::processEvents();
    const QRect area = window.frameGeometry().adjusted(0, 0, 0, extraHeight);
    return window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// Shows the about box for real and closes it by its OK button after the shot.
struct TAboutShot : TScriptedRunner {
    QImage shot;
    int Exec(QDialog &dialog) override
    {
        shot = Screenshot(dialog);
        if (auto *about = qobject_cast<TFmAbout *>(&dialog))
            QTest::mouseClick(about->btOK, Qt::LeftButton);
        return dialog.result();
    }
};

} // namespace

TEST(MainWindowMenus, MenusAndToolbarsInChineseAndEnglish)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    for (const char *language : {"CHINESE", "ENGLISH"}) {
        const QString lang = QString::fromLatin1(language).toLower();
        TProgramGlobals globals(QStringLiteral("menus-") + lang, QLatin1String(language));
        TAboutShot runner;
        TScopedDialogRunner runnerScope(runner);
        TReports reports;
        TFmMainDesign window{QString()};
        window.resize(1280, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        FewItems(window);
        const QImage shot = Screenshot(window);
        shot.save(ShotPath(QStringLiteral("menus-%1-window.png").arg(lang)));

        // Both toolbars show every button inside the window, none pushed into an overflow.
        for (QToolBar *tools : {window.ToolBar1, window.ToolBar2}) {
            EXPECT_TRUE(tools->isVisible()) << language;
            for (QAction *action : tools->actions()) {
                QWidget *button = tools->widgetForAction(action);
                ASSERT_NE(button, nullptr) << language;
                EXPECT_TRUE(button->isVisible()) << language << " " << action->objectName().toStdString();
            }
        }

        // The Edit menu open under its caption.
        const QMenuBar *bar = window.findChild<QMenuBar *>();
        window.MenuEdit->popup(bar->mapToGlobal(bar->actionGeometry(window.MenuEdit->menuAction()).bottomLeft()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.MenuEdit));
        ScreenAround(window, 0).save(ShotPath(QStringLiteral("menus-%1-edit-open.png").arg(lang)));
        window.MenuEdit->hide();

        window.ActionAbout->trigger();
        ASSERT_FALSE(runner.shot.isNull());
        ExpectLikeKeptScreenshot(runner.shot, QStringLiteral("main-about-%1.png").arg(lang));
        EXPECT_TRUE(reports.messages.isEmpty()) << reports.messages.join(u'|').toStdString();
    }
}
