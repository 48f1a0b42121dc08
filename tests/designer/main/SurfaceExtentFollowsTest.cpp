// The main window's design area follows the label's extent whichever way it changed: a size
// or resolution typed in the paper frame as a user types it, and Undo of each. After each
// step the scroll bars reach the label's far edges with the margin beyond, and no further.
#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "designer/frames/PaperFrame.h"
#include "designer/surface/VecScrollBox.h"
#include "tests/designer/main/PanelHarness.h"

using namespace brxtest;

namespace {

// Undo as a user gives it after looking at the label: the pointer onto the label (where no
// item lies), a click, then Edit › Undo.
void UndoAfterAClickOnTheLabel(TMainWithItems &m)
{
    const QPoint empty(10, 10);
    QTest::mouseMove(&m.surface, empty);
    QTest::mouseClick(&m.surface, Qt::LeftButton, {}, empty);
    m.window.findChild<QAction *>(QStringLiteral("ActionUndo"))->trigger();
}

// The pointer onto the entry, a click, the text replaced, Enter.
void TypeInto(QLineEdit *edit, const QString &typed)
{
    const QPoint inside(edit->width() / 2, edit->height() / 2);
    QTest::mouseMove(edit, inside);
    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

TEST(SurfaceExtentFollows, EntriesOfThePaperFrameAndTheirUndo)
{
    TMainWithItems m("surface-extent-follows");
    auto *paper = qobject_cast<TFrmPaperProp *>(m.Panel().Current());
    ASSERT_NE(paper, nullptr);
    TVecScrollBox *box = m.window.DesignArea();
    const struct {
        const char *id;
        std::function<void()> step;
        int width, height, dpi; // the label afterwards
    } steps[] = {
        {"label width 200 typed", [&] { TypeInto(paper->txtWidth, QStringLiteral("200")); }, 200, 24, 300},
        {"label height 150 typed", [&] { TypeInto(paper->txtHeight, QStringLiteral("150")); }, 200, 150, 300},
        {"resolution 600 typed", [&] { TypeInto(paper->txtDPI, QStringLiteral("600")); }, 200, 150, 600},
        {"undo of the resolution", [&] { UndoAfterAClickOnTheLabel(m); }, 200, 150, 300},
        {"undo of the height", [&] { UndoAfterAClickOnTheLabel(m); }, 200, 24, 300},
        {"undo of the width", [&] { UndoAfterAClickOnTheLabel(m); }, 50, 24, 300},
    };
    for (const auto &s : steps) {
        s.step();
        QCoreApplication::processEvents();
        const TLabelPrint &d = *m.window.aLabelPrint();
        ASSERT_EQ(d.FWidth, TFixed::FromInt(s.width)) << s.id;
        ASSERT_EQ(d.FHeight, TFixed::FromInt(s.height)) << s.id;
        ASSERT_EQ(d.FDPI, s.dpi) << s.id;
        const double p = d.FDPI / 25.4 * m.surface.Zoom();
        // Where the view's far edges can go, against the label's far edges with the margin.
        const QSize reach(box->horizontalScrollBar()->maximum() + box->viewport()->width(),
                          box->verticalScrollBar()->maximum() + box->viewport()->height());
        const QSize label(static_cast<int>(RoundHalfEven(p * ((d.FLeft + d.FWidth).ToDouble() + 50))),
                          static_cast<int>(RoundHalfEven(p * ((d.FTop + d.FHeight).ToDouble() + 50))));
        const QSize wanted = label.expandedTo(box->viewport()->size());
        EXPECT_EQ(reach.width(), wanted.width()) << s.id;
        EXPECT_EQ(reach.height(), wanted.height()) << s.id;
    }
    m.doc.IsModified = false;
}
