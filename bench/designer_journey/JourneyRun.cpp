// The user-journey driver's long run: seeds first..first+count-1, each a journey of the given
// number of steps on a fresh main window offscreen. A failing seed prints its breaches and
// the shortest sequence that still fails (a row for the regression table in
// tests/designer/journey). Breaches of faults known open are counted and the run goes on,
// unless --strict. --log prints every step of every seed and the breaches met; --survey logs
// every breach under its step and lets none stop the run (what a change of the code meets).
//
//   bench_designer_journey [seeds=50] [steps=200] [first=1] [--strict] [--log] [--survey]
//   bench_designer_journey --run "click-item 1 0; command ActionPrint 4"   (one sequence, each step's
//   breaches of known open kinds shown)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <map>

#include "tests/designer/journey/Journey.h"
#include "tests/designer/journey/JourneyApplication.h"
#include "tests/support/KnownOpenFaults.h"

namespace {

int RunOne(const QString &sequence, bool strict, bool survey)
{
    const brxtest::TJourneyResult result = brxtest::RunJourney(brxtest::ParseJourney(sequence), strict, survey);
    QString ending = QStringLiteral("kept the invariants");
    if (result.Failed())
        ending =
            QStringLiteral("failed at step %1:\n").arg(result.failedStep + 1) + brxtest::BreachText(result.breaches);
    else if (!result.knownFaults.isEmpty())
        ending = QStringLiteral("no breach but of faults known open: ") + result.knownFaults.join(QStringLiteral("; "));
    std::printf("%s\n%s\n", qPrintable(result.log.join(u'\n')), qPrintable(ending));
    return result.Failed() ? 1 : 0;
}

int RunSeeds(int seeds, int steps, int first, bool strict, bool log, bool survey)
{
    QElapsedTimer clock;
    clock.start();
    int failed = 0;
    std::map<QString, int> known;
    for (int seed = first; seed < first + seeds; ++seed) {
        const brxtest::TJourneySteps journey = brxtest::RandomJourney(std::uint64_t(seed), steps);
        const brxtest::TJourneyResult result = brxtest::RunJourney(journey, strict, survey);
        for (const brxtest::TBreach &breach : result.knownOpen)
            ++known[breach.kind];
        if (log || survey)
            std::printf("seed %d: \"%s\"\n%s\n\n", seed, qPrintable(brxtest::JourneyText(journey)),
                        qPrintable(result.log.join(u'\n')));
        if (!result.Failed())
            continue;
        ++failed;
        std::printf("%s\n\n", qPrintable(brxtest::ShrinkAndReport(std::uint64_t(seed), journey, result, strict)));
        std::fflush(stdout);
    }
    for (const auto &[kind, count] : known)
        std::printf("known open, met %d times: %s\n", count, qPrintable(kind));
    std::printf("%d seeds x %d steps: %d failed, %.1f s\n", seeds, steps, failed, clock.elapsed() / 1000.0);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    return brxtest::RunInJourneyApplication(argc, argv, [] {
        QStringList numbers = QCoreApplication::arguments().mid(1);
        const qsizetype runAt = numbers.indexOf(QStringLiteral("--run"));
        const QString sequence = runAt >= 0 ? numbers.value(runAt + 1) : QString();
        const bool strict = numbers.removeAll(QStringLiteral("--strict")) > 0;
        const bool log = numbers.removeAll(QStringLiteral("--log")) > 0;
        const bool survey = numbers.removeAll(QStringLiteral("--survey")) > 0;
        if (runAt >= 0)
            return RunOne(sequence, strict, survey);
        return RunSeeds(numbers.value(0, QStringLiteral("50")).toInt(), numbers.value(1, QStringLiteral("200")).toInt(),
                        numbers.value(2, QStringLiteral("1")).toInt(), strict, log, survey);
    });
}
