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

} // namespace

class JourneySeed : public ::testing::TestWithParam<int> {};

TEST_P(JourneySeed, KeepsTheInvariantsAfterEveryStep)
{
    const std::uint64_t seed = std::uint64_t(GetParam());
    const TJourneySteps steps = RandomJourney(seed, kStepsPerSeed);
    const TJourneyResult result = RunJourney(steps, false);
    if (result.Failed())
        ADD_FAILURE() << ShrinkAndReport(seed, steps, result, false).toStdString();
    else if (!result.knownOpen.isEmpty())
        GTEST_SKIP() << "known open: " << result.knownFaults.join(QStringLiteral("; ")).toStdString() << "\n"
                     << BreachText(result.knownOpen).toStdString();
}

// 8 seeds of 40 steps (12 under the address sanitizer): about a second a seed.
INSTANTIATE_TEST_SUITE_P(FixedSeeds, JourneySeed, ::testing::Range(1, 9));

// Sequences the driver found, shrunk; each keeps the invariants once its fault is mended.
struct TRegressionRow {
    const char *id;
    const char *steps;
    const char *why;
};

// The row's id in the test's output, not its bytes.
void PrintTo(const TRegressionRow &row, std::ostream *out)
{
    *out << row.id;
}

class JourneyRegression : public ::testing::TestWithParam<TRegressionRow> {};

TEST_P(JourneyRegression, KeepsTheInvariants)
{
    const TRegressionRow &row = GetParam();
    const TJourneySteps steps = ParseJourney(QString::fromLatin1(row.steps));
    ASSERT_FALSE(steps.empty()) << row.id;
    const TJourneyResult result = RunJourney(steps, true);
    if (!result.Failed())
        return;
    const QStringList known = OnlyKnownOpen(result.breaches, StepDescription(steps[std::size_t(result.failedStep)]));
    if (!known.isEmpty())
        GTEST_SKIP() << "known open: " << known.join(QStringLiteral("; ")).toStdString() << "\n"
                     << BreachText(result.breaches).toStdString();
    ADD_FAILURE() << row.id << " (" << row.why << ") fails at step " << result.failedStep << ":\n"
                  << BreachText(result.breaches).toStdString();
}

// The journey opens on the rectangle as current item; the command, key and answer numbers
// are read as Journey.cpp's tables say (StepDescription tells them).
// clang-format off
const TRegressionRow kRegressionRows[] = {
    {"hover_press_another_item",
     "click-item 0 0",
     "the pointer moves onto the text and presses: the panel and the rulers show the text, not the rectangle"},
    {"selection_made_by_adding",
     "command 360 776; click-item 788 948",
     "after adding a text, a press on the first text puts the panel on it"},
    {"record_window_opens_on_the_current_record",
     "command 23 0",
     "the record window opens with the table's current record as its row"},
    {"print_moving_on_moves_the_grid",
     "command 23 0; grid-row 2 0; command 19 3",
     "a print that moves on to the next record moves the grid's row with the table"},
    {"parameter_added_marks_modified",
     "command 21 36",
     "a parameter added in the list (Add, Enter, then Esc on the list) marks the document modified"},
    {"serial_list_closed_writes_nothing",
     "command 22 0",
     "Esc on the serial-number list writes no label file"},
    {"remeasured_text_shows_its_size",
     "command 672 494; panel-edit 820 848",
     "a text that re-measures itself after an entry shows its new width and height"},
    {"refused_entry_shows_the_value",
     "panel-edit 882 791",
     "an entry left empty with Tab shows the item's value again, not the refused text"},
    {"save_after_an_entry_clears_modified",
     "command 171 644; command 10 339; drag-item 897 213; panel-edit 48 276; key 417 192",
     "a save leaves the document unmodified although it wrote the document's own state back"},
    {"command_after_print_changes_nothing",
     "key 558 120; click-item 134 865; key 822 741; drag-item 475 641; command 403 237; command 153 273",
     "an alignment that moves nothing after a print does not mark the document modified"},
    {"entry_after_print_changes_nothing",
     "command 912 888; drag-item 906 210; command 427 0; panel-edit 899 294",
     "a refused entry after a print does not mark the document modified"},
    {"entry_left_shows_the_value_taken",
     "key 767 541; click-item 824 260; panel-edit 681 311",
     "an entry left empty with Tab, taken as 0, shows 0 once left"},
    {"undo_after_adding_a_line",
     "command 4 11; key 8 267",
     "undo after adding a line gives back the label as it was, the texts' measured sizes included"},
    {"paper_setup_by_double_click_fits",
     "double-click 0 0",
     "the paper setup opened by a double click on the empty label is as large as its content"},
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
