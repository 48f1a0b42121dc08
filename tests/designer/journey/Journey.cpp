/*
 * Plays a journey on a fresh TJourneyPlayer and, when a run fails, shrinks it by deleting runs of
 * steps while a rerun still meets a breach of the same kind as the first one, then writes the
 * report and the regression row. Every rerun while shrinking goes through RunJourney without
 * survey, so it stops at its first breach that is not known open, or at any breach when strict.
 */
#include "tests/designer/journey/Journey.h"

#include "tests/designer/journey/JourneyPlayer.h"

namespace brxtest {

TJourneyResult RunJourney(const TJourneySteps &steps, bool strict, bool survey)
{
    TJourneyPlayer journey(strict, survey);
    return journey.Run(steps);
}

TJourneySteps ShrinkJourney(TJourneySteps steps, const TJourneyResult &failure, bool strict)
{
    // With no failure, or no breach kind to match, there is nothing to shrink against, so the
    // steps come back as given.
    if (!failure.Failed() || failure.breaches.isEmpty())
        return steps;
    const QString kind = failure.breaches.first().kind;
    auto failsAlike = [&](const TJourneyResult &result) {
        for (const TBreach &breach : result.breaches)
            if (breach.kind == kind)
                return true;
        return false;
    };
    // Steps after the failing one cannot matter: with failedStep 4 of 10 steps, 5 are kept.
    steps.resize(std::min(steps.size(), std::size_t(failure.failedStep) + 1));
    // Runs of steps are taken out, long ones first, then single steps, as long as the journey
    // still fails alike.
    for (std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);; chunk /= 2) {
        // Passes at one chunk size repeat until a whole pass deletes nothing.
        for (bool shorter = true; shorter;) {
            shorter = false;
            // Walks back from the end, so deleting a run never shifts the runs still to be tried;
            // at least one step is always left.
            for (std::size_t end = steps.size(); end > 0 && steps.size() > 1;) {
                // With 6 steps and chunk 3, the pass tries deleting [3,6) and then [0,3).
                const std::size_t begin = end > chunk ? end - chunk : 0;
                TJourneySteps candidate = steps;
                candidate.erase(candidate.begin() + std::ptrdiff_t(begin), candidate.begin() + std::ptrdiff_t(end));
                const TJourneyResult result = RunJourney(candidate, strict);
                if (result.Failed() && failsAlike(result)) {
                    // The candidate is cut after its own failing step as well.
                    candidate.resize(std::min(candidate.size(), std::size_t(result.failedStep) + 1));
                    steps = std::move(candidate);
                    shorter = true;
                }
                // After a deletion `steps` is shorter, so `begin` is clamped to its new size.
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
    // Should the shortest sequence pass when it is run again, the report falls back to the
    // original failure's step, breaches and log.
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
