// The code-page picker: its rows and their match with the code-page layer the encoders use,
// OK and Cancel, the row it starts on, and its texts.
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

#include "designer/dialogs/content/CodePageRows.h"
#include "designer/dialogs/content/CodePageSelectTexts.h"
#include "designer/dialogs/content/ContentPickers.h"
#include "designer/dialogs/content/FmCodePageSelect.h"
#include "platform/CodePage.h"
#include "tests/designer/dialogs/DialogAnswers.h"
#include "tests/designer/frames/FrameHarness.h"
#include "tests/support/LanguageSupport.h"

namespace {

// Searches column 0 for the page number and returns -1 when no row has it.
int RowOf(const QTableWidget &grid, const QString &codePage)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.item(row, 0)->text() == codePage)
            return row;
    return -1;
}

// Scrolls first, since a row out of view has no useful rectangle. The single click makes the row
// current, as the first press of a user's double click does.
void DoubleClickRow(QTableWidget &grid, int row)
{
    grid.scrollToItem(grid.item(row, 1));
    const QRect cell = grid.visualItemRect(grid.item(row, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// Spot rows check that the page number, short name and full name line up across the 131 rows.
TEST(CodePageSelect, RowsAreThePublishedPagesInOrder)
{
    TFmCodePageSelect form;
    ASSERT_EQ(form.grid->rowCount(), 131);
    ASSERT_EQ(form.grid->columnCount(), 3);
    const struct {
        int row;
        const char *codePage, *shortName, *fullName;
    } telling[] = {
        {0, "37", "IBM037", "IBM EBCDIC (US-Canada)"},        {1, "437", "IBM437", "OEM United States"},
        {24, "936", "gb2312", "Chinese Simplified (GB2312)"}, {39, "1200", "utf-16", "Unicode"},
        {42, "1251", "windows-1251", "Cyrillic (Windows)"},   {125, "54936", "GB18030", "Chinese Simplified (GB18030)"},
        {130, "57006", "x-iscii-as", "ISCII Assamese"},
    };
    for (const auto &t : telling) {
        EXPECT_EQ(form.grid->item(t.row, 0)->text(), QLatin1String(t.codePage)) << t.row;
        EXPECT_EQ(form.grid->item(t.row, 1)->text(), QLatin1String(t.shortName)) << t.row;
        EXPECT_EQ(form.grid->item(t.row, 2)->text(), QLatin1String(t.fullName)) << t.row;
    }
    // Each page once, in rising order, and no UTF-8.
    int previous = 0;
    for (const TCodePageRow &row : CodePageRows()) {
        EXPECT_GT(row.CodePage, previous);
        EXPECT_NE(row.CodePage, CP_UTF8_ID);
        previous = row.CodePage;
    }
    // The grid is for choosing, not editing.
    EXPECT_EQ(form.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(CodePageSelect, CommonPagesHaveAConverterInTheCodePageLayer)
{
    // The pages labels are made with: each must reach an iconv converter, or the encoders
    // would put '?' for every character outside ASCII.
    for (int page : {437, 850, 866, 932, 936, 949, 950, 1200, 1250, 1251, 1252, 1256, 20127, 28591, 28605, 54936})
        EXPECT_TRUE(CodePageSupported(page)) << page;
    // A page without a converter here (the ISCII pages, for one) must not break an encoding.
    for (const TCodePageRow &row : CodePageRows()) {
        // Starts true, so a false after the call can only come from the encoder reporting an
        // incomplete encoding.
        bool complete = true;
        CodePageEncode(row.CodePage, u"AB", &complete);
        // Only unsupported pages are checked; for those, encoding AB must report it was
        // incomplete.
        if (!CodePageSupported(row.CodePage)) {
            EXPECT_FALSE(complete) << row.CodePage;
        }
    }
}

// The dialog is opened twice because each opening must start on the last row again. With nothing
// chosen, OK therefore returns page 57006 both times.
TEST(CodePageSelect, OkWithoutChoosingGivesTheLastRowEachTime)
{
    for (int opening = 0; opening < 2; ++opening) {
        brxtest::TDialogAnswers answers;
        answers.Then([](QDialog &dialog) {
            auto &form = static_cast<TFmCodePageSelect &>(dialog);
            EXPECT_EQ(form.grid->currentRow(), form.grid->rowCount() - 1);
            QTest::mouseClick(form.btnOK, Qt::LeftButton);
        });
        const TPick choice = SelectCodePage();
        EXPECT_FALSE(choice.Cancelled);
        EXPECT_EQ(choice.Text, QStringLiteral("57006"));
    }
}

// The first opening double-clicks 936, which alone chooses it. The second makes 1252 current and
// then cancels, and the result is marked cancelled with empty text.
TEST(CodePageSelect, DoubleClickChoosesTheRowAndCancelChoosesNothing)
{
    brxtest::TDialogAnswers answers;
    answers.Then([](QDialog &dialog) {
        auto &form = static_cast<TFmCodePageSelect &>(dialog);
        form.show();
        // Several rows may be marked; only the current one counts.
        DoubleClickRow(*form.grid, RowOf(*form.grid, QStringLiteral("936")));
    });
    answers.Then([](QDialog &dialog) {
        auto &form = static_cast<TFmCodePageSelect &>(dialog);
        form.grid->setCurrentCell(RowOf(*form.grid, QStringLiteral("1252")), 0);
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    });
    const TPick picked = SelectCodePage();
    EXPECT_FALSE(picked.Cancelled);
    EXPECT_EQ(picked.Text, QStringLiteral("936"));
    const TPick cancelled = SelectCodePage();
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_TRUE(cancelled.Text.isEmpty());
    EXPECT_TRUE(answers.errors.isEmpty()) << answers.errors.join(u'\n').toStdString();
}

// The three answers are used in click order. The first bt1 click double-clicks 936, and the second
// bt1 click cancels, so 936 stays. The bt2 click presses OK untouched and gets the last row,
// 57006. A ran count of 3 shows each click opened exactly one picker.
TEST(CodePageSelect, TheFramesButtonsStoreWhatThePickerGives)
{
    brxtest::TBar2DFrameHarness h;
    // Turns the picker's result into the frame's form: nothing on cancel, otherwise the chosen
    // page's text.
    h.frame.SetCodePagePicker([]() -> std::optional<QString> {
        const TPick pick = SelectCodePage();
        if (pick.Cancelled)
            return std::nullopt;
        return pick.Text;
    });
    brxtest::TDialogAnswers answers;
    answers.Then([](QDialog &dialog) {
        auto &form = static_cast<TFmCodePageSelect &>(dialog);
        form.show();
        DoubleClickRow(*form.grid, RowOf(*form.grid, QStringLiteral("936")));
    });
    answers.Then(
        [](QDialog &dialog) { QTest::mouseClick(static_cast<TFmCodePageSelect &>(dialog).btnCancel, Qt::LeftButton); });
    answers.Then(
        [](QDialog &dialog) { QTest::mouseClick(static_cast<TFmCodePageSelect &>(dialog).btnOK, Qt::LeftButton); });
    QTest::mouseClick(h.frame.bt1, Qt::LeftButton);
    EXPECT_EQ(h.item->FPDFCodePage, 936);
    EXPECT_EQ(h.frame.txtPDFCodePage->text(), QStringLiteral("936"));
    QTest::mouseClick(h.frame.bt1, Qt::LeftButton);
    EXPECT_EQ(h.item->FPDFCodePage, 936);
    QTest::mouseClick(h.frame.bt2, Qt::LeftButton);
    EXPECT_EQ(h.item->FDMCodePage, 57006);
    EXPECT_EQ(answers.ran.size(), 3);
}

// The window title, the OK button and the first column header are checked under the English file,
// then every key against every language file.
TEST(CodePageSelect, TextsComeFromTheLanguage)
{
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    TFmCodePageSelect form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select a code page"));
    EXPECT_EQ(form.btnOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.grid->horizontalHeaderItem(0)->text(), QStringLiteral("Code page"));
    brxtest::ExpectEveryKeyInEveryLanguageFile(TCodePageSelectTexts::Keys());
}
