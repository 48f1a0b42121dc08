// A drag on the surface cannot outlive its gesture: whatever ends the gesture ends the drag
// in the document too, a locked label starts none, and every edit made afterwards is
// recorded (modified, one undo step, undone by Undo), as it would be had no drag happened.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/DocumentCommit.h"
#include "tests/designer/surface/SurfaceHarness.h"

using brxtest::TSurfaceHarness;

namespace {

TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

void Send(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A shape A at (5, 5), 10 x 5 mm, selected and current, its right-bottom handle at
// (16, 11); a line edit beside the surface that can take the focus from it.
struct TSizingFixture {
    TSurfaceHarness h;
    TLabelItem *a;
    QLineEdit *other;
    TSizingFixture()
    {
        h.document.FLeft = Mm(4);
        h.document.FTop = Mm(2);
        a = h.Add(QStringLiteral("TLabelRect"), 5, 5, 10, 5);
        // The history starts with the label as set up here.
        h.document.ClearUnDoList();
        h.document.SaveCurState();
        h.document.IsModified = false;
        other = new QLineEdit(&h);
        h.SetZoom(1);
        h.show();
        h.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&h));
        h.surface->setFocus();
    }
    // Onto the handle (the hover finds it), press, and drag the corner 4 mm out.
    void PressAndDragHandle()
    {
        Send(h.surface, QEvent::MouseMove, h.At(16, 11), Qt::NoButton, Qt::NoButton);
        Send(h.surface, QEvent::MouseButtonPress, h.At(16, 11), Qt::LeftButton, Qt::LeftButton);
        Send(h.surface, QEvent::MouseMove, h.At(18, 13), Qt::NoButton, Qt::LeftButton);
        Send(h.surface, QEvent::MouseMove, h.At(20, 15), Qt::NoButton, Qt::LeftButton);
    }
    bool AnyItemSizing() const
    {
        for (const auto &item : h.document.FItems)
            if (item->IsSizing)
                return true;
        return false;
    }
};

} // namespace

TEST(GestureEnd, EveryEndOfAGestureEndsTheDragAndLaterEditsAreRecorded)
{
    using TEnd = std::function<void(TSizingFixture &)>;
    const struct {
        const char *id;
        bool locked; // the label locked while the handle is pressed, unlocked afterwards
        TEnd end;    // what ends the gesture
        bool sized;  // the drag changed the item (one undo step for it)
    } cases[] = {
        {"release", false,
         [](TSizingFixture &f) {
             Send(f.h.surface, QEvent::MouseButtonRelease, f.h.At(20, 15), Qt::LeftButton, Qt::NoButton);
         },
         true},
        {"release on a locked label: no drag ever started", true,
         [](TSizingFixture &f) {
             Send(f.h.surface, QEvent::MouseButtonRelease, f.h.At(20, 15), Qt::LeftButton, Qt::NoButton);
         },
         false},
        {"Esc", false, [](TSizingFixture &f) { QTest::keyClick(f.h.surface, Qt::Key_Escape); }, true},
        {"the focus leaves the surface", false, [](TSizingFixture &f) { f.other->setFocus(); }, true},
        {"a move with the button up: the release went elsewhere", false,
         [](TSizingFixture &f) { Send(f.h.surface, QEvent::MouseMove, f.h.At(21, 16), Qt::NoButton, Qt::NoButton); },
         true},
        {"a key's own change", false, [](TSizingFixture &f) { QTest::keyClick(f.h.surface, Qt::Key_N); }, true},
    };
    for (const auto &c : cases) {
        TSizingFixture f;
        TLabelPrint &d = f.h.document;
        if (c.locked)
            d.FIsLock = true;
        const qsizetype steps = d.listContent.size();
        f.PressAndDragHandle();
        c.end(f);
        d.FIsLock = false;
        EXPECT_FALSE(f.AnyItemSizing()) << c.id;
        EXPECT_FALSE(d.IsMoving) << c.id;
        EXPECT_EQ(d.listContent.size() - steps, c.sized ? 1 : 0) << c.id << ": the drag is one step";
        EXPECT_EQ(f.a->Right() > Mm(15), c.sized) << c.id;

        // An edit afterwards, as a frame makes it: recorded, marked, announced, undone.
        d.IsModified = false;
        QSignalSpy items(&f.h.events, &TDesignEvents::ItemsChanged);
        const TFixed left = f.a->Left();
        CommitChange(d, &f.h.events, [&f](TLabelPrint &) { f.a->Offset(Mm(3), Mm(0)); });
        EXPECT_TRUE(d.IsModified) << c.id;
        EXPECT_EQ(d.listContent.size() - steps, c.sized ? 2 : 1) << c.id;
        EXPECT_EQ(items.size(), 1) << c.id;
        QTest::keyClick(f.h.surface, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.a->Left(), left) << c.id << ": undo gives the edit back";
    }
}
