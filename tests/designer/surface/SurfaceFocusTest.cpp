// The design keys reach the surface after the user scrolled the view with the scroll bars: a
// press or drag on a bar leaves the keyboard with the surface.
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/designer/surface/SurfaceHarness.h"

using brxtest::TSurfaceHarness;

TEST(SurfaceFocus, TheSurfaceKeepsTheKeysWhenAScrollBarIsDragged)
{
    TSurfaceHarness h;
    h.document.FWidth = TFixed::FromInt(200);
    h.SetZoom(3);
    h.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
    h.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
    h.surface->setFocus();
    ASSERT_TRUE(h.surface->hasFocus());
    for (QScrollBar *bar : {h.box->horizontalScrollBar(), h.box->verticalScrollBar()}) {
        ASSERT_TRUE(bar->isVisible());
        const QPoint middle = bar->rect().center();
        QTest::mouseMove(bar, middle);
        QTest::mousePress(bar, Qt::LeftButton, {}, middle);
        QTest::mouseMove(bar, middle + QPoint(bar->orientation() == Qt::Horizontal ? 40 : 0, 40));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, middle + QPoint(40, 40));
        EXPECT_TRUE(h.surface->hasFocus())
            << (bar->orientation() == Qt::Horizontal ? "horizontal" : "vertical") << ": the focus went to "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        // And a design key arrives: Ctrl+9 asks the main window for the fit.
        h.link.calls.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9, Qt::ControlModifier);
        EXPECT_EQ(h.link.calls, QStringList{QStringLiteral("fit")});
    }
}
