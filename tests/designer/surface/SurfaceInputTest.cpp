// Mouse and keyboard on the surface through real Qt events, offscreen: the mapping, hover
// states and cursors, click, Ctrl/Shift and band selection, moving with its undo state and
// auto-scroll, corner sizing, the pause after a resize, double clicks (one opening a real
// modal dialog), the key table and the middle button's wheel mode.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "designer/base/SlotGuard.h"
#include "engine/items/LabelPic.h"
#include "engine/items/LabelText.h"
#include "platform/AppError.h"
#include "tests/designer/surface/SurfaceHarness.h"

using brxtest::TSurfaceHarness;

namespace {

// Converts millimetres to the fixed-point type that item positions and label offsets use.
TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

// QApplication::sendEvent delivers the event before it returns, so the surface has handled it by
// the next line. The global position comes from the widget's own mapping.
void Send(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

// A pointer that comes to rest over `pos` (the hover test runs), then clicks there.
struct TMouse {
    // Every event goes to the harness's surface.
    TSurfaceHarness &h;
    // A move with no button held. Tests read the surface's operating state and cursor after it.
    void Hover(QPoint pos, Qt::KeyboardModifiers mods = {})
    {
        Send(h.surface, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, mods);
    }
    // Hovers first, so the surface sees the pointer's place as a real pointer would show it. The
    // pressed button is also the only one held.
    void Press(QPoint pos, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        Hover(pos, mods);
        Send(h.surface, QEvent::MouseButtonPress, pos, button, button, mods);
    }
    // Moves with the left button held, as during a drag or a band.
    void DragTo(QPoint pos, Qt::KeyboardModifiers mods = {})
    {
        Send(h.surface, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, mods);
    }
    // Sends no buttons held, because the button has just gone up.
    void Release(QPoint pos, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(h.surface, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, mods);
    }
    void Click(QPoint pos, Qt::KeyboardModifiers mods = {})
    {
        Press(pos, mods);
        Release(pos, mods);
    }
    // Follows the order in which Qt delivers a real double click: press, release, double click,
    // release.
    void DoubleClick(QPoint pos, Qt::KeyboardModifiers mods = {})
    {
        Click(pos, mods);
        Send(h.surface, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton, mods);
        Release(pos, mods);
    }
};

// Two shapes side by side: A at (5, 5) and B at (20, 5), each 10 x 5 mm, nothing selected.
struct TTwoItems {
    // Each fixture owns a separate harness, so no surface state carries from one test row to the
    // next.
    TSurfaceHarness h;
    TLabelItem *a, *b;
    TMouse mouse{h};
    // The label origin sits 4 mm right and 2 mm down, so model and pixel positions differ by a
    // known offset.
    explicit TTwoItems(double zoom = 1)
    {
        h.document.FLeft = Mm(4);
        h.document.FTop = Mm(2);
        a = h.Add(QStringLiteral("TLabelRect"), 5, 5, 10, 5);
        b = h.Add(QStringLiteral("TLabelRect"), 20, 5, 10, 5);
        // Selection and the modified flag are reset after the items are added, so each test sees
        // only its own edits.
        h.document.SelectNo();
        h.document.IsModified = false;
        h.SetZoom(zoom);
        h.show();
    }
    // Returns "A" or "-", then "B" or "-", then "/" and the current item; for example "AB/A" means
    // both are selected and A is current.
    QString Selection() const
    {
        // Only items still on the label count.
        auto shown = [this](const TLabelItem *item) { return item->Selected() && h.document.IndexOf(item) >= 0; };
        QString s;
        s += shown(a) ? QLatin1Char('A') : QLatin1Char('-');
        s += shown(b) ? QLatin1Char('B') : QLatin1Char('-');
        const TLabelItem *cur = h.document.CurPrintItem;
        s += QLatin1Char('/') + (cur == a ? QStringLiteral("A") : cur == b ? QStringLiteral("B") : QStringLiteral("-"));
        return s;
    }
};

} // namespace

// Each row builds a fresh harness, so only the item's position differs between rows.
TEST(SurfaceInput, PixelsMapWithHalvesToEven)
{
    // 118 px at 300 DPI, zoom 1, label 4 mm in: 99906.67 rounds to 99907, minus 40000.
    TSurfaceHarness h;
    h.document.FLeft = Mm(4);
    h.SetZoom(1);
    // The pointer at 118 px maps to 59907 raw.
    EXPECT_EQ(h.surface->ModelX(118).raw, 59907);
    struct {
        qint64 itemLeftRaw;
        TLabelMouseState expected;
    } cases[] = {{59906, MS_SELECT_MOVING}, {59907, SELECTING}};
    for (const auto &c : cases) {
        TSurfaceHarness g;
        g.document.FLeft = Mm(4);
        TLabelItem *item = g.Add(QStringLiteral("TLabelRect"), 0, 0, 10, 10);
        // Setting the left edge in raw units, then the right edge 10 mm further, puts the
        // pointer's point either one unit inside the item or exactly on its left edge.
        item->SetLeft(TFixed::FromRaw(c.itemLeftRaw));
        item->SetRight(TFixed::FromRaw(c.itemLeftRaw + 100000));
        g.document.SelectNo();
        g.SetZoom(1);
        TMouse{g}.Hover(QPoint(118, 60));
        // One unit inside counts as a hit. An edge that equals the mapped pointer position does
        // not, so the surface stays in plain band selection.
        EXPECT_EQ(g.surface->OPeratingType, c.expected) << c.itemLeftRaw;
    }
}

// Item A spans 5..15 by 5..10 mm. The handle points lie 1 mm outside its corners, so the rows show
// that handles are found just beyond the item's edge. With Ctrl or Shift held the state is the
// Ctrl selection wherever the pointer is.
TEST(SurfaceInput, HoverStatesAndCursors)
{
    struct {
        const char *id;
        bool selectA;
        double x, y;
        Qt::KeyboardModifiers mods;
        TLabelMouseState state;
        Qt::CursorShape cursor;
    } cases[] = {
        {"empty label", false, 40, 20, {}, SELECTING, Qt::ArrowCursor},
        {"unselected item", false, 7, 7, {}, MS_SELECT_MOVING, Qt::ArrowCursor},
        {"selected item", true, 7, 7, {}, MS_MOVING, Qt::ArrowCursor},
        {"right-bottom handle", true, 16, 11, {}, MS_SIZING, Qt::SizeFDiagCursor},
        {"right-top handle", true, 16, 4, {}, MS_SIZING, Qt::SizeBDiagCursor},
        {"left-top handle", true, 4, 4, {}, MS_SIZING, Qt::SizeFDiagCursor},
        {"Ctrl anywhere", true, 7, 7, Qt::ControlModifier, MS_SELECT_CTRL, Qt::ArrowCursor},
        {"Shift anywhere", false, 40, 20, Qt::ShiftModifier, MS_SELECT_CTRL, Qt::ArrowCursor},
    };
    for (const auto &c : cases) {
        TTwoItems f;
        if (c.selectA) {
            f.a->SetSelected(true);
            f.h.document.CurPrintItem = f.a;
        }
        // The mapping includes the label offset, so the handle rows hit the same pixels at any
        // origin.
        f.mouse.Hover(f.h.At(c.x, c.y), c.mods);
        EXPECT_EQ(f.h.surface->OPeratingType, c.state) << c.id;
        EXPECT_EQ(f.h.surface->cursor().shape(), c.cursor) << c.id;
    }
}

// B starts at 20 mm, so 19.2 mm lies 0.8 mm outside it. Only the band grown by 1 mm around a click
// reaches it. A band from (2, 1) to (25, 8) crosses A and B and leaves B current. With Ctrl held
// the same band toggles A off and B on.
TEST(SurfaceInput, ClickCtrlShiftAndBandSelection)
{
    struct {
        const char *id;
        const char *before; // "AB", "A", "" : selected beforehand
        std::function<void(TTwoItems &)> act;
        const char *expected;
    } cases[] = {
        {"click on empty label clears", "AB", [](TTwoItems &f) { f.mouse.Click(f.h.At(40, 20)); }, "--/-"},
        {"click on an item selects only it", "B", [](TTwoItems &f) { f.mouse.Click(f.h.At(7, 7)); }, "A-/A"},
        {"Ctrl+click adds", "A", [](TTwoItems &f) { f.mouse.Click(f.h.At(22, 7), Qt::ControlModifier); }, "AB/A"},
        {"Ctrl+click on a selected item removes it", "AB",
         [](TTwoItems &f) { f.mouse.Click(f.h.At(7, 7), Qt::ControlModifier); }, "-B/B"},
        {"Shift+click does the same", "A", [](TTwoItems &f) { f.mouse.Click(f.h.At(22, 7), Qt::ShiftModifier); },
         "AB/A"},
        {"Ctrl+click 0.8 mm outside an item toggles it", "",
         [](TTwoItems &f) { f.mouse.Click(f.h.At(19.2, 7), Qt::ControlModifier); }, "-B/B"},
        {"plain click 0.8 mm outside selects it through the grown band", "",
         [](TTwoItems &f) { f.mouse.Click(f.h.At(19.2, 7)); }, "-B/B"},
        {"band over both", "",
         [](TTwoItems &f) {
             // The band passes through an intermediate point before its end.
             f.mouse.Press(f.h.At(2, 1));
             f.mouse.DragTo(f.h.At(12, 6));
             f.mouse.DragTo(f.h.At(25, 8));
             f.mouse.Release(f.h.At(25, 8));
         },
         "AB/B"},
        {"Ctrl band toggles what it crosses", "A",
         [](TTwoItems &f) {
             f.mouse.Press(f.h.At(2, 1), Qt::ControlModifier);
             f.mouse.DragTo(f.h.At(25, 8), Qt::ControlModifier);
             f.mouse.Release(f.h.At(25, 8), Qt::ControlModifier);
         },
         "-B/B"},
    };
    // The "before" string chooses the selected items. The first selected one becomes current, or
    // none.
    for (const auto &c : cases) {
        TTwoItems f;
        const QString before = QString::fromLatin1(c.before);
        f.a->SetSelected(before.contains(QLatin1Char('A')));
        f.b->SetSelected(before.contains(QLatin1Char('B')));
        f.h.document.CurPrintItem = f.a->Selected() ? f.a : (f.b->Selected() ? f.b : nullptr);
        c.act(f);
        EXPECT_EQ(f.Selection(), QString::fromLatin1(c.expected)) << c.id;
        // After every release the rubber band must be gone, and no selection may mark the document
        // as modified.
        EXPECT_TRUE(f.h.surface->RubberBand().isEmpty()) << c.id;
        EXPECT_FALSE(f.h.document.IsModified) << c.id << ": selecting is no edit";
    }
}

// The document can change under a pointer at rest (a key, an undo, a frame's entry): no
// move reaches the surface then, and the press must act on what lies under it now, not on
// what lay there at the last move.
TEST(SurfaceInput, APressActsOnWhatLiesUnderItNow)
{
    // Each arrow key moves A by 1 mm, so eight presses move it from 5 to 13 mm on one axis and
    // leave nothing under (7, 7). The band from there to (1, 1) then catches nothing.
    struct {
        const char *id;
        bool clickFirst;    // the pointer clicked A before the keys (else it only came to rest)
        Qt::Key key;        // pressed 8 times while the pointer rests at (7, 7)
        const char *chosen; // the selection after the band from (7, 7) to (1, 1)
        double aLeft, aTop; // where A ends: a band moves nothing
    } cases[] = {
        {"A clicked, then sent down from under the pointer", true, Qt::Key_Down, "--/-", 5, 13},
        {"A clicked, then sent right from under the pointer", true, Qt::Key_Right, "--/-", 13, 5},
        {"A selected, the pointer at rest on it, then A sent down", false, Qt::Key_Down, "--/-", 5, 13},
    };
    for (const auto &c : cases) {
        TTwoItems f;
        const QPoint at = f.h.At(7, 7), corner = f.h.At(1, 1);
        if (c.clickFirst) {
            f.mouse.Click(at);
        } else {
            f.a->SetSelected(true);
            f.h.document.CurPrintItem = f.a;
            f.mouse.Hover(at);
        }
        ASSERT_EQ(f.Selection(), QStringLiteral("A-/A")) << c.id;
        // The keys go straight to the surface and no mouse move follows them.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(f.h.surface, c.key);
        // The snapshot count is taken after the keys, so only the band's own steps would show up.
        const qsizetype snapshots = f.h.document.listContent.size();
        // The hand has not moved: the press comes with no move before it.
        Send(f.h.surface, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        f.mouse.DragTo((at + corner) / 2);
        f.mouse.DragTo(corner);
        f.mouse.Release(corner);
        EXPECT_NEAR(f.a->Left().ToDouble(), c.aLeft, 1e-9) << c.id;
        EXPECT_NEAR(f.a->Top().ToDouble(), c.aTop, 1e-9) << c.id;
        EXPECT_EQ(f.h.document.listContent.size(), snapshots) << c.id << ": a band records no step";
        EXPECT_EQ(f.Selection().toStdString(), c.chosen) << c.id;
        EXPECT_TRUE(f.h.surface->RubberBand().isEmpty()) << c.id;
    }
}

// A is unselected at the press, which by the hover table means it is selected and moved in one
// drag. Five steps of 1 mm take its corner from (5, 5) to (10, 10).
TEST(SurfaceInput, MovingRecordsOneUndoStateAndAsksForTheZoomOnce)
{
    TTwoItems f;
    const qsizetype snapshots = f.h.document.listContent.size();
    f.mouse.Press(f.h.At(7, 7));
    for (int step = 1; step <= 5; ++step)
        f.mouse.DragTo(f.h.At(7 + step, 7 + step));
    f.mouse.Release(f.h.At(12, 12));
    // The pointer's travel, in whole pixels of 1/11.8 mm.
    EXPECT_NEAR(f.a->Left().ToDouble(), 10, 0.05);
    EXPECT_NEAR(f.a->Top().ToDouble(), 10, 0.05);
    const TFixed moved = f.a->Left();
    EXPECT_EQ(f.b->Left(), Mm(20)) << "only the selection moves";
    // The whole drag adds exactly one undo snapshot.
    EXPECT_EQ(f.h.document.listContent.size(), snapshots + 1);
    EXPECT_TRUE(f.h.document.IsModified);
    // The zoom request is posted, so it reaches the link only when the event loop runs.
    EXPECT_TRUE(f.h.link.calls.isEmpty()) << "posted, not sent";
    QCoreApplication::processEvents();
    EXPECT_EQ(f.h.link.calls, QStringList{QStringLiteral("store zoom")});

    // A press and release without motion on the selected item changes nothing.
    f.mouse.Click(f.h.At(12, 12));
    QCoreApplication::processEvents();
    // A click without motion adds neither a snapshot nor a second zoom request.
    EXPECT_EQ(f.h.document.listContent.size(), snapshots + 1);
    EXPECT_EQ(f.h.link.calls.size(), 1);

    // The undo key takes the move back, the redo key brings it again.
    QTest::keyClick(f.h.surface, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.a->Left(), Mm(5));
    QTest::keyClick(f.h.surface, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(f.a->Left(), moved);
}

// A spans 5..15 by 5..10 mm. Each row gives the handle point, the end point, and the expected
// sides. For the right-bottom row the travel is (14, 14) mm, so the right side goes to 15 + 14 =
// 29 and the bottom to 10 + 14 = 24. For the left-top row the travel is (-3, -2), so the left side
// goes to 2 and the top to 3.
TEST(SurfaceInput, HandleDragSizesTheCornerAndRecordsOneUndoState)
{
    struct {
        const char *id;
        double hx, hy;                   // on the handle
        double tx, ty;                   // where the pointer ends, far outside the item
        double left, top, right, bottom; // the corner moved by the pointer's travel
    } cases[] = {
        {"right-bottom", 16, 11, 30, 25, 5, 5, 29, 24},
        {"left-top", 4, 4, 1, 2, 2, 3, 15, 10},
        {"right-top", 16, 4, 40, 1, 5, 2, 39, 10},
        {"left-bottom", 4, 11, 2, 30, 3, 5, 15, 29},
    };
    for (const auto &c : cases) {
        TTwoItems f;
        f.a->SetSelected(true);
        f.h.document.CurPrintItem = f.a;
        const qsizetype snapshots = f.h.document.listContent.size();
        f.mouse.Press(f.h.At(c.hx, c.hy));
        // The press must start sizing; otherwise the rest of the row would test a move.
        ASSERT_EQ(f.h.surface->OPeratingType, MS_SIZING) << c.id;
        // The drag passes through the midpoint before reaching its end.
        f.mouse.DragTo(f.h.At((c.hx + c.tx) / 2, (c.hy + c.ty) / 2));
        f.mouse.DragTo(f.h.At(c.tx, c.ty));
        f.mouse.Release(f.h.At(c.tx, c.ty));
        EXPECT_NEAR(f.a->Left().ToDouble(), c.left, 0.1) << c.id;
        EXPECT_NEAR(f.a->Top().ToDouble(), c.top, 0.1) << c.id;
        EXPECT_NEAR(f.a->Right().ToDouble(), c.right, 0.1) << c.id;
        EXPECT_NEAR(f.a->Bottom().ToDouble(), c.bottom, 0.1) << c.id;
        EXPECT_EQ(f.h.document.listContent.size(), snapshots + 1) << c.id;
        // Afterwards the horizontal ruler's black area must match the item's new width.
        EXPECT_EQ(f.h.rulerX->BlackAreaLength(), f.a->Width().ToDouble()) << c.id << ": the ruler follows";
    }
}

TEST(SurfaceInput, DraggingPastTheVisibleEdgeScrollsOneLinePerMove)
{
    // A 100 mm label at zoom 1 is about 1181 px tall, well over the 200 px view, so the vertical
    // bar has a range to scroll.
    TSurfaceHarness h(QSize(300, 200));
    h.document.FWidth = Mm(100);
    h.document.FHeight = Mm(100);
    TLabelItem *item = h.Add(QStringLiteral("TLabelRect"), 5, 5, 10, 5);
    h.SetZoom(1);
    h.show();
    TMouse mouse{h};
    QScrollBar *bar = h.box->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    mouse.Press(h.At(7, 7));
    int y = h.At(7, 7).y();
    std::vector<int> values;
    // Each move goes 10 px further down while the pointer keeps its column.
    for (int step = 0; step < 12; ++step) {
        y += 10;
        mouse.DragTo(QPoint(h.At(7, 7).x(), y));
        values.push_back(bar->value());
    }
    // No scrolling while the selection is in view, then one line per move down.
    EXPECT_EQ(values.front(), 0);
    ASSERT_GT(values.back(), 0);
    // No move scrolls by more than one line step.
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_LE(values[i] - values[i - 1], bar->singleStep());
    const int scrolled = bar->value();
    // This move goes up while the selection's bottom is still out of view, so by the drag rule it
    // must not scroll.
    mouse.DragTo(QPoint(h.At(7, 7).x(), y - 5)); // moving up with the bottom still out of view
    EXPECT_EQ(bar->value(), scrolled);
    mouse.Release(QPoint(h.At(7, 7).x(), y - 5));
    EXPECT_GT(item->Top(), Mm(5));
}

TEST(SurfaceInput, PauseAfterAResizeIgnoresTheMouseButTheMiddleButton)
{
    TTwoItems f;
    // Each size change starts the pause again on the timer interface.
    f.h.surface->UpdateSize();
    f.h.surface->UpdateSize(); // a second size change within the pause does not restart it
    EXPECT_TRUE(f.h.surface->IsSizing);
    // The manual timer only counts the starts. Whether a start extends the pause is up to the real
    // timer.
    EXPECT_EQ(f.h.pause->starts, 2);
    f.mouse.Click(f.h.At(7, 7));
    f.mouse.DoubleClick(f.h.At(40, 20));
    EXPECT_EQ(f.Selection(), QStringLiteral("--/-"));
    EXPECT_TRUE(f.h.dialogs.opened.isEmpty());
    // The middle button still works during the pause; its first press sets wheel mode 0.
    f.mouse.Press(f.h.At(40, 20), {}, Qt::MiddleButton);
    EXPECT_EQ(f.h.surface->wheelMode, 0);
    // Ending the pause calls Fired, and after that the surface takes clicks again.
    f.h.pause->End();
    EXPECT_FALSE(f.h.surface->IsSizing);
    f.mouse.Click(f.h.At(7, 7));
    EXPECT_EQ(f.Selection(), QStringLiteral("A-/A"));
}

// The real timer is built with 300 ms here. A second start at 200 ms must not push the end out, so
// after 400 ms it has fired once and is inactive.
TEST(SurfaceInput, QtPauseEndsOneSecondAfterTheFirstChange)
{
    TQtPauseTimer timer(300);
    int fired = 0;
    timer.Fired = [&fired] { ++fired; };
    timer.Start();
    QTest::qWait(200);
    timer.Start(); // does not restart: still ends at 300 ms
    QTest::qWait(200);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.Active());
}

// The point (10, 8) lies inside the 5..25 by 5..15 mm item, and (40, 30) lies on empty label. Only
// an empty label posts a request, "apply zoom" after the paper dialog, which is why the test runs
// the event loop. With Ctrl or Shift held no double click opens anything.
TEST(SurfaceInput, DoubleClicksOpenTheEditorOfWhatLiesUnderThePointer)
{
    struct {
        const char *id;
        const char *className; // the item under the pointer; none: empty label
        Qt::KeyboardModifiers mods;
        const char *opened;
        const char *posted;
    } cases[] = {
        {"empty label: paper setup, then the zoom", nullptr, {}, "paper", "apply zoom"},
        {"text: content editor", "TLabelText", {}, "content TLabelText", ""},
        {"barcode: content editor", "TLabelBar1D", {}, "content TLabelBar1D", ""},
        {"2D barcode: content editor", "TLabelBar2D", {}, "content TLabelBar2D", ""},
        {"picture: the picture store", "TLabelPic", {}, "pictures", ""},
        {"shape: nothing", "TLabelRect", {}, "", ""},
        {"with Ctrl held: nothing", nullptr, Qt::ControlModifier, "", ""},
        {"with Shift held: nothing", "TLabelText", Qt::ShiftModifier, "", ""},
    };
    for (const auto &c : cases) {
        TSurfaceHarness h;
        if (c.className)
            h.Add(QString::fromLatin1(c.className), 5, 5, 20, 10);
        h.document.SelectNo();
        h.SetZoom(1);
        h.show();
        TMouse{h}.DoubleClick(h.At(c.className ? 10 : 40, c.className ? 8 : 30), c.mods);
        QCoreApplication::processEvents();
        EXPECT_EQ(h.dialogs.opened.join(QLatin1Char(',')), QString::fromLatin1(c.opened)) << c.id;
        EXPECT_EQ(h.link.calls.join(QLatin1Char(',')), QString::fromLatin1(c.posted)) << c.id;
        // Every row must leave the surface no longer busy.
        EXPECT_FALSE(h.surface->IsBusy) << c.id;
    }
}

// A real modal dialog swallows the release of the double click; the surface must not be
// left in the middle of a drag or a band afterwards.
TEST(SurfaceInput, ModalDialogFromADoubleClickLeavesNoDragBehind)
{
    // The dialog closes itself on the event loop's first turn inside exec(), so the test does not
    // block.
    TTwoItems f;
    f.h.dialogs.run = [] {
        QDialog dialog;
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        dialog.exec();
    };
    // The click and the raw double click never get a release, as when a modal dialog takes it.
    f.mouse.Click(f.h.At(40, 20));
    Send(f.h.surface, QEvent::MouseButtonDblClick, f.h.At(40, 20), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(f.h.dialogs.opened, QStringList{QStringLiteral("paper")});
    // The release went to the dialog; the pointer now moves with the button seemingly held.
    f.mouse.DragTo(f.h.At(8, 7));
    EXPECT_TRUE(f.h.surface->RubberBand().isEmpty());
    f.mouse.Release(f.h.At(8, 7));
    EXPECT_EQ(f.Selection(), QStringLiteral("--/-")) << "no band selection from a drag that never began";
    // A normal click afterwards selects as usual.
    f.mouse.Click(f.h.At(7, 7));
    EXPECT_EQ(f.Selection(), QStringLiteral("A-/A"));
}

// A stored drawing sets the picture's file type to "svg". Cancel leaves the type empty. Neither
// changes the item's width, and both return the surface to plain selecting.
TEST(SurfaceInput, PictureFromTheStoreOrAFile)
{
    struct {
        const char *id;
        TSurfaceDialogs::TPictureChoice choice;
        const char *fileType;
    } cases[] = {
        {"stored drawing", TSurfaceDialogs::TPictureChoice::StoredSvg, "svg"},
        {"cancel keeps the picture", TSurfaceDialogs::TPictureChoice::Cancel, ""},
    };
    for (const auto &c : cases) {
        TSurfaceHarness h;
        auto *pic = static_cast<TLabelPic *>(h.Add(QStringLiteral("TLabelPic"), 5, 5, 20, 10));
        h.SetZoom(1);
        h.show();
        h.dialogs.picture = c.choice;
        h.dialogs.svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                       "<rect width='10' height='10'/></svg>");
        const TFixed width = pic->Width();
        TMouse{h}.DoubleClick(h.At(10, 8));
        EXPECT_EQ(pic->FFileType, QString::fromLatin1(c.fileType)) << c.id;
        EXPECT_EQ(pic->Width(), width) << c.id << ": the item keeps its size";
        EXPECT_EQ(h.surface->OPeratingType, SELECTING) << c.id;
        EXPECT_FALSE(h.surface->IsBusy) << c.id;
    }
}

// A failing picture store (or file) is reported at the surface, and the surface takes input
// again afterwards.
TEST(SurfaceInput, AFailingPictureStoreLeavesTheSurfaceUsable)
{
    // The dialog hook throws while the picture choice is open.
    TSurfaceHarness h;
    h.Add(QStringLiteral("TLabelPic"), 5, 5, 20, 10);
    h.SetZoom(1);
    h.show();
    h.dialogs.run = [] { throw EAppError(QStringLiteral("store unreadable")); };
    QStringList reports;
    // The scoped sink collects the messages reported during the double click.
    TScopedErrorSink sink([&reports](const QString &message) { reports << message; });
    TMouse{h}.DoubleClick(h.At(10, 8));
    // Exactly one report must carry the thrown message, and the surface must no longer be busy.
    EXPECT_EQ(reports, QStringList{QStringLiteral("store unreadable")});
    EXPECT_FALSE(h.surface->IsBusy);
}

// In each row A starts at (5, 5) with size 10 x 5 mm, selected and current. Arrows move it 1 mm,
// Alt+arrows 0.1 mm, and Ctrl+arrows change its size by 0.25 mm. Ctrl+C adds a third item and
// Delete removes A. N and M both reach B because there are two items. The zoom and save keys only
// reach the link. Ctrl with keypad minus counts as a different key.
TEST(SurfaceInput, KeyTable)
{
    struct {
        const char *id;
        Qt::KeyboardModifiers mods;
        int key;
        double left, top, width, height; // item A afterwards
        const char *selection;
        const char *sent;
        int itemsAfter;
    } cases[] = {
        {"right: 1 mm", {}, Qt::Key_Right, 6, 5, 10, 5, "A-/A", "", 2},
        {"shift+left: 1 mm like an arrow alone", Qt::ShiftModifier, Qt::Key_Left, 4, 5, 10, 5, "A-/A", "", 2},
        {"down: 1 mm", {}, Qt::Key_Down, 5, 6, 10, 5, "A-/A", "", 2},
        {"alt+up: 0.1 mm", Qt::AltModifier, Qt::Key_Up, 5, 4.9, 10, 5, "A-/A", "", 2},
        {"alt+right: 0.1 mm", Qt::AltModifier, Qt::Key_Right, 5.1, 5, 10, 5, "A-/A", "", 2},
        {"ctrl+right: 0.25 mm wider", Qt::ControlModifier, Qt::Key_Right, 5, 5, 10.25, 5, "A-/A", "", 2},
        {"ctrl+left: 0.25 mm narrower", Qt::ControlModifier, Qt::Key_Left, 5, 5, 9.75, 5, "A-/A", "", 2},
        {"ctrl+down: 0.25 mm taller", Qt::ControlModifier, Qt::Key_Down, 5, 5, 10, 5.25, "A-/A", "", 2},
        {"ctrl+up: 0.25 mm lower", Qt::ControlModifier, Qt::Key_Up, 5, 5, 10, 4.75, "A-/A", "", 2},
        {"ctrl+A selects all", Qt::ControlModifier, Qt::Key_A, 5, 5, 10, 5, "AB/A", "", 2},
        {"ctrl+C copies the current item", Qt::ControlModifier, Qt::Key_C, 5, 5, 10, 5, "A-/A", "", 3},
        {"N: next item", {}, Qt::Key_N, 5, 5, 10, 5, "-B/B", "", 2},
        {"M: previous item, wrapping", {}, Qt::Key_M, 5, 5, 10, 5, "-B/B", "", 2},
        {"delete", {}, Qt::Key_Delete, 5, 5, 10, 5, "--/-", "", 1},
        {"ctrl+S saves", Qt::ControlModifier, Qt::Key_S, 5, 5, 10, 5, "A-/A", "save", 2},
        {"ctrl+= zooms in", Qt::ControlModifier, Qt::Key_Equal, 5, 5, 10, 5, "A-/A", "zoom in", 2},
        {"ctrl++ (shifted =) zooms in", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Plus, 5, 5, 10, 5, "A-/A",
         "zoom in", 2},
        {"ctrl+- zooms out", Qt::ControlModifier, Qt::Key_Minus, 5, 5, 10, 5, "A-/A", "zoom out", 2},
        {"ctrl+_ (shifted -) zooms out", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Underscore, 5, 5, 10, 5,
         "A-/A", "zoom out", 2},
        {"ctrl+keypad minus is another key", Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus, 5, 5, 10, 5,
         "A-/A", "", 2},
        {"ctrl+0: 100 %", Qt::ControlModifier, Qt::Key_0, 5, 5, 10, 5, "A-/A", "100%", 2},
        {"ctrl+9: fit", Qt::ControlModifier, Qt::Key_9, 5, 5, 10, 5, "A-/A", "fit", 2},
        {"ctrl+other key: nothing", Qt::ControlModifier, Qt::Key_Q, 5, 5, 10, 5, "A-/A", "", 2},
        {"alt+delete: nothing", Qt::AltModifier, Qt::Key_Delete, 5, 5, 10, 5, "A-/A", "", 2},
    };
    // Each row builds a fresh fixture, so the moves do not add up.
    for (const auto &c : cases) {
        TTwoItems f;
        f.a->SetSelected(true);
        f.h.document.CurPrintItem = f.a;
        const qsizetype snapshots = f.h.document.listContent.size();
        QTest::keyClick(f.h.surface, static_cast<Qt::Key>(c.key), c.mods);
        EXPECT_NEAR(f.a->Left().ToDouble(), c.left, 1e-9) << c.id;
        EXPECT_NEAR(f.a->Top().ToDouble(), c.top, 1e-9) << c.id;
        EXPECT_NEAR(f.a->Width().ToDouble(), c.width, 1e-9) << c.id;
        EXPECT_NEAR(f.a->Height().ToDouble(), c.height, 1e-9) << c.id;
        EXPECT_EQ(f.Selection(), QString::fromLatin1(c.selection)) << c.id;
        EXPECT_EQ(f.h.link.calls.join(QLatin1Char(',')), QString::fromLatin1(c.sent)) << c.id;
        EXPECT_EQ(f.h.document.FItems.size(), static_cast<size_t>(c.itemsAfter)) << c.id;
        // One undo step for a key that changed the label, none for one that did not.
        const bool changed = c.left != 5 || c.top != 5 || c.width != 10 || c.height != 5 || c.itemsAfter != 2;
        EXPECT_EQ(f.h.document.listContent.size() - snapshots, changed ? 1 : 0) << c.id;
    }
}

// Without Ctrl, = and shifted + make the text's font height 0.5 larger, while - and shifted _ make
// it 0.5 smaller. Harness items are added selected and current, so the key acts on this text.
TEST(SurfaceInput, FontKeysGrowAndShrinkText)
{
    struct {
        int key;
        Qt::KeyboardModifiers mods;
        double delta;
    } cases[] = {{Qt::Key_Equal, {}, 0.5},
                 {Qt::Key_Plus, Qt::ShiftModifier, 0.5},
                 {Qt::Key_Minus, {}, -0.5},
                 {Qt::Key_Underscore, Qt::ShiftModifier, -0.5}};
    for (const auto &c : cases) {
        TSurfaceHarness h;
        auto *text = static_cast<TLabelText *>(h.Add(QStringLiteral("TLabelText"), 5, 5, 20, 10));
        h.SetZoom(1);
        const double before = text->FontHeight().ToDouble();
        QTest::keyClick(h.surface, static_cast<Qt::Key>(c.key), c.mods);
        EXPECT_NEAR(text->FontHeight().ToDouble(), before + c.delta, 1e-9) << c.key;
    }
}

// A stale moving state and cursor are set first. Delete with nothing selected must remove nothing
// and only reset them.
TEST(SurfaceInput, DeleteWithNothingSelectedOnlyResetsTheCursor)
{
    TTwoItems f;
    f.h.surface->setCursor(Qt::SizeAllCursor);
    f.h.surface->OPeratingType = MS_MOVING;
    QTest::keyClick(f.h.surface, Qt::Key_Delete);
    EXPECT_EQ(f.h.document.FItems.size(), 2u);
    EXPECT_EQ(f.h.surface->OPeratingType, SELECTING);
    EXPECT_EQ(f.h.surface->cursor().shape(), Qt::ArrowCursor);
}

// Undo may take the current item out of the list: the surface and the panel let go of it.
TEST(SurfaceInput, UndoLetsGoOfAnItemThatLeftTheList)
{
    // The third item is added last, so the undo takes it away.
    TTwoItems f;
    TLabelItem *c = f.h.Add(QStringLiteral("TLabelText"), 40, 5, 10, 5); // current and selected
    // The signal makes the panel show the new item before the undo.
    emit f.h.events.SelectionChanged();
    ASSERT_EQ(f.h.panel.item, c);
    QTest::keyClick(f.h.surface, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_LT(f.h.document.IndexOf(c), 0);
    // After the undo the current item is cleared, the item is unselected, and the panel falls back
    // to the paper frame with no item.
    EXPECT_EQ(f.h.document.CurPrintItem, nullptr);
    EXPECT_FALSE(c->Selected());
    EXPECT_EQ(f.h.panel.frameKey, TPropertyPanel::PaperFrameKey());
    EXPECT_EQ(f.h.panel.item, nullptr);
}

// Each middle press toggles the wheel mode. Mode 0 puts the move cursor on the surface and the
// scroll box, and a Ctrl hover does not change it. The next press returns to mode 1 and the arrow
// cursor.
TEST(SurfaceInput, MiddleButtonTogglesTheWheelModeAndItsCursor)
{
    TTwoItems f;
    f.mouse.Press(f.h.At(40, 20), {}, Qt::MiddleButton);
    EXPECT_EQ(f.h.surface->wheelMode, 0);
    EXPECT_EQ(f.h.surface->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(f.h.box->cursor().shape(), Qt::SizeAllCursor);
    f.mouse.Hover(f.h.At(7, 7), Qt::ControlModifier);
    EXPECT_EQ(f.h.surface->cursor().shape(), Qt::SizeAllCursor);
    f.mouse.Press(f.h.At(40, 20), {}, Qt::MiddleButton);
    EXPECT_EQ(f.h.surface->wheelMode, 1);
    EXPECT_EQ(f.h.surface->cursor().shape(), Qt::ArrowCursor);
}

// The zoom is never set, so the surface is sized by hand. Press, drag and release must neither
// select nor move the item.
TEST(SurfaceInput, NothingHappensBeforeTheZoomIsSet)
{
    TSurfaceHarness h;
    TLabelItem *item = h.Add(QStringLiteral("TLabelRect"), 5, 5, 10, 5);
    h.document.SelectNo();
    h.surface->resize(400, 300);
    h.show();
    TMouse mouse{h};
    mouse.Press(QPoint(80, 80));
    mouse.DragTo(QPoint(200, 200));
    mouse.Release(QPoint(200, 200));
    EXPECT_FALSE(item->Selected());
    EXPECT_EQ(item->Left(), Mm(5));
}

// A 200 mm square label in a 300 x 200 view gives both bars a range. With both starting at 100,
// each case can scroll either way.
TEST(SurfaceInput, WheelScrollsOrZoomsByTheWheelMode)
{
    struct {
        const char *id;
        int mode;
        int delta; // eighths of a degree; 120 is one notch, positive is "up"
        Qt::KeyboardModifiers mods;
        int dx, dy; // scroll lines
        const char *sent;
    } cases[] = {
        {"down scrolls down a line", 1, -120, {}, 0, 1, ""},
        {"up scrolls up a line", 1, 120, {}, 0, -1, ""},
        {"shift alone: sideways", 1, -120, Qt::ShiftModifier, 1, 0, ""},
        {"ctrl+shift: vertical again", 1, -120, Qt::ControlModifier | Qt::ShiftModifier, 0, 1, ""},
        {"two notches in one event", 1, -240, {}, 0, 2, ""},
        {"half a notch does nothing yet", 1, -60, {}, 0, 0, ""},
        {"zoom mode: up zooms in", 0, 120, {}, 0, 0, "zoom in"},
        {"zoom mode: down zooms out", 0, -120, {}, 0, 0, "zoom out"},
    };
    // Each case builds a fresh harness, so each wheel event starts from the same scroll position.
    for (const auto &c : cases) {
        TSurfaceHarness h(QSize(300, 200));
        h.document.FWidth = Mm(200);
        h.document.FHeight = Mm(200);
        h.SetZoom(1);
        h.show();
        h.box->horizontalScrollBar()->setValue(100);
        h.box->verticalScrollBar()->setValue(100);
        h.surface->wheelMode = c.mode;
        const QPoint at(150, 150);
        // Only the angle delta carries the turn; the pixel delta stays empty.
        QWheelEvent wheel(QPointF(at), QPointF(h.surface->mapToGlobal(at)), QPoint(), QPoint(0, c.delta), Qt::NoButton,
                          c.mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(h.surface, &wheel);
        // Expected positions are whole line steps from 100. Half a notch must not scroll yet.
        EXPECT_EQ(h.box->horizontalScrollBar()->value(), 100 + c.dx * h.box->horizontalScrollBar()->singleStep())
            << c.id;
        EXPECT_EQ(h.box->verticalScrollBar()->value(), 100 + c.dy * h.box->verticalScrollBar()->singleStep()) << c.id;
        EXPECT_EQ(h.link.calls.join(QLatin1Char(',')), QString::fromLatin1(c.sent)) << c.id;
    }
}

// Qt moves the focus before the press arrives: an edit that commits when it loses the focus
// (a property frame's field) still commits to the item it was showing, not to the one the
// click selects.
TEST(SurfaceInput, FocusLeavesTheFrameBeforeTheClickSelects)
{
    // Keyboard focus only moves while the window is active, hence the wait.
    TTwoItems f;
    f.a->SetSelected(true);
    f.h.document.CurPrintItem = f.a;
    QLineEdit edit(&f.h);
    edit.show();
    f.h.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.h));
    ASSERT_TRUE(edit.hasFocus());
    const TLabelItem *committedTo = nullptr;
    // Records which item was current at the moment the field gave up the focus.
    QObject::connect(&edit, &QLineEdit::editingFinished, [&] { committedTo = f.h.document.CurPrintItem; });
    edit.setText(QStringLiteral("12")); // an edit in progress
    // Clicking B must first end the edit with A still current, then select B and give the surface
    // the focus.
    f.mouse.Click(f.h.At(22, 7));
    EXPECT_EQ(committedTo, f.a);
    EXPECT_EQ(f.Selection(), QStringLiteral("-B/B"));
    EXPECT_TRUE(f.h.surface->hasFocus());
}

// The zoom the surface reports is the one carried by the signal.
TEST(SurfaceInput, ZoomFollowsTheNotifier)
{
    TTwoItems f;
    emit f.h.events.ZoomChanged(2.0);
    EXPECT_EQ(f.h.surface->Zoom(), 2.0);
}
