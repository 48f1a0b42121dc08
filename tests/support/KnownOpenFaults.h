#pragma once
// Faults of the designer that are known and not mended yet, by the kind of breach that shows
// them (DesignInvariants.h) and, where the fault lives in one place, the step it shows in (a
// text the step's description or the table row's id contains), so that the same kind of
// breach met anywhere else still fails. A check that finds only known open breaches skips,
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
    const char *fault;
};

// Empty while every fault the checks have met is mended; a row is {kind, step, fault}.
inline constexpr std::array<TKnownOpenFault, 0> kKnownOpenFaults{};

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
