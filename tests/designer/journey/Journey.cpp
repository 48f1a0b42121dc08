#include "tests/designer/journey/Journey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <map>
#include <memory>

#include "designer/base/SlotGuard.h"
#include "designer/data/table/FmData.h"
#include "designer/frames/FramePanel.h"
#include "designer/frames/PropertyFrame.h"
#include "designer/main/DesktopOpener.h"
#include "designer/main/FmMainDesign.h"
#include "designer/main/MainCommandTable.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/PauseTimer.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "tests/designer/journey/JourneyApplication.h"
#include "tests/designer/journey/JourneyRunner.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"
#include "tests/support/KnownOpenFaults.h"

namespace brxtest {

namespace {

// The pointer onto a widget to press it. A press on a window that is not the active one makes
// it active, as the window manager does for a user; the offscreen platform leaves that to the
// caller, and a window left inactive sends no focus events when its focus moves.
void PointOnto(QWidget *widget, QPoint at)
{
    QWidget *top = widget->window();
    if (QApplication::activeWindow() != top && !QApplication::activeModalWidget()) {
        top->activateWindow();
        (void)QTest::qWaitForWindowActive(top, 200);
    }
    QTest::mouseMove(widget, at);
}

// A mouse event with the modifiers held (QTest's moves carry none).
void SendMouse(QWidget &target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(&target, &event);
}

// QTest's key click leaves the application believing its last modifier still held (the
// modifier's own release carries it): a later pointer step would then toggle instead of
// select. The user's hands leave the keys.
void ReleaseModifiers(QWidget &target)
{
    if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
        return;
    QTest::keyRelease(&target, Qt::Key_Control, Qt::NoModifier);
}

// A control as the log names it: its object name, or its text, or its class.
QString Named(const QWidget *control)
{
    if (!control->objectName().isEmpty())
        return control->objectName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control); button && !button->text().isEmpty())
        return QStringLiteral("\"%1\"").arg(button->text());
    return QString::fromLatin1(control->metaObject()->className());
}

// ---- the tables the steps pick from --------------------------------------------------------

// What a command may do beyond an edit (the default, so that a new command is held to the
// edit's rules until it is named here).
struct TCommandLicence {
    const char *name;
    unsigned licence;
};

// clang-format off
const TCommandLicence kCommandLicences[] = {
    // New, Open and exit ask whether to save; what they hand over is checked as handed over.
    {"ActionNew",          slSave},
    {"ActionOpen",         slSave},
    {"ActionExit",         slSave},
    {"ActionSave",         slEdit | slSave},
    {"ActionSaveAs",       slEdit | slSave},
    // A print moves the serial numbers and records on and saves that.
    {"ActionPrint",        slEdit | slSave | slSaveIfModified},
    {"ActionPreview",      slSaveIfModified},
    {"ActionSaveToPic",    slLook},
    {"ActionLarger",       slLook},
    {"ActionSmall",        slLook},
    {"ActionChinese",      slLook},
    {"ActionTraditional",  slLook},
    {"ActionEnglish",      slLook},
    {"ActionPortugal",     slLook},
    {"ActionKorean",       slLook},
    {"ActionPrintService", slLook},
    {"ActionManual",       slLook},
    {"ActionAbout",        slLook},
    {"ActionLink",         slLook},
    {"ActionData",         slLook},
    // The settings these edit are saved at their OK.
    {"ActionScanWork",     slEdit | slSave},
    {"ActionSearchWork",   slEdit | slSave},
    {"ActionDB",           slEdit | slSave},
    {"ActionTxtData",      slEdit | slSave},
};
// clang-format on

unsigned CommandLicence(const TCommandRow &row)
{
    for (const TCommandLicence &entry : kCommandLicences)
        if (qstrcmp(entry.name, row.name) == 0)
            return entry.licence;
    return slEdit;
}

std::span<const TCommandRow> Commands()
{
    return MainCommands();
}

struct TKeyRow {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    unsigned licence;
};

// clang-format off
const TKeyRow kKeys[] = {
    {"Left",       Qt::Key_Left,   Qt::NoModifier,      slEdit},
    {"Right",      Qt::Key_Right,  Qt::NoModifier,      slEdit},
    {"Up",         Qt::Key_Up,     Qt::NoModifier,      slEdit},
    {"Down",       Qt::Key_Down,   Qt::NoModifier,      slEdit},
    {"Ctrl+Right", Qt::Key_Right,  Qt::ControlModifier, slEdit},
    {"Ctrl+Down",  Qt::Key_Down,   Qt::ControlModifier, slEdit},
    {"Alt+Right",  Qt::Key_Right,  Qt::AltModifier,     slEdit},
    {"Delete",     Qt::Key_Delete, Qt::NoModifier,      slEdit},
    {"Ctrl+Z",     Qt::Key_Z,      Qt::ControlModifier, slEdit},
    {"Ctrl+R",     Qt::Key_R,      Qt::ControlModifier, slEdit},
    {"N",          Qt::Key_N,      Qt::NoModifier,      slLook},
    {"M",          Qt::Key_M,      Qt::NoModifier,      slLook},
    {"+",          Qt::Key_Plus,   Qt::NoModifier,      slEdit},
    {"-",          Qt::Key_Minus,  Qt::NoModifier,      slEdit},
    {"Ctrl+=",     Qt::Key_Equal,  Qt::ControlModifier, slLook},
    {"Ctrl+-",     Qt::Key_Minus,  Qt::ControlModifier, slLook},
    {"Ctrl+0",     Qt::Key_0,      Qt::ControlModifier, slLook},
    {"Ctrl+9",     Qt::Key_9,      Qt::ControlModifier, slLook},
    {"Ctrl+S",     Qt::Key_S,      Qt::ControlModifier, slEdit | slSave},
    {"Ctrl+A",     Qt::Key_A,      Qt::ControlModifier, slLook},
    {"Ctrl+C",     Qt::Key_C,      Qt::ControlModifier, slEdit},
    {"Ctrl+Left",  Qt::Key_Left,   Qt::ControlModifier, slEdit},
    {"Ctrl+Up",    Qt::Key_Up,     Qt::ControlModifier, slEdit},
    {"Alt+Left",   Qt::Key_Left,   Qt::AltModifier,     slEdit},
    {"Alt+Up",     Qt::Key_Up,     Qt::AltModifier,     slEdit},
    {"Alt+Down",   Qt::Key_Down,   Qt::AltModifier,     slEdit},
};
// clang-format on

enum TStepKind {
    skClickItem,
    skClickEmpty,
    skDragItem,
    skKey,
    skPanelEdit,
    skCommand,
    skGridRow,
    skGridKey,
    skDoubleClick,
    skCtrlClick,
    skBandSelect,
    skHandle,
    skPanelControl,
    skDataControl,
    skActivate,
    skLock,
    skEditUnchanged,
    skView,
    skOutsideRewrite,
    skCount
};

struct TKindRow {
    const char *name;
    int weight;
    // A slot may report an error in the step: it hands the program something it may refuse
    // (a typed value, a dialog's OK, a file, a command).
    bool mayReport;
};
// clang-format off
const TKindRow kKinds[skCount] = {
    {"click-item",      5, false},
    {"click-empty",     2, false},
    {"drag-item",       3, false},
    {"key",             5, false},
    {"panel-edit",      7, true},
    {"command",         9, true},
    {"grid-row",        2, false},
    {"grid-key",        1, false},
    {"double-click",    2, true},
    {"ctrl-click",      2, false},
    {"band-select",     2, false},
    {"handle",          3, false},
    {"panel-control",   4, true},
    {"data-control",    2, true},
    {"activate",        2, false},
    {"lock",            1, true},
    {"edit-unchanged",  2, true},
    {"view",            2, false},
    {"outside-rewrite", 1, true},
};
// clang-format on

template <typename T, std::size_t N> constexpr std::uint32_t Count(const T (&)[N])
{
    return std::uint32_t(N);
}

QString KindName(int kind)
{
    return kind >= 0 && kind < skCount ? QLatin1String(kKinds[kind].name) : QString();
}

const TCommandRow &CommandOf(std::uint32_t a)
{
    return Commands()[a % Commands().size()];
}

const TKeyRow &KeyOf(std::uint32_t a)
{
    return kKeys[a % Count(kKeys)];
}

// A panel entry's value and how it is left: `b` = 2 x value + (1: Enter, 0: Tab).
QString TypedValue(std::uint32_t b)
{
    return JourneyValue(b / 2);
}
bool LeftWithEnter(std::uint32_t b)
{
    return b % 2 == 1;
}

// The pause after a size change ends at once: the journey's next click is not thrown away.
struct TNoPause : TPauseTimer {
    void Start() override
    {
        if (Fired)
            Fired();
    }
    bool Active() const override { return false; }
};

// The desktop's viewer for the manual: the journey opens nothing.
struct TNoDesktop : TDesktopOpener {
    bool OpenUrl(const QUrl &) override { return true; }
};

// ---- one journey's world ---------------------------------------------------------------------

class TJourney {
public:
    TJourney(bool strict, bool survey)
        : FStrict(strict), FSurvey(survey), FGlobals(QStringLiteral("journey"), QStringLiteral("ENGLISH")),
          FRunner(WriteJourneyFiles(FGlobals.root)), FScope(FRunner), FDesktop(FNoDesktop),
          FSink([this](const QString &m) { FReports << m; })
    {
        TJourneyApplication::SetEscapeSink([this](const QString &message) { FEscaped << message; });
        // Another program's window, for the user to go to and come back from.
        FOther.setWindowTitle(QStringLiteral("another program"));
        FOther.resize(160, 90);
        FOther.show();
        FWindow = std::make_unique<TFmMainDesign>(FRunner.Files().start);
        FWindow->aDesigner()->SetPauseTimer(std::make_unique<TNoPause>());
        FWindow->show();
        (void)QTest::qWaitForWindowExposed(FWindow.get());
        FWindow->activateWindow();
        (void)QTest::qWaitForWindowActive(FWindow.get(), 200);
        FWindow->aDesigner()->IsSizing = false;
        ReleaseModifiers(*FWindow);
        Settle();
        FWatch = std::make_unique<TDocumentWatch>(*FWindow, true);
        // A bare modal run would wait for a user forever: it is closed and reported.
        FModalWatch.setInterval(50);
        QObject::connect(&FModalWatch, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || FRunner.Ours(modal))
                return;
            FRunner.breaches << TBreach{
                QStringLiteral("modal-outside-runner"),
                QStringLiteral("%1 \"%2\" ran modally past the dialog runner")
                    .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle())};
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        FModalWatch.start();
    }
    ~TJourney()
    {
        FModalWatch.stop();
        TJourneyApplication::SetEscapeSink(nullptr);
        // Closing asks about unsaved work; the runner has no more answers to give but Esc.
        if (FWindow && FWindow->aLabelPrint())
            FWindow->aLabelPrint()->IsModified = false;
        FWindow.reset();
    }

    TJourneyResult Run(const TJourneySteps &steps)
    {
        TJourneyResult result;
        // The label the window opened with is handed over as Open hands one over.
        const QString opening = QStringLiteral("open the start label");
        if (Sort(FWatch->HandedOver() + ReportBreaches(false), opening, result, opening)) {
            result.failedStep = 0;
            return result;
        }
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const QString description = StepDescription(steps[i]);
            TBreaches breaches = Step(steps[i], result.taken);
            const QString line = QStringLiteral("%1. %2%3")
                                     .arg(i + 1)
                                     .arg(description)
                                     .arg(FRunner.answers.isEmpty()
                                              ? QString()
                                              : QStringLiteral(" -> ") + FRunner.answers.join(QStringLiteral("; ")));
            if (Sort(breaches, description, result, line)) {
                result.failedStep = int(i);
                return result;
            }
        }
        return result;
    }

private:
    // Logs the step and puts its breaches where they belong; true when one is not known open
    // (or the run is strict): the run stops there.
    bool Sort(TBreaches breaches, const QString &step, TJourneyResult &result, const QString &line)
    {
        result.log << line;
        if (FSurvey) {
            result.knownOpen += breaches;
            for (const TBreach &breach : breaches)
                result.log << QStringLiteral("     %1%2: %3")
                                  .arg(KnownOpenFault(breach, step).isEmpty() ? QStringLiteral("(not known open) ")
                                                                              : QString(),
                                       breach.kind, breach.detail.left(300));
            return false;
        }
        const QStringList faults = OnlyKnownOpen(breaches, step);
        if (!FStrict && !faults.isEmpty()) {
            for (const QString &fault : faults)
                if (!result.knownFaults.contains(fault))
                    result.knownFaults << fault;
            result.knownOpen += breaches;
            result.log.last() += QStringLiteral("\n     known open: ") +
                                 BreachText(breaches).replace(u'\n', QStringLiteral("\n     known open: "));
            return false;
        }
        if (breaches.isEmpty())
            return false;
        result.breaches = breaches;
        return true;
    }

    // What the slots reported in the step: an error where nothing could be refused, and the
    // same error over and over (a paint that raises each time it is shown).
    TBreaches ReportBreaches(bool mayReport) const
    {
        // Past every slot guard to the event loop: no place may let one through.
        TBreaches breaches;
        std::map<QString, int> escaped;
        for (const QString &message : FEscaped)
            ++escaped[message];
        for (const auto &[message, count] : escaped)
            breaches << TBreach{QStringLiteral("exception-escaped"),
                                QStringLiteral("%1 times: %2").arg(count).arg(message)};
        std::map<QString, int> times;
        for (const QString &report : FReports)
            ++times[report];
        for (const auto &[report, count] : times) {
            if (!mayReport)
                breaches << TBreach{QStringLiteral("slot-report"), report};
            if (count >= 3)
                breaches << TBreach{QStringLiteral("report-repeated"),
                                    QStringLiteral("%1 times in one step: %2").arg(count).arg(report)};
        }
        return breaches;
    }

    struct TPlayed {
        TPlayed(unsigned l = slLook, bool a = false, QString t = {}) : licence(l), acted(a), taken(std::move(t)) {}
        unsigned licence;
        bool acted;
        QString taken; // a command's name, for the run's `taken`
    };

    TBreaches Step(const TJourneyStep &step, QSet<QString> &taken)
    {
        FRunner.BeginStep(step.b * 2654435761u + step.a);
        FReports.clear();
        FEscaped.clear();
        FStepBreaches.clear();
        FWatch->Begin();
        const TPlayed played = Play(step);
        Settle();
        // Exit closed the window: the user starts the program again on what it left.
        if (!FWindow->isVisible()) {
            FWindow->show();
            (void)QTest::qWaitForWindowExposed(FWindow.get());
            Settle();
        }
        if (played.acted) {
            taken.insert(KindName(step.kind));
            if (!played.taken.isEmpty())
                taken.insert(played.taken);
        }
        unsigned licence = played.licence;
        // Every dialog closed with Cancel or Esc, nothing in it touched: only looked.
        if (FRunner.AllCancelled())
            licence &= slSaveIfModified;
        TBreaches breaches = FRunner.breaches + FStepBreaches + ReportBreaches(kKinds[step.kind].mayReport);
        if (!FRunner.openedLabel.isEmpty() && FWindow->FileName() != FRunner.openedLabel)
            breaches << TBreach{
                QStringLiteral("open-refused"),
                QStringLiteral("%1 was chosen to open and is not open: %2")
                    .arg(QFileInfo(FRunner.openedLabel).fileName(), FReports.join(QStringLiteral(" / ")))};
        // The views as the step left them, before the watch's own Undo and Redo.
        breaches += ViewsInStep(*FWindow);
        breaches += WindowsFitTheirContent();
        breaches += FWatch->End(licence);
        return breaches;
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QTest::qWait(2);
        }
    }

    TLabelPrint &Doc() const { return *FWindow->aLabelPrint(); }
    TLabelDesign &Surface() const { return *FWindow->aDesigner(); }
    double PixelsPerMm() const { return Doc().FDPI / 25.4 * Surface().Zoom(); }

    // The surface pixel of a document point in millimetres, scrolled into view first.
    QPoint SurfacePoint(double xMm, double yMm) const
    {
        const double p = PixelsPerMm();
        const QPoint at(int((xMm + Doc().FLeft.ToDouble()) * p), int((yMm + Doc().FTop.ToDouble()) * p));
        FWindow->DesignArea()->ensureVisible(at.x(), at.y(), 20, 20);
        return at;
    }

    TLabelItem *PickItem(std::uint32_t a) const
    {
        const auto &items = Doc().FItems;
        return items.empty() ? nullptr : items[std::size_t(a % items.size())].get();
    }

    QPoint ItemCentre(const TLabelItem &item) const
    {
        return SurfacePoint(item.Left().ToDouble() + item.Width().ToDouble() / 2,
                            item.Top().ToDouble() + item.Height().ToDouble() / 2);
    }

    TPlayed Play(const TJourneyStep &step)
    {
        if (!FWindow->aLabelPrint() || !(Surface().Zoom() > 0))
            return {};
        const std::uint32_t a = step.a, b = step.b;
        switch (step.kind) {
        case skClickItem:
            if (const TLabelItem *item = PickItem(a)) {
                Click(ItemCentre(*item));
                return {slLook, true};
            }
            return {};
        case skClickEmpty:
            Click(EmptySpot(a));
            return {slLook, true};
        case skDragItem:
            if (const TLabelItem *item = PickItem(a)) {
                DragBy(ItemCentre(*item), QPoint(int(b % 7) - 3, int(b / 7 % 7) - 3));
                return {slEdit, true};
            }
            return {};
        case skKey: {
            const TKeyRow &key = KeyOf(a);
            QTest::keyClick(&Surface(), key.key, key.modifiers);
            ReleaseModifiers(Surface());
            return {key.licence, true};
        }
        case skPanelEdit:
            return {slEdit, PanelEdit(a, b)};
        case skCommand:
            return Command(CommandOf(a), a);
        case skGridRow:
            return {slLook, GridRow(a, b)};
        case skGridKey:
            return {slLook, GridKey(a)};
        case skDoubleClick: {
            // On an item (its editor) or, for an even `a`, on the empty label (paper setup).
            const TLabelItem *item = a % 2 ? PickItem(a / 2) : nullptr;
            DoubleClick(item ? ItemCentre(*item) : EmptySpot(a / 2));
            return {slEdit, true};
        }
        case skCtrlClick:
            return {slLook, CtrlClick(a)};
        case skBandSelect:
            Drag(EmptySpot(a), LabelCorner(b));
            return {slLook, true};
        case skHandle:
            return {slEdit, Handle(a, b)};
        case skPanelControl:
            return {slEdit, PanelControl(a, b)};
        case skDataControl:
            return {slEdit, DataControl(a)};
        case skActivate:
            Activate(a);
            return {slLook, true};
        case skLock:
            return {slEdit, Lock(a)};
        case skEditUnchanged:
            return {slLook, EditUnchanged(a)};
        case skView:
            return {slLook, View(a, b)};
        case skOutsideRewrite:
            return OutsideRewrite();
        default:
            return {};
        }
    }

    // ---- the pointer on the surface ------------------------------------------------------------

    void Click(QPoint at)
    {
        PointOnto(&Surface(), at);
        QTest::mouseClick(&Surface(), Qt::LeftButton, {}, at);
    }

    // Qt's order for a double click: press, release, double click, release. (QTest's own
    // double click leaves the pairing to the platform, which offscreen does not make.)
    void DoubleClick(QPoint at)
    {
        PointOnto(&Surface(), at);
        SendMouse(Surface(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(Surface(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        SendMouse(Surface(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(Surface(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    void Drag(QPoint from, QPoint to)
    {
        PointOnto(&Surface(), from);
        QTest::mousePress(&Surface(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 3; ++i)
            QTest::mouseMove(&Surface(), from + (to - from) * i / 3);
        QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, to);
    }

    // A drag by whole millimetres.
    void DragBy(QPoint from, QPoint mm)
    {
        const double p = PixelsPerMm();
        Drag(from, from + QPoint(int(mm.x() * p), int(mm.y() * p)));
    }

    bool CtrlClick(std::uint32_t a)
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
    QPoint LabelCorner(std::uint32_t b) const
    {
        const double width = Doc().FWidth.ToDouble(), height = Doc().FHeight.ToDouble();
        return SurfacePoint(b % 2 ? width : 0.2, b / 2 % 2 ? height : 0.2);
    }

    QPoint EmptySpot(std::uint32_t a) const
    {
        QList<QPointF> spots;
        const double width = Doc().FWidth.ToDouble(), height = Doc().FHeight.ToDouble();
        for (double y = 1; y < height; y += 3)
            for (double x = 1; x < width; x += 3) {
                bool inSelected = false, inOther = false;
                Doc().IsInSelectedItem(TFixed::FromDouble(x), TFixed::FromDouble(y), inSelected);
                Doc().IsInNotSelectedItem(TFixed::FromDouble(x), TFixed::FromDouble(y), inOther);
                if (!inSelected && !inOther)
                    spots << QPointF(x, y);
                if (spots.size() > 400)
                    break;
            }
        const QPointF spot = spots.isEmpty() ? QPointF(-2, -1) : spots.at(int(a % quint32(spots.size())));
        return SurfacePoint(spot.x(), spot.y());
    }

    // A press on a sizing handle of item `a` (selected alone first), moved 0 to 3 mm outward,
    // released.
    bool Handle(std::uint32_t a, std::uint32_t b)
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
    void Activate(std::uint32_t a)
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
    bool View(std::uint32_t a, std::uint32_t b)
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

    // ---- the panel -------------------------------------------------------------------------------

    bool PanelEdit(std::uint32_t a, std::uint32_t b)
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
    bool PanelControl(std::uint32_t a, std::uint32_t b)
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

    // ---- commands --------------------------------------------------------------------------------

    // Clicks the action's toolbar button where it has one, as a user reaches it; the menu's
    // entry else.
    void Trigger(QAction *action)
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
    TPlayed Command(const TCommandRow &row, std::uint32_t a)
    {
        QAction *action = FWindow.get()->*row.member;
        if (!action)
            return {};
        if (!CommandEnabled(row, &Doc())) {
            if (row.enable == TEnableRule::SeveralSelected || row.enable == TEnableRule::SeveralWithTextFont) {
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

    // ---- the record table window -------------------------------------------------------------

    // The record table window, opened from its toolbar button when it is not open.
    TFmData *DataWindow()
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
    bool GridRow(std::uint32_t a, std::uint32_t b)
    {
        TFmData *data = DataWindow();
        if (!data || !data->view1->model() || data->view1->model()->rowCount() == 0)
            return false;
        QAbstractItemModel *model = data->view1->model();
        const QModelIndex index =
            model->index(int(a % quint32(model->rowCount())), std::min(1, model->columnCount() - 1));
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

    bool GridKey(std::uint32_t a)
    {
        TFmData *data = DataWindow();
        if (!data)
            return false;
        const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        QTest::keyClick(data->view1, keys[a % 5]);
        return true;
    }

    // A box, a button or a command of the record table window's menus.
    bool DataControl(std::uint32_t a)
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
    TPlayed OutsideRewrite()
    {
        TFmData *data = DataWindow();
        if (!data)
            return {};
        const QString watched = Doc().FdataImportFile1;
        if (watched.isEmpty() || !QFileInfo(watched).isFile()) {
            FRunner.BeginStep(0, TJourneyRunner::TPlan::ImportRecords);
            data->ActionImportTxt->trigger();
            return {slEdit, false};
        }
        const bool ticked = data->Check_AutoImport1->isChecked();
        const QString mark = QStringLiteral("W%1-").arg(++FRewrites);
        RewriteRecordFile(watched, mark);
        if (data->Timer1.isActive())
            RunGuarded([data] { data->Timer1Timer(); });
        if (ticked && !TableShows(mark + u'2'))
            FStepBreaches << TBreach{
                QStringLiteral("auto-import-ignored"),
                QStringLiteral("\"Automatic import\" is ticked and the rewritten %1 was not imported")
                    .arg(QFileInfo(watched).fileName())};
        return {ticked ? unsigned(slEdit) : unsigned(slLook), true};
    }

    static bool TableShows(const QString &value)
    {
        const TRecordTable &table = dmBar->qrData;
        const int field = table.FieldIndex(QStringLiteral("field1"));
        for (qsizetype row = 0; row < table.RecordCount(); ++row)
            if (table.StringAt(row, field) == value)
                return true;
        return false;
    }

    // ---- the label's properties and editors ----------------------------------------------------

    // The lock of the label properties toggled, from a double click on the empty label or from
    // the paper frame's button.
    bool Lock(std::uint32_t a)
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
    bool EditUnchanged(std::uint32_t a)
    {
        FRunner.BeginStep(a, TJourneyRunner::TPlan::Untouched);
        switch (a % 4) {
        case 0: {
            QList<const TLabelItem *> editable;
            for (const auto &item : Doc().FItems)
                if (item->ClassName() == QLatin1String("TLabelText") ||
                    item->ClassName() == QLatin1String("TLabelBar1D") ||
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

    bool FStrict;
    bool FSurvey;
    TProgramGlobals FGlobals;
    TScopedPrintSystem FPrinters{RecordingPrinters(203)};
    TJourneyRunner FRunner;
    TScopedDialogRunner FScope;
    TNoDesktop FNoDesktop;
    TScopedDesktopOpener FDesktop;
    QStringList FReports;
    QStringList FEscaped;
    TScopedErrorSink FSink;
    QWidget FOther;
    std::unique_ptr<TFmMainDesign> FWindow;
    std::unique_ptr<TDocumentWatch> FWatch;
    QTimer FModalWatch;
    TBreaches FStepBreaches;
    int FRewrites = 0;
};

// A name in a regression row for a command or a key, or the number itself.
std::uint32_t ParseA(int kind, const QString &word)
{
    bool number = false;
    const std::uint32_t value = word.toUInt(&number);
    if (number)
        return value;
    if (kind == skCommand)
        for (std::size_t i = 0; i < Commands().size(); ++i)
            if (word == QLatin1String(Commands()[i].name))
                return std::uint32_t(i);
    if (kind == skKey)
        for (std::uint32_t i = 0; i < Count(kKeys); ++i)
            if (word == QLatin1String(kKeys[i].name))
                return i;
    return 0;
}

QString TextOfA(const TJourneyStep &step)
{
    if (step.kind == skCommand)
        return QLatin1String(CommandOf(step.a).name);
    if (step.kind == skKey)
        return QLatin1String(KeyOf(step.a).name);
    return QString::number(step.a);
}

} // namespace

TJourneySteps RandomJourney(std::uint64_t seed, int steps)
{
    QRandomGenerator random(quint64(seed) * 0x9E3779B97F4A7C15ULL + 1);
    int total = 0;
    for (const TKindRow &kind : kKinds)
        total += kind.weight;
    // The fixed seeds share the command table out: seed s takes its commands in table order
    // from its own share on, so that together they take every command.
    const std::uint32_t share = (std::uint32_t(Commands().size()) + kFixedSeeds - 1) / kFixedSeeds;
    std::uint32_t command = std::uint32_t((seed + kFixedSeeds - 1) % kFixedSeeds) * share;
    TJourneySteps journey;
    for (int i = 0; i < steps; ++i) {
        int pick = int(random.bounded(quint32(total)));
        int kind = 0;
        while (pick >= kKinds[kind].weight)
            pick -= kKinds[kind++].weight;
        const std::uint32_t a = random.bounded(1000u), b = random.bounded(1000u);
        journey.push_back({kind, kind == skCommand ? command++ % std::uint32_t(Commands().size()) : a, b});
    }
    return journey;
}

QString JourneyText(const TJourneySteps &steps)
{
    QStringList parts;
    for (const TJourneyStep &step : steps)
        parts << QStringLiteral("%1 %2 %3").arg(KindName(step.kind), TextOfA(step)).arg(step.b);
    return parts.join(QStringLiteral("; "));
}

TJourneySteps ParseJourney(const QString &text)
{
    TJourneySteps steps;
    for (const QString &part : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = part.split(u' ', Qt::SkipEmptyParts);
        if (words.size() != 3)
            continue;
        for (int kind = 0; kind < skCount; ++kind)
            if (words[0] == QLatin1String(kKinds[kind].name))
                steps.push_back({kind, ParseA(kind, words[1]), words[2].toUInt()});
    }
    return steps;
}

QString StepDescription(const TJourneyStep &step)
{
    const QString head = QStringLiteral("%1 %2 %3").arg(KindName(step.kind), TextOfA(step)).arg(step.b);
    switch (step.kind) {
    case skKey:
        return head + QStringLiteral("  (key %1)").arg(QLatin1String(KeyOf(step.a).name));
    case skCommand:
        return head +
               QStringLiteral("  (%1, dialogs answered by %2)").arg(QLatin1String(CommandOf(step.a).name)).arg(step.b);
    case skPanelEdit:
        return head + QStringLiteral("  (entry %1 of the frame, types \"%2\", then %3)")
                          .arg(step.a)
                          .arg(TypedValue(step.b).left(20))
                          .arg(LeftWithEnter(step.b) ? QStringLiteral("Enter") : QStringLiteral("Tab"));
    case skDoubleClick:
        return head + (step.a % 2 ? QStringLiteral("  (on item %1)").arg(step.a / 2)
                                  : QStringLiteral("  (on the empty label)"));
    case skClickItem:
    case skDragItem:
    case skCtrlClick:
        return head + QStringLiteral("  (item %1 in the order of the document's items)").arg(step.a);
    case skHandle:
        return head +
               QStringLiteral("  (corner %1 of item %2, moved %3 mm)").arg(step.b % 4).arg(step.a).arg(step.b / 4 % 4);
    case skLock:
        return head + (step.a % 2 ? QStringLiteral("  (lock toggled from a double click on the empty label)")
                                  : QStringLiteral("  (lock toggled from the paper frame's button)"));
    case skEditUnchanged: {
        static const char *const editors[] = {"the content editor", "the label properties", "a parameter's editor",
                                              "a serial number's editor"};
        return head + QStringLiteral("  (%1, OK without a change)").arg(QLatin1String(editors[step.a % 4]));
    }
    case skActivate:
        return head + (step.a % 2 ? QStringLiteral("  (another window activated)")
                                  : QStringLiteral("  (another window activated, then this one)"));
    case skOutsideRewrite:
        return head + QStringLiteral("  (the watched record file rewritten, the watch's interval passed)");
    default:
        return head;
    }
}

QStringList EveryStepTaken()
{
    QStringList names;
    for (const TKindRow &kind : kKinds)
        names << QLatin1String(kind.name);
    for (const TCommandRow &row : Commands())
        names << QStringLiteral("command ") + QLatin1String(row.name);
    return names;
}

TJourneyResult RunJourney(const TJourneySteps &steps, bool strict, bool survey)
{
    TJourney journey(strict, survey);
    return journey.Run(steps);
}

TJourneySteps ShrinkJourney(TJourneySteps steps, const TJourneyResult &failure, bool strict)
{
    if (!failure.Failed() || failure.breaches.isEmpty())
        return steps;
    const QString kind = failure.breaches.first().kind;
    auto failsAlike = [&](const TJourneyResult &result) {
        for (const TBreach &breach : result.breaches)
            if (breach.kind == kind)
                return true;
        return false;
    };
    steps.resize(std::min(steps.size(), std::size_t(failure.failedStep) + 1));
    // Runs of steps are taken out, long ones first, then single steps, as long as the journey
    // still fails alike.
    for (std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);; chunk /= 2) {
        for (bool shorter = true; shorter;) {
            shorter = false;
            for (std::size_t end = steps.size(); end > 0 && steps.size() > 1;) {
                const std::size_t begin = end > chunk ? end - chunk : 0;
                TJourneySteps candidate = steps;
                candidate.erase(candidate.begin() + std::ptrdiff_t(begin), candidate.begin() + std::ptrdiff_t(end));
                const TJourneyResult result = RunJourney(candidate, strict);
                if (result.Failed() && failsAlike(result)) {
                    candidate.resize(std::min(candidate.size(), std::size_t(result.failedStep) + 1));
                    steps = std::move(candidate);
                    shorter = true;
                }
                end = std::min(begin, steps.size());
            }
        }
        if (chunk <= 1)
            break;
    }
    return steps;
}

QString ShrinkAndReport(std::uint64_t seed, const TJourneySteps &steps, const TJourneyResult &failure, bool strict)
{
    const TJourneySteps shortest = ShrinkJourney(steps, failure, strict);
    const TJourneyResult again = RunJourney(shortest, strict);
    const TJourneyResult &result = again.Failed() ? again : failure;
    QStringList lines;
    lines << QStringLiteral("journey seed %1 failed at step %2 of its shortest sequence:")
                 .arg(seed)
                 .arg(result.failedStep + 1);
    lines << BreachText(result.breaches);
    lines << QStringLiteral("shortest sequence that still fails (%1 steps):").arg(shortest.size());
    for (const QString &line : result.log)
        lines << QStringLiteral("  ") + line;
    lines << QStringLiteral("regression row: \"%1\"").arg(JourneyText(shortest));
    return lines.join(u'\n');
}

} // namespace brxtest
