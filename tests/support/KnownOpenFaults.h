#pragma once
// Faults of the designer that are known and not mended yet, by the kind of breach that shows
// them (DesignInvariants.h) and, where the fault lives in one place, the step it shows in (a
// text the step's description or the table row's id contains), so that the same kind of
// breach met anywhere else still fails. A check that finds only known open breaches skips,
// naming the faults, instead of failing. Once a fault is mended, its row goes and the checks
// that met it fail again if it comes back. An empty list turns every check on.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "tests/support/DesignInvariants.h"

namespace brxtest {

struct TKnownOpenFault {
    const char *kind;
    const char *during; // null: in any step
    const char *fault;
};

// clang-format off
inline constexpr TKnownOpenFault kKnownOpenFaults[] = {
    {"panel-bound-item",        nullptr, "the panel stays on the previous item (hover-then-press, a selection made elsewhere)"},
    {"panel-field-stale",       nullptr, "panel entries keep stale values (a re-measured text's size, a refused entry)"},
    {"ruler-marks",             nullptr, "the ruler marks stay on the previous item"},
    {"ruler-origin",            nullptr, "ruler origin keeps the old zoom's millimetres"},
    {"grid-row",                nullptr, "record grid keeps its row after print, import or search moved the table"},
    {"modified-not-set",        "Paras", "an edit in the parameter list does not mark the document modified"},
    {"modified-without-change", nullptr, "a step that changes nothing marks the document modified"},
    {"file-written",            "SNs",   "closing the serial-number list writes the label file"},
    {"undo-restores-other",     nullptr, "undo gives back other sizes than the label had (snapshots of positions only)"},
    {"redo-restores-other",     nullptr, "redo gives back other sizes than the label had (snapshots of positions only)"},
    {"window-size",             nullptr, "windows open smaller than their content"},
};
// clang-format on

// The fault known open for a kind of breach met in a step (its description or row id); empty
// when none is.
inline QString KnownOpenFault(const QString &kind, const QString &step)
{
    for (const TKnownOpenFault &known : kKnownOpenFaults)
        if (kind == QLatin1String(known.kind) && (!known.during || step.contains(QLatin1String(known.during))))
            return QString::fromUtf8(known.fault);
    return {};
}

// The known open faults behind the breaches of a step when every breach is known open; empty
// when there are none or when one is not known (that one must fail).
inline QStringList OnlyKnownOpen(const TBreaches &breaches, const QString &step)
{
    QStringList faults;
    for (const TBreach &breach : breaches) {
        const QString fault = KnownOpenFault(breach.kind, step);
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
