// The label the user asked to see is in view: a fit shows the whole label whatever part of it
// was in view before, New and Open show the new label from its top-left corner, an item added
// after New is added where the user sees it, and a zoom step keeps in place the point under
// the pointer (the wheel) or under the view's centre (keys, menu).
#include <QAction>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/DesignEvents.h"
#include "designer/base/DocumentCommit.h"
#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelItem.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelText.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"
#include "tests/support/DesignInvariants.h"
#include "tests/support/LabelInView.h"
#include "tests/support/TestSupport.h"

using namespace brxtest;

namespace {

struct TViewWindow {
    explicit TViewWindow(const QString &name) : globals(name)
    {
        // The label set up before New or Open is not to be saved.
        runner.onExec = [](QDialog &) { return int(QMessageBox::No); };
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }
    TLabelPrint &Doc() const { return *window.aLabelPrint(); }
    TLabelDesign &Surface() const { return *window.aDesigner(); }
    QScrollBar &Bar(Qt::Orientation orientation) const
    {
        TVecScrollBox &box = *window.DesignArea();
        return *(orientation == Qt::Horizontal ? box.horizontalScrollBar() : box.verticalScrollBar());
    }
    // The label's size and resolution as the paper setup gives them: one step of the user's.
    void SetLabel(double width, double height, int dpi)
    {
        CommitChange(Doc(), &window.Events(), [&](TLabelPrint &d) {
            d.FWidth = TFixed::FromDouble(width);
            d.FHeight = TFixed::FromDouble(height);
            d.FDPI = dpi;
        });
        window.ApplyZoom();
    }
    // The scroll bars dragged to their far ends (a fraction of the way for less).
    void ScrollTo(double across, double down)
    {
        QScrollBar *bars[] = {&Bar(Qt::Horizontal), &Bar(Qt::Vertical)};
        const double to[] = {across, down};
        for (int i = 0; i < 2; ++i)
            bars[i]->setValue(static_cast<int>(bars[i]->maximum() * to[i]));
    }
    // The document point (in pixels at zoom 1) under a point of the view.
    QPointF DocumentPointAt(QPointF inView) const
    {
        const double zoom = Surface().Zoom();
        return QPointF((Bar(Qt::Horizontal).value() + inView.x()) / zoom,
                       (Bar(Qt::Vertical).value() + inView.y()) / zoom);
    }
    QPointF ViewCentre() const { return QRectF(window.DesignArea()->viewport()->rect()).center(); }
    void Key(int key)
    {
        QTest::keyClick(&Surface(), Qt::Key(key), Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    TProgramGlobals globals;
    TScopedPrintSystem printers{RecordingPrinters(203)};
    TScriptedRunner runner;
    TScopedDialogRunner runnerScope{runner};
    TReports reports;
    TFmMainDesign window{QString()};
};

// A label file of that size that opens at that zoom; with an item selected in its far corner
// when asked (a file keeps which items were selected).
QString LabelFile(const QString &name, double width, double height, int zoomRate, bool selectedInFarCorner = false)
{
    TLabelPrint d;
    d.FWidth = TFixed::FromDouble(width);
    d.FHeight = TFixed::FromDouble(height);
    d.FzoomRate = zoomRate;
    if (selectedInFarCorner) {
        TLabelItem *item = d.AddItem(std::make_unique<TLabelText>(&d));
        item->Offset(TFixed::FromDouble(width - 15) - item->Left(), TFixed::FromDouble(height - 8) - item->Top());
        item->SetSelected(true);
    }
    const QString path = FreshDir(QStringLiteral("label-in-view-") + name) + QStringLiteral("/label.qzd");
    d.SaveToFile(path);
    return path;
}

} // namespace

// A fit, New and Open, from a view scrolled away from the label's corner: each row sets the
// view up as the user had it, takes the step and checks what the step promises.
TEST(LabelInView, FitNewAndOpenShowTheLabel)
{
    const QString openAt150 = LabelFile(QStringLiteral("at150.qzd"), 100, 60, 150);
    const QString openWithSelection = LabelFile(QStringLiteral("selected.qzd"), 200, 100, 300, true);
    const struct {
        const char *id;
        std::function<void(TViewWindow &)> before, step;
        std::function<TBreaches(const TFmMainDesign &)> check;
    } cases[] = {
        {"a 200 mm label at 300 % scrolled to its right end, then Ctrl+9: the whole label",
         [](TViewWindow &w) {
             w.SetLabel(200, 30, 300);
             w.window.ZoomPreset(QStringLiteral("300%"));
             w.ScrollTo(1, 0);
         },
         [](TViewWindow &w) { w.Key(Qt::Key_9); }, WholeLabelInView},
        {"the same scrolled to the bottom right, then Ctrl+9: the whole label",
         [](TViewWindow &w) {
             w.SetLabel(200, 30, 300);
             w.window.ZoomPreset(QStringLiteral("500%"));
             w.ScrollTo(1, 1);
         },
         [](TViewWindow &w) { w.Key(Qt::Key_9); }, WholeLabelInView},
        {"at 300 % scrolled to the bottom right, File > Open of a label kept at 150 %: its corner",
         [](TViewWindow &w) {
             w.window.ZoomPreset(QStringLiteral("300%"));
             w.ScrollTo(1, 1);
         },
         [&openAt150](TViewWindow &w) {
             w.runner.openNames.push_back(openAt150);
             w.window.ActionOpen->trigger();
             ASSERT_EQ(w.window.FileName(), openAt150);
         },
         LabelCornerInView},
        {"File > Open of a label whose selected item lies in its far corner: still its corner",
         [](TViewWindow &w) {
             w.window.ZoomPreset(QStringLiteral("300%"));
             w.ScrollTo(1, 1);
         },
         [&openWithSelection](TViewWindow &w) {
             w.runner.openNames.push_back(openWithSelection);
             w.window.ActionOpen->trigger();
             ASSERT_NE(w.Doc().CurPrintItem, nullptr);
             // Whatever the program does next that the views follow.
             emit w.window.Events().ItemsChanged();
         },
         LabelCornerInView},
        {"the label just opened, then Ctrl+9: the whole label",
         [&openAt150](TViewWindow &w) {
             w.window.ZoomPreset(QStringLiteral("300%"));
             w.ScrollTo(1, 1);
             w.runner.openNames.push_back(openAt150);
             w.window.ActionOpen->trigger();
             w.ScrollTo(1, 1);
         },
         [](TViewWindow &w) { w.Key(Qt::Key_9); }, WholeLabelInView},
        {"a 200 mm label at 300 % scrolled right, File > New: the new label's corner",
         [](TViewWindow &w) {
             w.SetLabel(200, 30, 300);
             w.window.ZoomPreset(QStringLiteral("300%"));
             w.ScrollTo(1, 0.5);
         },
         [](TViewWindow &w) { w.window.ActionNew->trigger(); }, LabelCornerInView},
    };
    for (const auto &c : cases) {
        TViewWindow w(QStringLiteral("label-in-view"));
        c.before(w);
        QCoreApplication::processEvents();
        c.step(w);
        QCoreApplication::processEvents();
        EXPECT_EQ(BreachText(c.check(w.window)), QString()) << c.id;
        EXPECT_EQ(BreachText(ViewsInStep(w.window)), QString()) << c.id;
        EXPECT_TRUE(w.reports.messages.isEmpty()) << c.id << w.reports.messages.join(u'|').toStdString();
        w.Doc().IsModified = false;
    }
}

// The toolbar's Text with the view scrolled away, before File > New or after it: the new text,
// at 10, 10 mm, is where the user sees it, from its corner.
TEST(LabelInView, AnItemAddedAfterNewIsInView)
{
    const struct {
        const char *id;
        bool scrolledAfterNew;
        const char *why;
    } cases[] = {
        {"scrolled, then New", false, "New shows the new label from its corner"},
        {"New, then scrolled", true, "an item the user adds is shown, wherever the view was"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TViewWindow w(QStringLiteral("label-in-view-new-text"));
        w.SetLabel(200, 100, 300);
        w.window.ZoomPreset(QStringLiteral("150%"));
        if (!c.scrolledAfterNew)
            w.ScrollTo(1, 1);
        w.window.ActionNew->trigger();
        if (c.scrolledAfterNew) {
            w.SetLabel(200, 100, 300);
            w.window.ZoomPreset(QStringLiteral("150%"));
            w.ScrollTo(1, 1);
        }
        w.window.ActionAddText->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(w.Doc().FItems.size(), 1u);
        const TLabelItem &text = *w.Doc().FItems[0];
        const TLabelPrint &d = w.Doc();
        const QRect inSurface = LabelPixels(d.FLeft + text.Left(), d.FTop + text.Top(), text.Width(), text.Height(),
                                            PixelsPerMm(d.FDPI, w.Surface().Zoom()));
        const QRect view = w.window.DesignArea()->viewport()->rect();
        // Its corner, and as much of it as the view holds from there.
        const QRect shown = inSurface.translated(w.Surface().pos());
        EXPECT_TRUE(view.contains(shown.topLeft()) && view.intersected(shown).width() >= std::min(shown.width(), 200))
            << c.why << ": the text at " << inSurface.x() << "," << inSurface.y() << " px, " << inSurface.width() << "x"
            << inSurface.height() << "; the view scrolled to " << w.Bar(Qt::Horizontal).value() << ","
            << w.Bar(Qt::Vertical).value() << ", " << view.width() << "x" << view.height() << " large";
        w.Doc().IsModified = false;
    }
}

// A step from the view a fit gives (the long label across the top of the view, the view's centre
// below it) keeps the label in sight: the label's point nearest to the centre stays in place.
TEST(LabelInView, AStepFromTheFittedViewKeepsTheLabelInSight)
{
    for (const char *preset : {"500%", "200%"}) {
        TViewWindow w(QStringLiteral("label-in-view-fitted-step"));
        w.SetLabel(200, 30, 300);
        w.Key(Qt::Key_9);
        ASSERT_EQ(BreachText(WholeLabelInView(w.window)), QString());
        const TLabelView fitted = LabelAndView(w.window);
        const QPointF anchor(QRectF(fitted.view).center().x(), fitted.label.bottom() + 1);
        const QPointF before = w.DocumentPointAt(anchor);
        w.window.ZoomPreset(QLatin1String(preset));
        QCoreApplication::processEvents();
        const TLabelView zoomed = LabelAndView(w.window);
        EXPECT_TRUE(zoomed.view.intersects(zoomed.label)) << preset << ": " << Described(zoomed).toStdString();
        const QPointF after = w.DocumentPointAt(anchor);
        EXPECT_LE(std::abs(after.y() - before.y()) * w.Surface().Zoom(), 1.0) << preset;
        EXPECT_LE(std::abs(after.x() - before.x()) * w.Surface().Zoom(), 1.0) << preset;
    }
}

// A label the view shows whole stays whole through zoom steps while the view can hold it: the
// steps' anchor gives way rather than cut the label's edge. A step at a time, as a user presses
// the toolbar's zoom in, and a preset.
TEST(LabelInView, StepsFromAWholeLabelKeepItWholeWhileItFits)
{
    const struct {
        const char *id;
        std::function<void(TViewWindow &)> step;
    } cases[] = {
        {"the toolbar's zoom in", [](TViewWindow &w) { w.window.ActionLarger->trigger(); }},
        {"Ctrl+= on the surface", [](TViewWindow &w) { w.Key(Qt::Key_Equal); }},
        {"Ctrl+- on the surface", [](TViewWindow &w) { w.Key(Qt::Key_Minus); }},
        {"the preset 120 %", [](TViewWindow &w) { w.window.ZoomPreset(QStringLiteral("120%")); }},
    };
    for (const auto &c : cases) {
        TViewWindow w(QStringLiteral("label-in-view-whole"));
        // A new label at 100 %, beside the grey margin: its left edge at the view's.
        w.SetLabel(50, 24, 203);
        w.window.ZoomPreset(QStringLiteral("100%"));
        ASSERT_EQ(BreachText(WholeLabelInView(w.window)), QString()) << c.id;
        for (int step = 0; step < 8; ++step) {
            c.step(w);
            QCoreApplication::processEvents();
            const TLabelView shown = LabelAndView(w.window);
            if (shown.label.width() > shown.view.width() || shown.label.height() > shown.view.height())
                break;
            EXPECT_EQ(BreachText(WholeLabelInView(w.window)), QString())
                << c.id << ", step " << step + 1 << ": " << Described(shown).toStdString();
        }
        w.Doc().IsModified = false;
    }
}

// A zoom step keeps its anchor where it was on the screen: the view's centre for the keys,
// the commands and the presets, the pointer for a wheel notch in zoom mode. Within a pixel.
TEST(LabelInView, AZoomStepKeepsItsAnchorInPlace)
{
    const QPointF pointer(120, 90);
    const struct {
        const char *id;
        std::function<void(TViewWindow &)> step;
        bool underPointer; // else the view's centre
    } cases[] = {
        {"Ctrl+= on the surface", [](TViewWindow &w) { w.Key(Qt::Key_Equal); }, false},
        {"Ctrl+- on the surface", [](TViewWindow &w) { w.Key(Qt::Key_Minus); }, false},
        {"Ctrl+0 on the surface", [](TViewWindow &w) { w.Key(Qt::Key_0); }, false},
        {"the toolbar's zoom in", [](TViewWindow &w) { w.window.ActionLarger->trigger(); }, false},
        {"the preset 500 %", [](TViewWindow &w) { w.window.ZoomPreset(QStringLiteral("500%")); }, false},
        {"the preset 200 %", [](TViewWindow &w) { w.window.ZoomPreset(QStringLiteral("200%")); }, false},
        {"a wheel notch up in zoom mode",
         [&pointer](TViewWindow &w) {
             w.Surface().wheelMode = 0;
             const QPointF at = w.Surface().mapFromParent(pointer);
             QTest::mouseMove(&w.Surface(), at.toPoint());
             QWheelEvent wheel(at, w.Surface().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(&w.Surface(), &wheel);
         },
         true},
        {"a wheel notch down in zoom mode",
         [&pointer](TViewWindow &w) {
             w.Surface().wheelMode = 0;
             const QPointF at = w.Surface().mapFromParent(pointer);
             QTest::mouseMove(&w.Surface(), at.toPoint());
             QWheelEvent wheel(at, w.Surface().mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(&w.Surface(), &wheel);
         },
         true},
    };
    for (const auto &c : cases) {
        TViewWindow w(QStringLiteral("label-in-view-anchor"));
        w.SetLabel(200, 150, 300);
        w.window.ZoomPreset(QStringLiteral("300%"));
        w.ScrollTo(0.5, 0.5);
        const double zoom = w.Surface().Zoom();
        const QPointF anchor = c.underPointer ? pointer : w.ViewCentre();
        const QPointF before = w.DocumentPointAt(anchor);
        c.step(w);
        QCoreApplication::processEvents();
        ASSERT_NE(w.Surface().Zoom(), zoom) << c.id;
        const QPointF after = w.DocumentPointAt(anchor);
        const double zoomNow = w.Surface().Zoom();
        EXPECT_LE(std::abs(after.x() - before.x()) * zoomNow, 1.0)
            << c.id << ": " << before.x() << " -> " << after.x() << " (zoom 1 pixels)";
        EXPECT_LE(std::abs(after.y() - before.y()) * zoomNow, 1.0)
            << c.id << ": " << before.y() << " -> " << after.y() << " (zoom 1 pixels)";
        EXPECT_EQ(BreachText(ViewsInStep(w.window)), QString()) << c.id;
        w.Doc().IsModified = false;
    }
}
