#pragma once
// The user-journey driver: seeded random sequences of real input on the real main window,
// offscreen. The pointer moves onto a thing before it presses; keys go to the surface and
// the grid; panel entries are clicked into, typed over and left with Enter or Tab; commands
// are clicked on their toolbar buttons (menus for those without one); every dialog is shown,
// checked against its content's size, sometimes has one of its buttons clicked, and is
// answered with Enter, its Cancel button or Esc. After each step the invariants of
// tests/support/DesignInvariants.h hold and no slot reported an exception.
//
// A journey is a list of steps {kind, a, b}; `a` and `b` are read relative to the state met
// (the a-th item of those there, ...), so any sub-list is a journey too and a failing one
// shrinks by deleting steps. Its text form ("click-item 1 0; command 3 7") is what a
// regression row holds.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "tests/support/DesignInvariants.h"

namespace brxtest {

struct TJourneyStep {
    int kind = 0;
    std::uint32_t a = 0, b = 0;
};
using TJourneySteps = std::vector<TJourneyStep>;

TJourneySteps RandomJourney(std::uint64_t seed, int steps);
// "kind a b; kind a b"; unknown kinds are dropped.
QString JourneyText(const TJourneySteps &steps);
TJourneySteps ParseJourney(const QString &text);
// One step as a user would tell it ("click on item 2 (TLabelText)" needs the state, so this
// names the kind and what `a` picks from the tables: "command Print, answers 7").
QString StepDescription(const TJourneyStep &step);

// How a run ended: the first step with a breach not known open (-1: none), its breaches,
// and every breach of a known open kind met on the way.
struct TJourneyResult {
    int failedStep = -1;
    TBreaches breaches;
    TBreaches knownOpen;
    QStringList knownFaults; // the faults those show, each once
    // Each step played, with how its dialogs were answered.
    QStringList log;
    bool Failed() const { return failedStep >= 0; }
};

// Runs the steps on a fresh main window over fresh program globals. `strict`: breaches of
// known open kinds stop the run as others do.
TJourneyResult RunJourney(const TJourneySteps &steps, bool strict);

// The shortest sub-list of `steps` found by deleting steps that still fails with a breach of
// the same kind as `failure`'s first.
TJourneySteps ShrinkJourney(TJourneySteps steps, const TJourneyResult &failure, bool strict);

// Shrinks a failed run's steps and reports: the seed, the breaches and the shortest sequence
// that still fails, one step a line with how its dialogs were answered, and the regression row.
QString ShrinkAndReport(std::uint64_t seed, const TJourneySteps &steps, const TJourneyResult &failure, bool strict);

} // namespace brxtest
