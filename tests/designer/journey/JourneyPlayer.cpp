#include "tests/designer/journey/JourneyPlayer.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <map>

#include "designer/main/FmMainDesign.h"
#include "designer/main/MainCommandTable.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/PauseTimer.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "tests/designer/journey/JourneyApplication.h"
#include "tests/designer/journey/JourneyInput.h"
#include "tests/designer/journey/JourneySteps.h"
#include "tests/support/KnownOpenFaults.h"

namespace brxtest {

namespace {

// The pause after a size change ends at once: the journey's next click is not thrown away.
struct TNoPause : TPauseTimer {
    void Start() override
    {
        if (Fired)
            Fired();
    }
    bool Active() const override { return false; }
};

} // namespace

TJourneyPlayer::TJourneyPlayer(bool strict, bool survey)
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

TJourneyPlayer::~TJourneyPlayer()
{
    FModalWatch.stop();
    TJourneyApplication::SetEscapeSink(nullptr);
    // Closing asks about unsaved work; the runner has no more answers to give but Esc.
    if (FWindow && FWindow->aLabelPrint())
        FWindow->aLabelPrint()->IsModified = false;
    FWindow.reset();
}

TJourneyResult TJourneyPlayer::Run(const TJourneySteps &steps)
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
        const QString line =
            QStringLiteral("%1. %2%3")
                .arg(i + 1)
                .arg(description)
                .arg(FRunner.answers.isEmpty() ? QString()
                                               : QStringLiteral(" -> ") + FRunner.answers.join(QStringLiteral("; ")));
        if (Sort(breaches, description, result, line)) {
            result.failedStep = int(i);
            return result;
        }
    }
    return result;
}

// Logs the step and puts its breaches where they belong; true when one is not known open
// (or the run is strict): the run stops there.
bool TJourneyPlayer::Sort(TBreaches breaches, const QString &step, TJourneyResult &result, const QString &line)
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
TBreaches TJourneyPlayer::ReportBreaches(bool mayReport) const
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

TBreaches TJourneyPlayer::Step(const TJourneyStep &step, TTakenCounts &taken)
{
    // The user has just saved (a file name is needed to save without a question).
    if (step.saved && FWindow->aLabelPrint() && !FWindow->FileName().isEmpty())
        FWindow->SaveDocumentMute();
    FRunner.BeginStep(step.b * 2654435761u + step.a);
    FReports.clear();
    FEscaped.clear();
    FStepBreaches.clear();
    FWatch->Begin();
    const bool clean = FWindow->aLabelPrint() && !Doc().IsModified;
    const TPlayed played = Play(step);
    Settle();
    // Exit closed the window: the user starts the program again on what it left.
    if (!FWindow->isVisible()) {
        FWindow->show();
        (void)QTest::qWaitForWindowExposed(FWindow.get());
        Settle();
    }
    if (played.acted)
        for (const QString &name : {KindName(step.kind), played.taken})
            if (!name.isEmpty()) {
                ++taken[name].times;
                taken[name].fromClean += clean ? 1 : 0;
            }
    unsigned licence = played.licence;
    // Every dialog closed with Cancel or Esc, nothing in it touched: only looked.
    if (FRunner.AllCancelled())
        licence &= slSaveIfModified;
    TBreaches breaches = FRunner.breaches + FStepBreaches + ReportBreaches(KindRow(step.kind).mayReport);
    if (!FRunner.openedLabel.isEmpty() && FWindow->FileName() != FRunner.openedLabel)
        breaches << TBreach{QStringLiteral("open-refused"),
                            QStringLiteral("%1 was chosen to open and is not open: %2")
                                .arg(QFileInfo(FRunner.openedLabel).fileName(), FReports.join(QStringLiteral(" / ")))};
    // The views as the step left them, before the watch's own Undo and Redo.
    breaches += ViewsInStep(*FWindow);
    breaches += WindowsFitTheirContent();
    breaches += FWatch->End(licence);
    return breaches;
}

void TJourneyPlayer::Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QTest::qWait(2);
    }
}

// The surface pixel of a document point in millimetres.
QPoint TJourneyPlayer::PixelOf(double xMm, double yMm) const
{
    const double p = PixelsPerMm();
    return QPoint(int((xMm + Doc().FLeft.ToDouble()) * p), int((yMm + Doc().FTop.ToDouble()) * p));
}

// The same, scrolled into view first.
QPoint TJourneyPlayer::SurfacePoint(double xMm, double yMm) const
{
    const QPoint at = PixelOf(xMm, yMm);
    FWindow->DesignArea()->ensureVisible(at.x(), at.y(), 20, 20);
    return at;
}

TLabelItem *TJourneyPlayer::PickItem(std::uint32_t a) const
{
    const auto &items = Doc().FItems;
    return items.empty() ? nullptr : items[std::size_t(a % items.size())].get();
}

QPoint TJourneyPlayer::ItemCentre(const TLabelItem &item) const
{
    return SurfacePoint(item.Left().ToDouble() + item.Width().ToDouble() / 2,
                        item.Top().ToDouble() + item.Height().ToDouble() / 2);
}

TJourneyPlayer::TPlayed TJourneyPlayer::Play(const TJourneyStep &step)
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
        // A batch of codes generated moves its first value on.
        return {slEdit | slProgress, DataControl(a)};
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
    case skPressHere:
        if (const TLabelItem *item = PickItem(a))
            return {PressHere(ItemCentre(*item), KeyOf(b)), true};
        return {};
    case skDragCut:
        if (const TLabelItem *item = PickItem(a)) {
            DragCut(ItemCentre(*item), QPoint(int(b % 7) - 3, int(b / 7 % 7) - 3), b / 49 % 2 == 0);
            return {slEdit, true};
        }
        return {};
    case skListEdit:
        FRunner.BeginStep(b, TJourneyRunner::TPlan::EditRow);
        Trigger(a % 2 ? FWindow->ActionSNs : FWindow->ActionParas);
        return {slEdit, true};
    default:
        return {};
    }
}

TLabelPrint &TJourneyPlayer::Doc() const
{
    return *FWindow->aLabelPrint();
}

TLabelDesign &TJourneyPlayer::Surface() const
{
    return *FWindow->aDesigner();
}

double TJourneyPlayer::PixelsPerMm() const
{
    return Doc().FDPI / 25.4 * Surface().Zoom();
}

} // namespace brxtest
