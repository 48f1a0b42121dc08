// The surface's keys as one table. Ctrl is looked at first, then Alt; Shift alone counts as
// no modifier. Keyboard moves and sizes record no undo state. Qt gives logical keys: the
// "=" key also arrives as "+" (shifted) and "-" as "_"; the keypad's keys are other keys.
#include <QKeyEvent>
#include <array>

#include "designer/base/DocumentCommit.h"
#include "designer/base/MainDesignLink.h"
#include "designer/base/SlotGuard.h"
#include "designer/surface/LabelDesign.h"
#include "engine/document/LabelPrint.h"

namespace {

// The modifier class a row is bound to; keyPressEvent picks Ctrl whenever Ctrl is held, Alt only
// without Ctrl, and Plain otherwise, so Ctrl+Alt+Left runs the Ctrl+Left row.
enum class TKeyMods { Ctrl, Alt, Plain };

// Millimetres as the document's fixed-point value; every step size in the table passes through
// here, e.g. 0.25 for a Ctrl+arrow resize.
TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

} // namespace

// The table's actions reach the surface's private parts through this friend.
struct TSurfaceKeys {
    using TAction = void (*)(TLabelDesign &);
    // One binding: up to two Qt key codes, with an unused slot left at 0 by the aggregate
    // initialiser, which Find skips. A row with notKeypad set never matches a key carrying
    // KeypadModifier, so keypad plus and minus neither zoom nor change the font.
    struct TRow {
        TKeyMods mods;
        std::array<int, 2> keys;
        bool notKeypad;
        TAction action;
    };

    // Moves the selection by dx, dy millimetres inside Commit: plain arrows step 1 mm, Alt+arrows
    // 0.1 mm.
    static void Offset(TLabelDesign &s, double dx, double dy)
    {
        s.Commit([dx, dy](TLabelPrint &d) { d.Offset(Mm(dx), Mm(dy)); });
    }
    // Only the width changes; the zero TFixed keeps the height. Ctrl+Left and Ctrl+Right give
    // -0.25 and +0.25 mm.
    static void SizeRight(TLabelDesign &s, double dx)
    {
        s.Commit([dx](TLabelPrint &d) { d.SizingRight_d(Mm(dx), TFixed()); });
    }
    static void SizeBottom(TLabelDesign &s, double dy)
    {
        s.Commit([dy](TLabelPrint &d) { d.SizingBottom_d(TFixed(), Mm(dy)); });
    }
    // The horizontal change is zero and dy goes to SizingBottomFont_d; plus and minus pass +0.5
    // and -0.5.
    static void Font(TLabelDesign &s, double dy)
    {
        s.Commit([dy](TLabelPrint &d) { d.SizingBottomFont_d(TFixed(), Mm(dy)); });
    }
    static void UndoOrRedo(TLabelDesign &s, bool undo)
    {
        // DropItemsNoLongerShown runs inside the same Commit, right after the undo or redo step.
        s.Commit([undo](TLabelPrint &d) {
            if (undo)
                d.UnDo();
            else
                d.ReDo();
            DropItemsNoLongerShown(d);
        });
    }
    // step is a no-argument TLabelPrint member (SelectLast for M, SelectNext for N), called on the
    // document inside Commit.
    static void Select(TLabelDesign &s, void (TLabelPrint::*step)())
    {
        s.Commit([step](TLabelPrint &d) { (d.*step)(); });
    }

    // The first row whose modifiers, keypad rule and key all match, or nullptr.
    static const TRow *Find(TKeyMods mods, int key, bool keypad);
    static const TRow kKeys[];
};

// clang-format off
const TSurfaceKeys::TRow TSurfaceKeys::kKeys[] = {
    {TKeyMods::Ctrl, {Qt::Key_Left}, false, [](TLabelDesign &s) { TSurfaceKeys::SizeRight(s, -0.25); }},
    {TKeyMods::Ctrl, {Qt::Key_Right}, false, [](TLabelDesign &s) { TSurfaceKeys::SizeRight(s, 0.25); }},
    {TKeyMods::Ctrl, {Qt::Key_Up}, false, [](TLabelDesign &s) { TSurfaceKeys::SizeBottom(s, -0.25); }},
    {TKeyMods::Ctrl, {Qt::Key_Down}, false, [](TLabelDesign &s) { TSurfaceKeys::SizeBottom(s, 0.25); }},
    {TKeyMods::Ctrl, {Qt::Key_A}, false, [](TLabelDesign &s) {
        s.Commit([](TLabelPrint &d) { d.SelectAll(); });
        s.update();
    }},
    {TKeyMods::Ctrl, {Qt::Key_C}, false, [](TLabelDesign &s) {
        // Copies only when there is a current item; with none, nothing is committed but the
        // repaint is still asked for.
        if (TLabelItem *item = s.LabelPrint()->CurPrintItem)
            s.Commit([item](TLabelPrint &d) { d.CopyItem(item); });
        s.update();
    }},
    {TKeyMods::Ctrl, {Qt::Key_Z}, false, [](TLabelDesign &s) { TSurfaceKeys::UndoOrRedo(s, true); }},
    {TKeyMods::Ctrl, {Qt::Key_R}, false, [](TLabelDesign &s) { TSurfaceKeys::UndoOrRedo(s, false); }},
    {TKeyMods::Ctrl, {Qt::Key_S}, false, [](TLabelDesign &s) { s.SendToMain(&TMainDesignLink::SaveDocument); }},
    {TKeyMods::Ctrl, {Qt::Key_Equal, Qt::Key_Plus}, true, [](TLabelDesign &s) { s.SendToMain(&TMainDesignLink::ZoomIn); }},
    {TKeyMods::Ctrl, {Qt::Key_Minus, Qt::Key_Underscore}, true, [](TLabelDesign &s) { s.SendToMain(&TMainDesignLink::ZoomOut); }},
    {TKeyMods::Ctrl, {Qt::Key_0}, false, [](TLabelDesign &s) { s.SendToMain(&TMainDesignLink::ZoomActual); }},
    {TKeyMods::Ctrl, {Qt::Key_9}, false, [](TLabelDesign &s) { s.SendToMain(&TMainDesignLink::ZoomFit); }},
    {TKeyMods::Alt, {Qt::Key_Left}, false, [](TLabelDesign &s) { TSurfaceKeys::Offset(s, -0.1, 0); }},
    {TKeyMods::Alt, {Qt::Key_Up}, false, [](TLabelDesign &s) { TSurfaceKeys::Offset(s, 0, -0.1); }},
    {TKeyMods::Alt, {Qt::Key_Right}, false, [](TLabelDesign &s) { TSurfaceKeys::Offset(s, 0.1, 0); }},
    {TKeyMods::Alt, {Qt::Key_Down}, false, [](TLabelDesign &s) { TSurfaceKeys::Offset(s, 0, 0.1); }},
    {TKeyMods::Plain, {Qt::Key_Left}, false, [](TLabelDesign &s) { TSurfaceKeys::Offset(s, -1, 0); }},
    {TKeyMods::Plain, {Qt::Key_Up}, false, [](TLabelDesign &s) { TSurfaceKeys::Offset(s, 0, -1); }},
    {TKeyMods::Plain, {Qt::Key_Right}, false, [](TLabelDesign &s) { TSurfaceKeys::Offset(s, 1, 0); }},
    {TKeyMods::Plain, {Qt::Key_Down}, false, [](TLabelDesign &s) { TSurfaceKeys::Offset(s, 0, 1); }},
    {TKeyMods::Plain, {Qt::Key_Delete}, false, [](TLabelDesign &s) {
        s.Commit([](TLabelPrint &d) { d.DelSelectedItem(); });
        // After a delete the surface is put back to the SELECTING state with the arrow cursor.
        s.OPeratingType = SELECTING;
        s.SetPointerCursor(Qt::ArrowCursor);
    }},
    {TKeyMods::Plain, {Qt::Key_M}, false, [](TLabelDesign &s) { TSurfaceKeys::Select(s, &TLabelPrint::SelectLast); }},
    {TKeyMods::Plain, {Qt::Key_N}, false, [](TLabelDesign &s) { TSurfaceKeys::Select(s, &TLabelPrint::SelectNext); }},
    {TKeyMods::Plain, {Qt::Key_Equal, Qt::Key_Plus}, true, [](TLabelDesign &s) { TSurfaceKeys::Font(s, 0.5); }},
    {TKeyMods::Plain, {Qt::Key_Minus, Qt::Key_Underscore}, true, [](TLabelDesign &s) { TSurfaceKeys::Font(s, -0.5); }},
};
// clang-format on

const TSurfaceKeys::TRow *TSurfaceKeys::Find(TKeyMods mods, int key, bool keypad)
{
    // A linear scan in table order, so if a key were listed twice under the same modifiers only
    // the earlier row could ever run.
    for (const TRow &row : kKeys) {
        if (row.mods != mods || (row.notKeypad && keypad))
            continue;
        for (int candidate : row.keys) {
            if (candidate != 0 && candidate == key)
                return &row;
        }
    }
    return nullptr;
}

// Esc outside a gesture, a key with no row, and any key while there is no document all fall
// through to QWidget. A matched key is accepted, and its action runs under RunGuarded.
void TLabelDesign::keyPressEvent(QKeyEvent *event)
{
    // Esc ends a gesture as its release would, and a key's own change never lands inside
    // a drag: the drag ends first.
    if (event->key() == Qt::Key_Escape && (FDragging || FDrag)) {
        event->accept();
        RunGuarded([this] { EndGesture(); });
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const TKeyMods mods = modifiers & Qt::ControlModifier ? TKeyMods::Ctrl
                          : modifiers & Qt::AltModifier   ? TKeyMods::Alt
                                                          : TKeyMods::Plain;
    const TSurfaceKeys::TRow *row =
        FLabelPrint ? TSurfaceKeys::Find(mods, event->key(), modifiers & Qt::KeypadModifier) : nullptr;
    if (!row) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    RunGuarded([&] {
        // Ending a gesture first means an action never runs while a drag is still in progress.
        EndGesture();
        row->action(*this);
    });
}
