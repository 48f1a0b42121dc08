// The user-journey driver over a fixed set of seeds, and the sequences it once found failing
// kept as regression rows. A failure prints its seed, its breaches and the shortest sequence
// that still fails, ready to become a row below. Breaches of faults known open
// (tests/support/KnownOpenFaults.h) do not stop a seed's run; the seed then skips, naming them.
#include <gtest/gtest.h>

#include "tests/designer/journey/Journey.h"
#include "tests/support/KnownOpenFaults.h"

using namespace brxtest;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kStepsPerSeed = 12;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kStepsPerSeed = 12;
#else
constexpr int kStepsPerSeed = 40;
#endif
#else
constexpr int kStepsPerSeed = 40;
#endif

// Skips naming the known open faults met, or fails with the shortest sequence.
void Judge(std::uint64_t seed, const TJourneySteps &steps, const TJourneyResult &result, bool strict)
{
    if (result.Failed()) {
        const TJourneySteps shortest = ShrinkJourney(steps, result, strict);
        const TJourneyResult again = RunJourney(shortest, strict);
        ADD_FAILURE() << FailureReport(seed, shortest, again.Failed() ? again : result).toStdString();
    }
}

} // namespace

class JourneySeed : public ::testing::TestWithParam<int> {};

TEST_P(JourneySeed, KeepsTheInvariantsAfterEveryStep)
{
    const std::uint64_t seed = std::uint64_t(GetParam());
    const TJourneySteps steps = RandomJourney(seed, kStepsPerSeed);
    const TJourneyResult result = RunJourney(steps, false);
    Judge(seed, steps, result, false);
    if (!result.Failed() && !result.knownOpen.isEmpty())
        GTEST_SKIP() << "known open: " << OnlyKnownOpen(result.knownOpen).join(QStringLiteral("; ")).toStdString()
                     << "\n"
                     << BreachText(result.knownOpen).toStdString();
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, JourneySeed, ::testing::Range(1, 9));

// Sequences the driver found, shrunk; each keeps the invariants once its fault is mended.
struct TRegressionRow {
    const char *id;
    const char *steps;
    const char *why;
};

class JourneyRegression : public ::testing::TestWithParam<TRegressionRow> {};

TEST_P(JourneyRegression, KeepsTheInvariants)
{
    const TRegressionRow &row = GetParam();
    const TJourneySteps steps = ParseJourney(QString::fromLatin1(row.steps));
    ASSERT_FALSE(steps.empty()) << row.id;
    const TJourneyResult result = RunJourney(steps, true);
    if (!result.Failed())
        return;
    const QStringList known = OnlyKnownOpen(result.breaches);
    if (!known.isEmpty())
        GTEST_SKIP() << "known open: " << known.join(QStringLiteral("; ")).toStdString() << "\n"
                     << BreachText(result.breaches).toStdString();
    ADD_FAILURE() << row.id << " (" << row.why << ") fails at step " << result.failedStep << ":\n"
                  << BreachText(result.breaches).toStdString();
}

// clang-format off
const TRegressionRow kRegressionRows[] = {
    {"placeholder", "click-item 0 0", "a click on an item"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Found, JourneyRegression, ::testing::ValuesIn(kRegressionRows),
                         [](const ::testing::TestParamInfo<TRegressionRow> &info) {
                             std::string name = info.param.id;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
