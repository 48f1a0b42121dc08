#pragma once
// One journey on a fresh main window over fresh program globals: the world the user finds
// (JourneyWorld.h), the steps played as real input, the dialog runner answering, and after
// every step the invariants and the slots' reports sorted into breaches. Journey.h runs it.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "designer/base/DialogRunner.h"
#include "designer/base/SlotGuard.h"
#include "designer/main/DesktopOpener.h"
#include "tests/designer/journey/Journey.h"
#include "tests/designer/journey/JourneyRunner.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"

class QAction;
class TFmData;
class TFmMainDesign;
class TLabelDesign;
class TLabelItem;
class TLabelPrint;
struct TCommandRow;

namespace brxtest {

struct TKeyRow;

// The desktop's viewer for the manual: the journey opens nothing.
struct TNoDesktop : TDesktopOpener {
    bool OpenUrl(const QUrl &, QObject *, TFailed) override { return true; }
};

// Split by subject: JourneyPlayer.cpp (the world, a step and its checks),
// JourneyPlayerSteps.cpp (what each kind of step does).
class TJourneyPlayer {
public:
    TJourneyPlayer(bool strict, bool survey);
    ~TJourneyPlayer();

    TJourneyResult Run(const TJourneySteps &steps);

private:
    // Logs the step and puts its breaches where they belong; true when one is not known open
    // (or the run is strict): the run stops there.
    bool Sort(TBreaches breaches, const QString &step, TJourneyResult &result, const QString &line);

    // What the slots reported in the step: an error where nothing could be refused, and the
    // same error over and over (a paint that raises each time it is shown).
    TBreaches ReportBreaches(bool mayReport) const;

    struct TPlayed {
        TPlayed(unsigned l = slLook, bool a = false, QString t = {}) : licence(l), acted(a), taken(std::move(t)) {}
        unsigned licence;
        bool acted;
        QString taken; // a command's name, for the run's `taken`
    };

    TBreaches Step(const TJourneyStep &step, TTakenCounts &taken);

    static void Settle();

    TLabelPrint &Doc() const;
    TLabelDesign &Surface() const;
    double PixelsPerMm() const;

    // The surface pixel of a document point in millimetres; SurfacePoint scrolls it into view
    // first.
    QPoint PixelOf(double xMm, double yMm) const;
    QPoint SurfacePoint(double xMm, double yMm) const;

    TLabelItem *PickItem(std::uint32_t a) const;

    QPoint ItemCentre(const TLabelItem &item) const;

    TPlayed Play(const TJourneyStep &step);

    // ---- the pointer on the surface ------------------------------------------------------------

    void Click(QPoint at);

    // Qt's order for a double click: press, release, double click, release. (QTest's own
    // double click leaves the pairing to the platform, which offscreen does not make.)
    void DoubleClick(QPoint at);

    void Drag(QPoint from, QPoint to);

    // A drag by whole millimetres.
    void DragBy(QPoint from, QPoint mm);

    // A click at `at`, a key on the surface (it may move, delete or bring back what lies
    // under the pointer), then a click where the pointer rests, with no move between: the
    // press must act on what lies under it now, not on what the last move found there.
    // Returns the key's licence.
    unsigned PressHere(QPoint at, const TKeyRow &key);

    // A drag by whole millimetres cut short, by Esc or by another window taking the focus,
    // its button released over that other window: the surface never hears the release. For
    // the focus, the user then comes back.
    void DragCut(QPoint from, QPoint mm, bool byEsc);

    bool CtrlClick(std::uint32_t a);

    // A corner of the label: the rubber band from an empty spot to it takes the items between.
    QPoint LabelCorner(std::uint32_t b) const;

    QPoint EmptySpot(std::uint32_t a) const;

    // A press on a sizing handle of item `a` (selected alone first), moved 0 to 3 mm outward,
    // released.
    bool Handle(std::uint32_t a, std::uint32_t b);

    // Another program's window takes the focus; for an even `a` the user comes back.
    void Activate(std::uint32_t a);

    // Wheel notches down, up and sideways, the middle button (the wheel then zooms), or a
    // zoom from the status bar's list.
    bool View(std::uint32_t a, std::uint32_t b);

    // ---- the panel -------------------------------------------------------------------------------

    bool PanelEdit(std::uint32_t a, std::uint32_t b);

    // A box, a list or a button of the frame in front (not its entries).
    bool PanelControl(std::uint32_t a, std::uint32_t b);

    // ---- commands --------------------------------------------------------------------------------

    // Clicks the action's toolbar button where it has one, as a user reaches it; the menu's
    // entry else.
    void Trigger(QAction *action);

    // The command, after the selection it needs: all items for one that arranges several, an
    // item for one that acts on the current item.
    TPlayed Command(const TCommandRow &row, std::uint32_t a);

    // ---- the record table window -------------------------------------------------------------

    // The record table window, opened from its toolbar button when it is not open.
    TFmData *DataWindow();

    // A row clicked, Ctrl+clicked, or the empty grid below the rows clicked.
    bool GridRow(std::uint32_t a, std::uint32_t b);

    bool GridKey(std::uint32_t a);

    // A box, a button or a command of the record table window's menus.
    bool DataControl(std::uint32_t a);

    // Another program rewrites the watched record file and the watch's interval passes; with
    // no file watched yet, the record file is imported first (that is the step then).
    TPlayed OutsideRewrite();

    static bool TableShows(const QString &value);

    // ---- the label's properties and editors ----------------------------------------------------

    // The lock of the label properties toggled, from a double click on the empty label or from
    // the paper frame's button.
    bool Lock(std::uint32_t a);

    // An editor of something the label holds opened and closed with OK, nothing changed: the
    // content editor of a text or barcode, the label properties, a parameter's and a serial
    // number's editor from their lists.
    bool EditUnchanged(std::uint32_t a);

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

} // namespace brxtest
