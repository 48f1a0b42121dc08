// The user-journey driver over a fixed set of seeds, and the sequences it once found failing
// kept as regression rows. A failure prints its seed, its breaches and the shortest sequence
// that still fails, ready to become a row below. Breaches of faults known open
// (tests/support/KnownOpenFaults.h) do not stop a seed's run; the test then skips, naming them.
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

#include "tests/designer/journey/Journey.h"
#include "tests/support/KnownOpenFaults.h"

using namespace brxtest;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Under the address sanitizer every step costs several times as much: the seeds run shorter
// there, and whether they take every kind of step is for the full-length run to say.
constexpr int kStepsPerSeed = kSanitized ? 80 : 120;

} // namespace

// The fixed seeds, one journey each on a fresh window. Together they take every kind of step
// and every command of the command table, each at least once from a document that is not
// modified: a kind or command no seed reaches so is named, so the seeds or their length grow
// with the tables. With BRX_JOURNEY_NO_SHRINK set (a check that only needs to know whether
// the seeds fail, such as one planting faults), a failure is reported as met, unshrunk.
TEST(JourneyFixedSeeds, KeepTheInvariantsAndTakeEveryKindOfStep)
{
    const bool shrink = !qEnvironmentVariableIsSet("BRX_JOURNEY_NO_SHRINK");
    TTakenCounts taken;
    TBreaches knownOpen;
    QStringList knownFaults;
    for (int seed = 1; seed <= kFixedSeeds; ++seed) {
        const TJourneySteps steps = RandomJourney(std::uint64_t(seed), kStepsPerSeed);
        const TJourneyResult result = RunJourney(steps, false);
        AddTaken(taken, result.taken);
        knownOpen += result.knownOpen;
        for (const QString &fault : result.knownFaults)
            if (!knownFaults.contains(fault))
                knownFaults << fault;
        if (result.Failed())
            ADD_FAILURE() << (shrink ? ShrinkAndReport(std::uint64_t(seed), steps, result, false)
                                     : QStringLiteral("journey seed %1 failed at step %2:\n%3")
                                           .arg(seed)
                                           .arg(result.failedStep + 1)
                                           .arg(BreachText(result.breaches)))
                                 .toStdString();
    }
    QStringList missed, missedClean;
    for (const QString &name : EveryStepTaken()) {
        if (taken.value(name).times == 0)
            missed << name;
        else if (taken.value(name).fromClean == 0)
            missedClean << name;
    }
    std::cout << "taken over the fixed seeds:\n" << TakenReport(taken).toStdString() << "\n";
    if (!kSanitized) {
        EXPECT_TRUE(missed.isEmpty()) << "never taken over the fixed seeds: "
                                      << missed.join(QStringLiteral(", ")).toStdString();
        // A step that changes the label and leaves it unmarked shows only from a document that
        // was not modified.
        EXPECT_TRUE(missedClean.isEmpty()) << "never taken from a document that was not modified: "
                                           << missedClean.join(QStringLiteral(", ")).toStdString();
    }
    if (!HasFailure() && !knownOpen.isEmpty())
        GTEST_SKIP() << "known open: " << knownFaults.join(QStringLiteral("; ")).toStdString() << "\n"
                     << BreachText(knownOpen).toStdString();
}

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
    // Breaches of faults known open do not stop the row: a breach met after them still fails.
    const TJourneyResult result = RunJourney(steps, false);
    if (result.Failed())
        ADD_FAILURE() << row.id << " (" << row.why << ") fails at step " << result.failedStep + 1 << ":\n"
                      << BreachText(result.breaches).toStdString() << "\n"
                      << result.log.join(u'\n').toStdString();
    else if (!result.knownOpen.isEmpty())
        GTEST_SKIP() << "known open: " << result.knownFaults.join(QStringLiteral("; ")).toStdString() << "\n"
                     << BreachText(result.knownOpen).toStdString();
}

// The journey opens on the rectangle as current item; commands and keys go by name, the
// other numbers are read as the step tables say (StepDescription tells them), the answers to
// dialogs follow the step's numbers.
// clang-format off
const TRegressionRow kRegressionRows[] = {
    {"hover_press_another_item",
     "click-item 0 0",
     "the pointer moves onto the text and presses: the panel and the rulers show the text, not the rectangle"},
    {"selection_made_by_adding",
     "command ActionAddText 776; click-item 788 948",
     "after adding a text, a press on the first text puts the panel on it"},
    {"record_window_opens_on_the_current_record",
     "command ActionData 0",
     "the record window opens with the table's current record as its row"},
    {"print_moving_on_moves_the_grid",
     "command ActionData 0; grid-row 2 0; command ActionPrint 11",
     "a print that moves on to the next record moves the grid's row with the table"},
    {"parameter_added_marks_modified",
     "command ActionParas 55",
     "a parameter added in the list (Add, Enter, then Enter on the list) marks the document modified"},
    {"serial_list_closed_writes_nothing",
     "command ActionSNs 8",
     "Esc on the serial-number list writes no label file"},
    {"remeasured_text_shows_its_size",
     "command ActionAddText 494; panel-edit 820 0",
     "a text that re-measures itself after an entry shows its new width and height"},
    {"refused_entry_shows_the_value",
     "panel-edit 882 14",
     "an entry left empty with Tab shows the item's value again, not the refused text"},
    {"save_after_an_entry_clears_modified",
     "command ActionAddRect 644; command ActionBottom 339; drag-item 897 213; panel-edit 48 8; key Ctrl+S 192",
     "a save leaves the document unmodified although it wrote the document's own state back"},
    {"command_after_print_changes_nothing",
     "key Delete 120; click-item 134 865; key Ctrl+Down 741; drag-item 475 641; command ActionPrint 11; command ActionTop 273",
     "an alignment that moves nothing after a print does not mark the document modified"},
    {"entry_after_print_changes_nothing",
     "command ActionAddText 888; drag-item 906 210; command ActionPrint 11; panel-edit 899 12",
     "a refused entry after a print does not mark the document modified"},
    {"entry_left_shows_the_value_taken",
     "key Delete 541; click-item 824 260; panel-edit 681 14",
     "an entry left empty with Tab, taken as 0, shows 0 once left"},
    {"undo_after_adding_a_line",
     "command ActionAddLine 11; key Ctrl+Z 267",
     "undo after adding a line gives back the label as it was, the texts' measured sizes included"},
    {"paper_setup_by_double_click_fits",
     "double-click 0 0",
     "the paper setup opened by a double click on the empty label is as large as its content"},
    // A label locked, a sizing handle pressed and released, the label unlocked: the next
    // edit (the shape's Fill) is recorded, marks the document and can be undone.
    {"edit_after_a_handle_press_under_the_lock",
     "lock 1 0; handle 2 0; lock 1 0; click-item 2 0; panel-control 2 0",
     "a press on a handle under the lock starts no sizing that outlives it"},
    {"left_beyond_the_range",
     "click-item 2 0; panel-edit 0 30",
     "Left 20000 is refused: what the frame takes, the file's load takes"},
    {"grid_row_height_beyond_the_range",
     "command ActionAddGrid 0; click-item 3 0; panel-edit 8 30",
     "a grid row height of 20000 is refused: the grid's height would be one the load refuses"},
    {"sizing_past_the_range",
     "click-item 2 0; panel-edit 0 26; handle 2 12",
     "Left -10000 is taken; a sizing drag 3 mm further left stays within what the file's load takes"},
    {"pdf417_without_text_opens",
     "command ActionOpen 29",
     "a file whose PDF417 has no text opens, and its paint raises nothing"},
    {"parameter_editor_ok_unchanged",
     "edit-unchanged 2 0",
     "Parameters, Edit, OK without a change: a value of 600 characters stays whole"},
    {"file_from_another_machine",
     "command ActionOpen 17; activate 0 0",
     "a file whose text the fonts here measure otherwise opens unmodified, fitted, and activating the window "
     "changes nothing"},
    {"content_editor_ok_is_one_step",
     "double-click 1 0",
     "OK in the content editor records one undo step, the new text and its box together"},
    {"delete_of_three_items_is_one_step",
     "key Ctrl+A 0; key Delete 0",
     "Delete with three items selected records one undo step"},
    {"undo_after_new_keeps_the_page",
     "click-empty 0 0; panel-edit 2 21; command ActionNew 3",
     "Undo right after New gives back the page New carried over, not the default one"},
    {"undo_after_a_zoom",
     "click-item 2 0; key Right 0; key Right 0; key Ctrl+= 0; key Ctrl+Z 0; key Ctrl+Z 0",
     "after a zoom, each Undo takes back one nudge and keeps the redo"},
    {"drag_after_a_zoom_changes_nothing",
     "command ActionOpen 24; command ActionLarger 0; drag-item 0 24",
     "a drag that moves nothing after a zoom does not mark the document modified"},
    {"new_text_is_fitted",
     "command ActionAddText 0",
     "a new text's box is its text's size"},
    {"label_width_grows_the_surface",
     "click-empty 0 0; panel-edit 2 21",
     "a label width of 200 typed in the paper frame gives the surface the room to scroll over it"},
    {"click_below_the_rows_keeps_the_highlight",
     "grid-row 0 3",
     "a click below the grid's rows leaves the current record highlighted"},
    {"ctrl_clicks_keep_the_highlight",
     "grid-row 1 2; grid-row 1 2",
     "two Ctrl+clicks on a row leave the current record highlighted"},
    {"grid_row_count_shows_what_it_took",
     "command ActionAddGrid 0; click-item 3 0; panel-edit 6 17",
     "after Enter, a grid's row count typed as 0 shows the 1 the grid took"},
    {"automatic_import_unticked_imports_nothing",
     "data-control 7 0; outside-rewrite 0 0; data-control 7 0; outside-rewrite 0 0",
     "unticking Automatic import stops the watch: a rewritten file replaces no rows"},
    {"automatic_import_ticked_imports",
     "outside-rewrite 0 0; data-control 7 0; outside-rewrite 0 0",
     "ticking Automatic import watches the file last imported"},
    {"automatic_import_marks_the_document",
     "data-control 7 0; outside-rewrite 0 0; key Ctrl+S 0; outside-rewrite 0 0",
     "rows an automatic import brings into a saved label mark it modified, as any change of what its file holds"},
    {"newer_file_opens",
     "command ActionOpen 11",
     "an element this version skips cannot refuse the file"},
    {"text_blanks_survive_reopening",
     "double-click 1 77",
     "a text typed with blanks at its end goes in as the file keeps it: it saves and opens again the same"},
    {"database_server_blanks_survive_reopening",
     "command ActionDB 323",
     "a database server typed with blanks around it goes in as the file keeps it: it saves and opens again the same"},
    {"picture_from_the_store_survives_reopening",
     "command ActionAddPic 651",
     "a picture from the store goes in with its SVG text as the file keeps it: it saves and opens again the same"},
    {"print_cancelled_writes_nothing",
     "command ActionOpen 24; command ActionData 0; command ActionPrint 245",
     "with the record table window open, a print cancelled in its count dialog writes no label file"},
    {"record_setting_then_cancelled_print",
     "data-control 686 691; command ActionPrint 523",
     "a setting ticked in the record table window is an edit of its own; the print cancelled after it changes "
     "nothing"},
    {"record_setting_after_new_then_cancelled_print",
     "command ActionNew 982; data-control 258 957; command ActionPrint 600",
     "after New, a print position chosen in the record table window is an edit of its own; the print cancelled "
     "after it writes no file"},
    {"picture_border_fits",
     "command ActionSaveToPic 416",
     "the picture border dialog is as large as its content, its \"...\" button at the width the program fixed"},
    {"label_properties_fit_in_chinese",
     "command ActionChinese 628; double-click 278 634",
     "the label properties in Chinese are as large as their content from the moment they show, before the "
     "layouts' posted requests come round"},
    {"band_on_a_label_one_millimetre_tall",
     "drag-item 797 418; band-select 884 346; panel-edit 476 175; click-item 487 626; band-select 829 429",
     "the label made 1 mm tall from the frame, an item clicked below it, then a band from the empty label: the "
     "press decides by what lies under it, so the band moves nothing and records no step"},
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
