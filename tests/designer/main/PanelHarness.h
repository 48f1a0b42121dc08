#pragma once
// The real main window shown offscreen or on Xvfb over fresh program globals and a recording
// printer, with items placed on its surface in millimetres and clicked as a user would.
#include <QDockWidget>
#include <QTest>
#include <cmath>
#include <stdexcept>

#include "designer/base/DocumentCommit.h"
#include "designer/frames/FramePanel.h"
#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/VecRuler.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"
#include "tests/support/DesignInvariants.h"
#include "tests/support/FixedBox.h"
#include "tests/support/TestSupport.h"

namespace brxtest {

struct TMainWithItems {
    TProgramGlobals globals;
    TScopedPrintSystem printers{RecordingPrinters(203)};
    TFmMainDesign window{QString()};
    TLabelPrint &doc;
    TLabelDesign &surface;

    explicit TMainWithItems(const char *name, const QString &language = QStringLiteral("CHINESE"))
        : globals(QLatin1String(name), language), doc(*window.aLabelPrint()), surface(*window.aDesigner())
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Clicks right after a resize are held back for a moment.
        EXPECT_TRUE(WaitFor([this] { return !surface.IsSizing; }, 3000));
    }
    // Added through the commit path, as the window's commands add items: the views hear of it.
    TLabelItem *Add(const QString &className, double left, double top, double width, double height)
    {
        TLabelItem *item = nullptr;
        CommitChange(doc, &window.Events(), [&](TLabelPrint &d) {
            item = d.AddItem(CreateLabelItem(className, &d));
            brxtest::KeepBoxAsGiven(*item);
            item->SetLeft(TFixed::FromDouble(left));
            item->SetTop(TFixed::FromDouble(top));
            item->SetWidth(TFixed::FromDouble(width));
            item->SetHeight(TFixed::FromDouble(height));
        });
        return item;
    }
    // Clicks the surface at a point of the label, in millimetres from its origin.
    void ClickAt(double xMm, double yMm)
    {
        const double p = doc.FDPI / 25.4 * surface.Zoom();
        const QPoint at(static_cast<int>(std::nearbyint((xMm + doc.FLeft.ToDouble()) * p)),
                        static_cast<int>(std::nearbyint((yMm + doc.FTop.ToDouble()) * p)));
        QTest::mouseClick(&surface, Qt::LeftButton, {}, at);
    }
    TFramePanel &Panel() const { return window.PropertyPanel(); }
    // The views in step and every window as large as its content.
    TBreaches Invariants() const { return ViewsInStep(window) + WindowsFitTheirContent(); }
    QDockWidget &Dock() const { return *window.findChild<QDockWidget *>(QStringLiteral("panelHoder")); }
    const TVecRuler &Ruler(Qt::Orientation orientation) const
    {
        for (const TVecRuler *ruler : window.findChildren<TVecRuler *>())
            if (ruler->Orientation() == orientation)
                return *ruler;
        throw std::logic_error("no ruler");
    }
};

} // namespace brxtest
