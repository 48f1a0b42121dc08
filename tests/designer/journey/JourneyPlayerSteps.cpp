#include "tests/designer/journey/JourneyPlayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "designer/data/table/FmData.h"
#include "designer/frames/FramePanel.h"
#include "designer/frames/PropertyFrame.h"
#include "designer/main/FmMainDesign.h"
#include "designer/main/MainCommandTable.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "tests/designer/journey/JourneyInput.h"
#include "tests/designer/journey/JourneySteps.h"
#include "tests/designer/journey/JourneyWorld.h"

namespace brxtest {

void TJourneyPlayer::Click(QPoint at)
{
    PointOnto(&Surface(), at);
    QTest::mouseClick(&Surface(), Qt::LeftButton, {}, at);
}

// Qt's order for a double click: press, release, double click, release. (QTest's own
// double click leaves the pairing to the platform, which offscreen does not make.)
void TJourneyPlayer::DoubleClick(QPoint at)
{
    PointOnto(&Surface(), at);
    SendMouse(Surface(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(Surface(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    SendMouse(Surface(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(Surface(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void TJourneyPlayer::Drag(QPoint from, QPoint to)
{
    PointOnto(&Surface(), from);
    QTest::mousePress(&Surface(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 3; ++i)
        QTest::mouseMove(&Surface(), from + (to - from) * i / 3);
    QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, to);
}

// A drag by whole millimetres.
void TJourneyPlayer::DragBy(QPoint from, QPoint mm)
{
    const double p = PixelsPerMm();
    Drag(from, from + QPoint(int(mm.x() * p), int(mm.y() * p)));
}

unsigned TJourneyPlayer::PressHere(QPoint at, const TKeyRow &key)
{
    Click(at);
    QTest::keyClick(&Surface(), key.key, key.modifiers);
    ReleaseModifiers(Surface());
    Settle();
    if (!FWindow->aLabelPrint() || QApplication::activeModalWidget())
        return key.licence;
    // What a press there means now: a band, a drag of the selection, or a sizing.
    const auto kind = [](TLabelMouseState state) { return state == SELECTING ? 0 : state == MS_SIZING ? 2 : 1; };
    const TLabelMouseState expected = Surface().PlainPressAt(QPointF(at)).state;
    QTest::mousePress(&Surface(), Qt::LeftButton, {}, at);
    const TLabelMouseState taken = Surface().OPeratingType;
    QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, at);
    if (kind(taken) != kind(expected))
        FStepBreaches << TBreach{QStringLiteral("press-on-stale-hit"),
                                 QStringLiteral("a press where the pointer rested acted as state %1; what lies under "
                                                "it now asks for state %2")
                                     .arg(int(taken))
                                     .arg(int(expected))};
    return key.licence;
}

void TJourneyPlayer::DragCut(QPoint from, QPoint mm, bool byEsc)
{
    const double p = PixelsPerMm();
    const QPoint to = from + QPoint(int(mm.x() * p), int(mm.y() * p));
    PointOnto(&Surface(), from);
    QTest::mousePress(&Surface(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 3; ++i)
        QTest::mouseMove(&Surface(), from + (to - from) * i / 3);
    if (byEsc) {
        QTest::keyClick(&Surface(), Qt::Key_Escape);
    } else {
        FOther.show();
        FOther.activateWindow();
        (void)QTest::qWaitForWindowActive(&FOther, 200);
    }
    QTest::mouseRelease(&FOther, Qt::LeftButton, {}, QPoint(5, 5));
    if (!byEsc) {
        FWindow->activateWindow();
        (void)QTest::qWaitForWindowActive(FWindow.get(), 200);
    }
}

bool TJourneyPlayer::CtrlClick(std::uint32_t a)
{
    const TLabelItem *item = PickItem(a);
    if (!item)
        return false;
    const QPoint at = ItemCentre(*item);
    PointOnto(&Surface(), at);
    SendMouse(Surface(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    SendMouse(Surface(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    SendMouse(Surface(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    SendMouse(Surface(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    return true;
}

// A corner of the label: the rubber band from an empty spot to it takes the items between.
QPoint TJourneyPlayer::LabelCorner(std::uint32_t b) const
{
    const double width = Doc().FWidth.ToDouble(), height = Doc().FHeight.ToDouble();
    return SurfacePoint(b % 2 ? width : 0.2, b / 2 % 2 ? height : 0.2);
}

// A spot where a plain press starts a band, as the surface itself tells (a handle of the
// selected item reaches outside it), half a millimetre clear all round: the pointer lands
// on whole pixels, and a spot on an edge could land on the other side. The grid reaches
// into a label thinner than its step.
QPoint TJourneyPlayer::EmptySpot(std::uint32_t a) const
{
    QList<QPointF> spots;
    const double width = Doc().FWidth.ToDouble(), height = Doc().FHeight.ToDouble();
    const auto grabs = [this](double x, double y) {
        return Surface().PlainPressAt(QPointF(PixelOf(x, y))).state != SELECTING;
    };
    for (double y = std::min(1.0, height / 2); y < height; y += 3)
        for (double x = std::min(1.0, width / 2); x < width; x += 3) {
            if (!grabs(x - 0.5, y - 0.5) && !grabs(x + 0.5, y - 0.5) && !grabs(x - 0.5, y + 0.5) &&
                !grabs(x + 0.5, y + 0.5))
                spots << QPointF(x, y);
            if (spots.size() > 400)
                break;
        }
    const QPointF spot = spots.isEmpty() ? QPointF(-2, -1) : spots.at(int(a % quint32(spots.size())));
    return SurfacePoint(spot.x(), spot.y());
}

// A press on a sizing handle of item `a` (selected alone first), moved 0 to 3 mm outward,
// released.
bool TJourneyPlayer::Handle(std::uint32_t a, std::uint32_t b)
{
    TLabelItem *item = PickItem(a);
    if (!item)
        return false;
    if (Doc().GetSelectCnt() != 1 || Doc().CurPrintItem != item)
        Click(ItemCentre(*item));
    if (Doc().CurPrintItem != item)
        return false;
    // The handles sit just outside the corners, 2 mm square: the pointer goes to the middle
    // of one.
    const int corner = int(b % 4);
    const bool right = corner == 1 || corner == 2, bottom = corner >= 2;
    const double x = item->Left().ToDouble() + (right ? item->Width().ToDouble() + 1 : -1);
    const double y = item->Top().ToDouble() + (bottom ? item->Height().ToDouble() + 1 : -1);
    const QPoint at = SurfacePoint(x, y);
    const int mm = int(b / 4 % 4);
    const double p = PixelsPerMm();
    const QPoint to = at + QPoint(int((right ? mm : -mm) * p), int((bottom ? mm : -mm) * p));
    PointOnto(&Surface(), at);
    QTest::mousePress(&Surface(), Qt::LeftButton, {}, at);
    if (mm > 0)
        for (int i = 1; i <= 3; ++i)
            QTest::mouseMove(&Surface(), at + (to - at) * i / 3);
    QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, to);
    return true;
}

// Another program's window takes the focus; for an even `a` the user comes back.
void TJourneyPlayer::Activate(std::uint32_t a)
{
    FOther.show();
    FOther.activateWindow();
    (void)QTest::qWaitForWindowActive(&FOther, 200);
    if (a % 2 == 0) {
        FWindow->activateWindow();
        (void)QTest::qWaitForWindowActive(FWindow.get(), 200);
    }
}

// Wheel notches down, up and sideways, the middle button (the wheel then zooms), or a
// zoom from the status bar's list.
bool TJourneyPlayer::View(std::uint32_t a, std::uint32_t b)
{
    const QPoint at = SurfacePoint(Doc().FWidth.ToDouble() / 2, Doc().FHeight.ToDouble() / 2);
    switch (a % 5) {
    case 0:
    case 1:
    case 2: {
        PointOnto(&Surface(), at);
        const int delta = a % 5 == 1 ? 120 : -120;
        const Qt::KeyboardModifiers modifiers = a % 5 == 2 ? Qt::ShiftModifier : Qt::NoModifier;
        QWheelEvent wheel(QPointF(at), Surface().mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Surface(), &wheel);
        return true;
    }
    case 3:
        PointOnto(&Surface(), at);
        QTest::mouseClick(&Surface(), Qt::MiddleButton, {}, at);
        return true;
    default: {
        QList<QAction *> zooms;
        for (QAction *action : FWindow->MenuZoom->actions())
            if (!action->isSeparator() && action->isEnabled())
                zooms << action;
        if (zooms.isEmpty())
            return false;
        zooms.at(int(b % quint32(zooms.size())))->trigger();
        return true;
    }
    }
}

bool TJourneyPlayer::PanelEdit(std::uint32_t a, std::uint32_t b)
{
    const TPropertyFrame *frame = FWindow->PropertyPanel().Current();
    if (!frame || !FWindow->PropertyPanel().isVisible())
        return false;
    QList<QLineEdit *> entries;
    for (const TPropertyFrame::TEntryView &entry : frame->EntryViews())
        if (entry.Edit->isVisible() && entry.Edit->isEnabled() && !entry.Edit->isReadOnly())
            entries << entry.Edit;
    if (entries.isEmpty())
        return false;
    QLineEdit *edit = entries.at(int(a % quint32(entries.size())));
    FRunner.answers << QStringLiteral("entry %1 of %2").arg(Named(edit)).arg(entries.size());
    const QPoint centre = edit->rect().center();
    PointOnto(edit, centre);
    QTest::mouseClick(edit, Qt::LeftButton, {}, centre);
    edit->setFocus(Qt::MouseFocusReason);
    TypeOver(edit, TypedValue(b));
    // Left with Enter or with Tab, which moves the focus on.
    QTest::keyClick(edit, LeftWithEnter(b) ? Qt::Key_Return : Qt::Key_Tab);
    return true;
}

// A box, a list or a button of the frame in front (not its entries).
bool TJourneyPlayer::PanelControl(std::uint32_t a, std::uint32_t b)
{
    TPropertyFrame *frame = FWindow->PropertyPanel().Current();
    if (!frame || !FWindow->PropertyPanel().isVisible())
        return false;
    QList<QWidget *> controls;
    for (QWidget *control : frame->findChildren<QWidget *>()) {
        if (!control->isVisible() || !control->isEnabled())
            continue;
        auto *button = qobject_cast<QAbstractButton *>(control);
        auto *tool = qobject_cast<QToolButton *>(control);
        if ((button && !(tool && tool->menu())) || qobject_cast<QComboBox *>(control))
            controls << control;
    }
    if (controls.isEmpty())
        return false;
    QWidget *control = controls.at(int(a % quint32(controls.size())));
    FRunner.answers << QStringLiteral("control %1 of %2").arg(Named(control)).arg(controls.size());
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        PointOnto(button, button->rect().center());
        ClickButton(button);
    } else {
        // An arrow key chooses the next or the previous entry as a choice from the list does.
        auto *combo = static_cast<QComboBox *>(control);
        PointOnto(combo, combo->rect().center());
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, b % 2 ? Qt::Key_Down : Qt::Key_Up);
    }
    return true;
}

// Clicks the action's toolbar button where it has one, as a user reaches it; the menu's
// entry else.
void TJourneyPlayer::Trigger(QAction *action)
{
    for (QToolBar *bar : {FWindow->ToolBar1, FWindow->ToolBar2}) {
        auto *button = bar ? qobject_cast<QToolButton *>(bar->widgetForAction(action)) : nullptr;
        if (button && button->isVisible()) {
            const QPoint centre = button->rect().center();
            PointOnto(button, centre);
            QTest::mouseClick(button, Qt::LeftButton, {}, centre);
            return;
        }
    }
    action->trigger();
}

// The command, after the selection it needs: all items for one that arranges several, an
// item for one that acts on the current item.
TJourneyPlayer::TPlayed TJourneyPlayer::Command(const TCommandRow &row, std::uint32_t a)
{
    QAction *action = FWindow.get()->*row.member;
    if (!action)
        return {};
    if (!CommandEnabled(row, &Doc())) {
        if (row.enable == TEnableRule::SeveralSelected || row.enable == TEnableRule::SeveralWithTextFont) {
            // The font is taken from the current item: a text, clicked first.
            if (row.enable == TEnableRule::SeveralWithTextFont)
                for (const auto &item : Doc().FItems)
                    if (item->ClassName() == QLatin1String("TLabelText")) {
                        Click(ItemCentre(*item));
                        break;
                    }
            QTest::keyClick(&Surface(), Qt::Key_A, Qt::ControlModifier);
            ReleaseModifiers(Surface());
        } else if (const TLabelItem *item = PickItem(a)) {
            Click(ItemCentre(*item));
        }
    }
    if (!action->isEnabled())
        return {};
    Trigger(action);
    return {CommandLicence(row), true, QStringLiteral("command ") + QLatin1String(row.name)};
}

// The record table window, opened from its toolbar button when it is not open.
TFmData *TJourneyPlayer::DataWindow()
{
    TFmData *data = FWindow->DataWindow();
    if (!data || !data->isVisible()) {
        Trigger(FWindow->ActionData);
        Settle();
        data = FWindow->DataWindow();
    }
    return data && data->isVisible() ? data : nullptr;
}

// A row clicked, Ctrl+clicked, or the empty grid below the rows clicked.
bool TJourneyPlayer::GridRow(std::uint32_t a, std::uint32_t b)
{
    TFmData *data = DataWindow();
    if (!data || !data->view1->model() || data->view1->model()->rowCount() == 0)
        return false;
    QAbstractItemModel *model = data->view1->model();
    const QModelIndex index = model->index(int(a % quint32(model->rowCount())), std::min(1, model->columnCount() - 1));
    data->view1->scrollTo(index);
    QPoint at = data->view1->visualRect(index).center();
    const Qt::KeyboardModifiers modifiers = b % 4 == 2 ? Qt::ControlModifier : Qt::NoModifier;
    if (b % 4 == 3) {
        const QModelIndex last = model->index(model->rowCount() - 1, index.column());
        const int below = data->view1->visualRect(last).bottom() + 6;
        if (below < data->view1->viewport()->height())
            at.setY(below);
    }
    PointOnto(data->view1->viewport(), at);
    QTest::mouseClick(data->view1->viewport(), Qt::LeftButton, modifiers, at);
    ReleaseModifiers(*data->view1);
    return true;
}

bool TJourneyPlayer::GridKey(std::uint32_t a)
{
    TFmData *data = DataWindow();
    if (!data)
        return false;
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    QTest::keyClick(data->view1, keys[a % 5]);
    return true;
}

// A box, a button or a command of the record table window's menus.
bool TJourneyPlayer::DataControl(std::uint32_t a)
{
    TFmData *data = DataWindow();
    if (!data)
        return false;
    QList<QAbstractButton *> buttons;
    QList<QAction *> commands;
    for (QAbstractButton *button : data->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        auto *tool = qobject_cast<QToolButton *>(button);
        if (tool && tool->menu()) {
            for (QAction *action : tool->menu()->actions())
                if (!action->isSeparator() && action->isEnabled())
                    commands << action;
        } else if (button->window() == data) {
            buttons << button;
        }
    }
    const quint32 count = quint32(buttons.size() + commands.size());
    if (count == 0)
        return false;
    const quint32 pick = a % count;
    if (pick < quint32(buttons.size())) {
        QAbstractButton *button = buttons.at(int(pick));
        FRunner.answers << QStringLiteral("button %1 of %2").arg(Named(button)).arg(count);
        PointOnto(button, button->rect().center());
        ClickButton(button);
    } else {
        QAction *command = commands.at(int(pick) - int(buttons.size()));
        FRunner.answers << QStringLiteral("command \"%1\" of %2").arg(command->text()).arg(count);
        command->trigger();
    }
    return true;
}

// Another program rewrites the watched record file and the watch's interval passes; with
// no file watched yet, the record file is imported first (that is the step then).
TJourneyPlayer::TPlayed TJourneyPlayer::OutsideRewrite()
{
    TFmData *data = DataWindow();
    if (!data)
        return {};
    const QString watched = Doc().FdataImportFile1;
    if (watched.isEmpty() || !QFileInfo(watched).isFile()) {
        FRunner.BeginStep(0, TJourneyRunner::TPlan::ImportRecords);
        data->ActionImportTxt->trigger();
        return {slEdit | slProgress, false};
    }
    const bool ticked = data->Check_AutoImport1->isChecked();
    const QString mark = QStringLiteral("W%1-").arg(++FRewrites);
    RewriteRecordFile(watched, mark);
    if (data->Timer1.isActive())
        RunGuarded([data] { data->Timer1Timer(); });
    if (ticked && !TableShows(mark + u'2'))
        FStepBreaches << TBreach{QStringLiteral("auto-import-ignored"),
                                 QStringLiteral("\"Automatic import\" is ticked and the rewritten %1 was not imported")
                                     .arg(QFileInfo(watched).fileName())};
    return {ticked ? unsigned(slEdit | slProgress) : unsigned(slLook), true};
}

bool TJourneyPlayer::TableShows(const QString &value)
{
    const TRecordTable &table = dmBar->qrData;
    const int field = table.FieldIndex(QStringLiteral("field1"));
    for (qsizetype row = 0; row < table.RecordCount(); ++row)
        if (table.StringAt(row, field) == value)
            return true;
    return false;
}

// The lock of the label properties toggled, from a double click on the empty label or from
// the paper frame's button.
bool TJourneyPlayer::Lock(std::uint32_t a)
{
    const QPoint spot = EmptySpot(a / 2);
    Click(spot);
    if (Doc().CurPrintItem)
        return false;
    FRunner.BeginStep(a, TJourneyRunner::TPlan::ToggleLock);
    if (a % 2) {
        DoubleClick(spot);
        return true;
    }
    for (QPushButton *button : FWindow->PropertyPanel().Current()->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("...") && button->isVisible() && button->isEnabled()) {
            PointOnto(button, button->rect().center());
            ClickButton(button);
            return true;
        }
    return false;
}

// An editor of something the label holds opened and closed with OK, nothing changed: the
// content editor of a text or barcode, the label properties, a parameter's and a serial
// number's editor from their lists.
bool TJourneyPlayer::EditUnchanged(std::uint32_t a)
{
    FRunner.BeginStep(a, TJourneyRunner::TPlan::Untouched);
    switch (a % 4) {
    case 0: {
        QList<const TLabelItem *> editable;
        for (const auto &item : Doc().FItems)
            if (item->ClassName() == QLatin1String("TLabelText") || item->ClassName() == QLatin1String("TLabelBar1D") ||
                item->ClassName() == QLatin1String("TLabelBar2D"))
                editable << item.get();
        if (editable.isEmpty())
            return false;
        DoubleClick(ItemCentre(*editable.at(int(a / 4 % quint32(editable.size())))));
        return true;
    }
    case 1: {
        const QPoint spot = EmptySpot(a / 4);
        Click(spot);
        DoubleClick(spot);
        return true;
    }
    case 2:
        Trigger(FWindow->ActionParas);
        return true;
    default:
        Trigger(FWindow->ActionSNs);
        return true;
    }
}

} // namespace brxtest
