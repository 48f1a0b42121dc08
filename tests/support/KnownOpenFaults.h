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

// Empty while every fault the checks have met is mended; a row is {kind, step, seen, fault},
// the fault described in a string beside it.
// clang-format off
inline constexpr std::array<TKnownOpenFault, 0> kKnownOpenFaults{};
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
