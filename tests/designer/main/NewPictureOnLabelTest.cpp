// A new picture or PDF page lies wholly on the label: one that fits where the document's cascade
// puts it (from 10, 10 mm) stays there; one that would reach past the label's right or bottom
// edge from there is moved back just far enough, its size as it arrived (fitted to the label).
// Adding it is one step.
#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

#include "designer/dialogs/FmImageStore.h"
#include "designer/main/FmMainDesign.h"
#include "engine/document/LabelItem.h"
#include "engine/document/LabelPrint.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/support/DesignInvariants.h"
#include "tests/support/TestSupport.h"

using namespace brxtest;

TEST(NewPictureOnLabel, APictureOrPageLiesWhollyOnTheLabel)
{
    const QString dir = FreshDir(QStringLiteral("new-picture-on-label"));
    const auto png = [&dir](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::black);
        const QString path = dir + QStringLiteral("/%1x%2.png").arg(width).arg(height);
        EXPECT_TRUE(image.save(path));
        return path;
    };
    const auto pdf = [&dir](double widthPt, double heightPt) {
        const QString path = dir + QStringLiteral("/%1x%2.pdf").arg(widthPt).arg(heightPt);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QSizeF(widthPt, heightPt), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 10, 10), Qt::black);
        return path;
    };
    // On a 50 x 24 mm label; where the item lands, its size as the label allows.
    const struct {
        const char *id;
        QAction *TFmMainDesign::*action;
        QString file;
        int before; // items already on the label, at the cascade's first places
        double left, top, width, height;
    } cases[] = {
        {"a 1 x 400 px line, as high as the label: moved up to the top", &TFmMainDesign::ActionAddPic, png(1, 400), 0,
         10, 0, 1, 24},
        {"a 4000 x 10 px strip, as wide as the label: moved left to the edge", &TFmMainDesign::ActionAddPic,
         png(4000, 10), 0, 0, 10, 50, 1},
        {"a 1000 x 10 pt page, as wide as the label", &TFmMainDesign::ActionAddPdf, pdf(1000, 10), 0, 0, 10, 50, 1},
        {"a 3:1 picture 30 mm wide from 10 mm: fits, stays at 10, 10", &TFmMainDesign::ActionAddPic, png(300, 100), 0,
         10, 10, 30, 10},
        {"a 4:1 picture 40 mm wide from 10 mm: just reaches the right edge, stays", &TFmMainDesign::ActionAddPic,
         png(400, 100), 0, 10, 10, 40, 10},
        {"a 5:1 picture as wide as the label: moved left to its edge", &TFmMainDesign::ActionAddPic, png(500, 100), 0,
         0, 10, 50, 10},
        {"the third picture, at the cascade's 20, 20 mm: moved up and left", &TFmMainDesign::ActionAddPic,
         png(300, 100), 2, 20, 14, 30, 10},
    };
    for (const auto &c : cases) {
        TProgramGlobals globals(QStringLiteral("new-picture-on-label-program"));
        TScriptedRunner runner;
        TScopedDialogRunner runnerScope(runner);
        TReports reports;
        TFmMainDesign window{QString()};
        TLabelPrint &doc = *window.aLabelPrint();
        doc.FWidth = TFixed::FromInt(50);
        doc.FHeight = TFixed::FromInt(24);
        runner.onExec = [](QDialog &) { return int(TFmImageStore::mrYes); };
        for (int i = 0; i < c.before; ++i) {
            runner.openNames.push_back(png(10, 10));
            window.ActionAddPic->trigger();
        }
        doc.IsModified = false;
        TDocumentWatch watch(window);
        watch.Begin();
        runner.openNames.push_back(c.file);
        (window.*c.action)->trigger();
        EXPECT_EQ(BreachText(watch.End(slEdit)), QString()) << c.id;
        EXPECT_TRUE(reports.messages.isEmpty()) << c.id << reports.messages.join(u'|').toStdString();
        ASSERT_EQ(doc.FItems.size(), static_cast<size_t>(c.before + 1)) << c.id;
        const TLabelItem &item = *doc.FItems.back();
        EXPECT_NEAR(item.Left().ToDouble(), c.left, 0.0001) << c.id;
        EXPECT_NEAR(item.Top().ToDouble(), c.top, 0.0001) << c.id;
        EXPECT_NEAR(item.Width().ToDouble(), c.width, 0.0001) << c.id;
        EXPECT_NEAR(item.Height().ToDouble(), c.height, 0.0001) << c.id;
        EXPECT_TRUE(item.Left() >= TFixed() && item.Top() >= TFixed() && item.Left() + item.Width() <= doc.FWidth &&
                    item.Top() + item.Height() <= doc.FHeight)
            << c.id << ": off the label";
        doc.IsModified = false;
    }
}
