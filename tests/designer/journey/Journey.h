#pragma once
// The user-journey driver: seeded random sequences of real input on the real main window,
// offscreen. Its steps are every kind of thing a user does: the pointer moves onto a thing
// before it presses (items, empty spots, sizing handles, a rubber band, Ctrl+clicks); keys go
// to the surface and the grid; panel entries are clicked into, typed over (values at and
// beyond each range's ends) and left with Enter or Tab, and the frames' boxes, lists and
// buttons are used; every command of the main window's command table is clicked on its
// toolbar button or chosen from its menu; the window is left for another program's and
// activated again; the label is locked and unlocked in its properties; editors are opened
// and closed with OK without a change; the view is scrolled and zoomed; the record table
// window's rows, boxes and commands are used, and its watched file changes underneath it.
// Every dialog is answered as tests/designer/journey/JourneyRunner.h says. After each step
// the invariants of tests/support/DesignInvariants.h hold, and a slot reports an error only
// where a user's input can be refused, and never the same one over and over.
//
// A journey is a list of steps {kind, a, b}; `a` and `b` are read relative to the state met
// (the a-th item of those there, ...), so any sub-list is a journey too and a failing one
// shrinks by deleting steps. Its text form ("click-item 1 0; command ActionPrint 7") is what
// a regression row holds; commands and keys go by name, so rows keep their meaning as the
// tables grow. A step marked "saved" ("saved drag-item 2 5") begins with the document
// saved, so it starts from a document that is not modified: a step that changes the label
// and fails to mark it shows only from there.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "tests/support/DesignInvariants.h"

namespace brxtest {

struct TJourneyStep {
    int kind = 0;
    std::uint32_t a = 0, b = 0;
    bool saved = false; // the document is saved (quietly) before the step
};
using TJourneySteps = std::vector<TJourneyStep>;

// The seeds the suite runs (1 to kFixedSeeds); their journeys share the command table out
// between them, so that together they take every command.
inline constexpr int kFixedSeeds = 8;

// A seed's journey. The first step of each kind and the first of each command in it are
// marked saved, so that the seeds together take every kind of step and every command from a
// document that is not modified.
TJourneySteps RandomJourney(std::uint64_t seed, int steps);
// "kind a b; kind a b"; unknown kinds are dropped.
QString JourneyText(const TJourneySteps &steps);
TJourneySteps ParseJourney(const QString &text);
// One step as a user would tell it ("click on item 2 (TLabelText)" needs the state, so this
// names the kind and what `a` picks from the tables: "command ActionPrint, answers 7").
QString StepDescription(const TJourneyStep &step);
// Every kind of step and every command ("command ActionPrint"), as a run's `taken` names
// them.
QStringList EveryStepTaken();

// How often a kind of step or a command was taken (found something to act on), and how
// often the document was not modified when it began.
struct TTaken {
    int times = 0;
    int fromClean = 0;
};
using TTakenCounts = QMap<QString, TTaken>;
void AddTaken(TTakenCounts &into, const TTakenCounts &counts);
// One line a kind or command of EveryStepTaken(): "drag-item: 12 taken, 3 from clean"; those
// never taken, or never from clean, are named at the end.
QString TakenReport(const TTakenCounts &counts);

// How a run ended: the first step with a breach not known open (-1: none), its breaches,
// and every breach of a known open kind met on the way.
struct TJourneyResult {
    int failedStep = -1;
    TBreaches breaches;
    TBreaches knownOpen;
    QStringList knownFaults; // the faults those show, each once
    // Each step played, with how its dialogs were answered.
    QStringList log;
    // The kinds of step and the commands that were taken (that found something to act on).
    TTakenCounts taken;
    bool Failed() const { return failedStep >= 0; }
};

// Runs the steps on a fresh main window over fresh program globals. `strict`: breaches of
// known open kinds stop the run as others do. `survey`: no breach stops the run; each is
// logged under its step and kept in `knownOpen` (to see all a change of the code meets).
TJourneyResult RunJourney(const TJourneySteps &steps, bool strict, bool survey = false);

// The shortest sub-list of `steps` found by deleting steps that still fails with a breach of
// the same kind as `failure`'s first.
TJourneySteps ShrinkJourney(TJourneySteps steps, const TJourneyResult &failure, bool strict);

// Shrinks a failed run's steps and reports: the seed, the breaches and the shortest sequence
// that still fails, one step a line with how its dialogs were answered, and the regression row.
QString ShrinkAndReport(std::uint64_t seed, const TJourneySteps &steps, const TJourneyResult &failure, bool strict);

} // namespace brxtest
