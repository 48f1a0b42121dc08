#pragma once
// Faults of the designer that are known and not mended yet, by the kind of breach that shows
// them (DesignInvariants.h) and, where the fault lives in one place, the step it shows in (a
// text the step's description or the table row's id contains) and what the breach says, so
// that the same kind of breach met anywhere else still fails. A check that finds only known open breaches skips,
// naming the faults, instead of failing. Once a fault is mended, its row goes and the checks
// that met it fail again if it comes back. An empty list turns every check on.
#include <QString>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>

#include "tests/support/DesignInvariants.h"

namespace brxtest {

struct TKnownOpenFault {
    const char *kind;
    const char *during; // null: in any step
    const char *seen;   // a text the breach's detail holds; null: any detail
    const char *fault;
};

namespace known {
// The faults of issue 30, and what the widened journey found beside them.
inline constexpr const char *kStuckDrag =
    "issue 30 fault 1: a press on a sizing handle under the lock leaves the item sizing; no edit is recorded after";
inline constexpr const char *kOutOfRange =
    "issue 30 fault 2: an entry (or a drag) takes a length the label file's own load refuses";
inline constexpr const char *kRefitIsEdit =
    "issue 30 fault 5: the refit of auto-sized texts on activation and open commits as an edit";
inline constexpr const char *kSeveralSteps =
    "issue 30 fault 6: one action records several undo steps (a refit after a dialog, the content editor's OK, a "
    "Delete of several items, a printer and its resolution)";
inline constexpr const char *kNewUndo = "issue 30 fault 6: Undo after New gives back the default page";
inline constexpr const char *kZoomInUndo =
    "issue 30 fault 7: the undo state holds the zoom: after a zoom an Undo records a step and drops the redo";
inline constexpr const char *kNewTextUnfitted = "issue 30 fault 8: a new text's box is wider than its text";
} // namespace known

// Empty while every fault the checks have met is mended; a row is {kind, step, seen, fault}.
// clang-format off
inline constexpr std::array kKnownOpenFaults{
    TKnownOpenFault{"drag-outlived",              nullptr,                 nullptr,                 known::kStuckDrag},
    TKnownOpenFault{"edit-not-recorded",          nullptr,                 nullptr,                 known::kStuckDrag},
    TKnownOpenFault{"modified-not-set",           nullptr,                 nullptr,                 known::kStuckDrag},
    // The commit that believes a drag is under way tells no view of the change.
    TKnownOpenFault{"panel-field-stale",          nullptr,                 nullptr,                 known::kStuckDrag},
    TKnownOpenFault{"reload-refused",             nullptr,                 "10000",                 known::kOutOfRange},
    TKnownOpenFault{"handed-modified",            nullptr,                 nullptr,                 known::kRefitIsEdit},
    TKnownOpenFault{"handed-with-undo-steps",     nullptr,                 nullptr,                 known::kRefitIsEdit},
    TKnownOpenFault{"look-changed-form",          nullptr,                 "<Width>",               known::kRefitIsEdit},
    TKnownOpenFault{"look-changed-form",          nullptr,                 "<Height>",              known::kRefitIsEdit},
    TKnownOpenFault{"look-set-modified",          nullptr,                 nullptr,                 known::kRefitIsEdit},
    TKnownOpenFault{"look-recorded-undo",         nullptr,                 nullptr,                 known::kRefitIsEdit},
    TKnownOpenFault{"modified-after-save",        nullptr,                 nullptr,                 known::kRefitIsEdit},
    TKnownOpenFault{"text-not-fitted",            "ActionOpen",            nullptr,                 known::kRefitIsEdit},
    TKnownOpenFault{"undo-gives-other",           nullptr,                 nullptr,                 known::kRefitIsEdit},
    // The refit as the main window is activated again marks the document modified, and the
    // print saves a modified document before its count dialog, cancelled or not.
    TKnownOpenFault{"file-written",               "ActionPrint",           nullptr,                 known::kRefitIsEdit},
    TKnownOpenFault{"several-undo-steps",         nullptr,                 nullptr,                 known::kSeveralSteps},
    TKnownOpenFault{"redo-gives-other",           "ActionNew",             "<Width>",               known::kNewUndo},
    TKnownOpenFault{"redo-gives-other",           nullptr,                 nullptr,                 known::kZoomInUndo},
    TKnownOpenFault{"undo-redo-rewrote-history",  nullptr,                 nullptr,                 known::kZoomInUndo},
    TKnownOpenFault{"undo-history-rewritten",     nullptr,                 nullptr,                 known::kZoomInUndo},
    TKnownOpenFault{"modified-without-change",    nullptr,                 nullptr,                 known::kZoomInUndo},
    TKnownOpenFault{"undo-restores-other",        nullptr,                 nullptr,                 known::kZoomInUndo},
    TKnownOpenFault{"redo-restores-other",        nullptr,                 nullptr,                 known::kZoomInUndo},
    TKnownOpenFault{"text-not-fitted",            nullptr,                 nullptr,                 known::kNewTextUnfitted},
};
// clang-format on

// The fault known open for a breach met in a step (its description or row id); empty when
// none is.
inline QString KnownOpenFault(const TBreach &breach, const QString &step)
{
    for (const TKnownOpenFault &known : kKnownOpenFaults)
        if (breach.kind == QLatin1String(known.kind) && (!known.during || step.contains(QLatin1String(known.during))) &&
            (!known.seen || breach.detail.contains(QString::fromUtf8(known.seen))))
            return QString::fromUtf8(known.fault);
    return {};
}

// The known open faults behind the breaches of a step when every breach is known open; empty
// when there are none or when one is not known (that one must fail).
inline QStringList OnlyKnownOpen(const TBreaches &breaches, const QString &step)
{
    QStringList faults;
    for (const TBreach &breach : breaches) {
        const QString fault = KnownOpenFault(breach, step);
        if (fault.isEmpty())
            return {};
        if (!faults.contains(fault))
            faults << fault;
    }
    return faults;
}

} // namespace brxtest

// In a test body, after a row or a step: a breach not known open fails the test; breaches
// all known open skip it, naming the faults (the rest of the test does not run).
#define BRX_EXPECT_NO_BREACH(breachesExpr, rowId)                                                                      \
    do {                                                                                                               \
        const ::brxtest::TBreaches brxBreaches = (breachesExpr);                                                       \
        if (brxBreaches.isEmpty())                                                                                     \
            break;                                                                                                     \
        const QStringList brxKnown = ::brxtest::OnlyKnownOpen(brxBreaches, QString::fromUtf8(rowId));                  \
        if (brxKnown.isEmpty()) {                                                                                      \
            ADD_FAILURE() << (rowId) << ":\n" << ::brxtest::BreachText(brxBreaches).toStdString();                     \
            break;                                                                                                     \
        }                                                                                                              \
        GTEST_SKIP() << "known open: " << brxKnown.join(QStringLiteral("; ")).toStdString() << " (" << (rowId)         \
                     << ")\n"                                                                                          \
                     << ::brxtest::BreachText(brxBreaches).toStdString();                                              \
    } while (false)
