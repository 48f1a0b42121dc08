// The grid frame offscreen: extents spread over the parts, counts and lists through the
// item's setters, the +/- buttons, refused lists, the lock and the texts.
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/SlotGuard.h"
#include "designer/frames/GridFrameTexts.h"
#include "tests/designer/frames/FrameHarness.h"
#include "tests/support/LanguageSupport.h"

using brxtest::Mm;
using brxtest::TGridFrameHarness;
using brxtest::TTextFrameHarness;

namespace {

// A grid of one row of 5 mm and two columns of 10 and 30 mm, loaded into the frame.
struct TGrid : TGridFrameHarness {
    TGrid()
    {
        item->SetRowHeights(QStringLiteral("5"));
        // These columns add up to 40 mm, the total that the width entry spreads over in the tests
        // below.
        item->SetColumnWidths(QStringLiteral("10,30"));
        // The setters change the item after the harness has already loaded the frame, so the frame
        // is loaded again to show the 5 mm row, the 10 and 30 mm columns and their sums.
        frame.UpdateShow();
    }
};

} // namespace

TEST(GridFrame, AWidthIsSpreadOverTheColumnsAndShown)
{
    TGrid h;
    // 80 mm spread over columns that add up to 40 mm doubles each column: 10 becomes 20 and 30
    // becomes 60.
    TTextFrameHarness::Enter(h.frame.txtWidth, "80");
    EXPECT_EQ(h.item->ColumnWidths(), QStringLiteral("20,60"));
    EXPECT_EQ(h.frame.txtColumnWidths->text(), QStringLiteral("20,60"));
    EXPECT_EQ(h.item->Width(), Mm(80));
    // The single 5 mm row takes the whole new height, so the row list becomes 7.5.
    TTextFrameHarness::Enter(h.frame.txtHeight, "7.5");
    EXPECT_EQ(h.frame.txtRowHeights->text(), QStringLiteral("7.5"));
}

TEST(GridFrame, StepButtonsKeepAtLeastOneRow)
{
    TGrid h;
    // With only one row, the decrement does nothing and leaves the document unmodified.
    QTest::mouseClick(h.frame.btRowDec, Qt::LeftButton);
    EXPECT_EQ(h.item->RowCnt(), 1);
    EXPECT_FALSE(h.doc.IsModified);
    // The added row is 5 mm, so the height entry goes from 5 to 10.
    QTest::mouseClick(h.frame.btRowInc, Qt::LeftButton);
    EXPECT_EQ(h.item->RowCnt(), 2);
    EXPECT_EQ(h.frame.txtRowCnt->text(), QStringLiteral("2"));
    EXPECT_EQ(h.frame.txtRowHeights->text(), QStringLiteral("5,5"));
    EXPECT_EQ(h.frame.txtHeight->text(), QStringLiteral("10"));
    // The decrement drops the 30 mm column at the end and keeps the first one.
    QTest::mouseClick(h.frame.btColDec, Qt::LeftButton);
    EXPECT_EQ(h.item->ColumnWidths(), QStringLiteral("10"));
}

TEST(GridFrame, EntriesTable)
{
    struct {
        const char *id;
        std::function<QLineEdit *(TFrmGridProp &)> edit;
        QString typed;
        QString rows, columns; // as the item then stores them
        QString shown;         // the entry afterwards
    } cases[] = {
        {"row count", [](TFrmGridProp &f) -> QLineEdit * { return f.txtRowCnt; }, "3", "5,5,5", "10,30", "3"},
        {"a count of 0 is one", [](TFrmGridProp &f) -> QLineEdit * { return f.txtRowCnt; }, "0", "5", "10,30", "1"},
        {"a blank count is one", [](TFrmGridProp &f) -> QLineEdit * { return f.txtColumnCnt; }, "", "5", "10", "1"},
        {"a row list", [](TFrmGridProp &f) -> QLineEdit * { return f.txtRowHeights; }, "2, 3.5", "2,3.5", "10,30",
         "2,3.5"},
        {"a bad row list shows the old one", [](TFrmGridProp &f) -> QLineEdit * { return f.txtRowHeights; }, "2,x", "5",
         "10,30", "5"},
        {"a column list", [](TFrmGridProp &f) -> QLineEdit * { return f.txtColumnWidths; }, "5,5,5", "5", "5,5,5",
         "5,5,5"},
        {"a bad column list", [](TFrmGridProp &f) -> QLineEdit * { return f.txtColumnWidths; }, ",", "5", "10,30",
         "10,30"},
    };
    // Each case starts from a fresh 5 mm, 10 and 30 mm grid, so no case sees another's edits.
    for (const auto &c : cases) {
        TGrid h;
        QLineEdit *edit = c.edit(h.frame);
        TTextFrameHarness::Enter(edit, c.typed);
        EXPECT_EQ(h.item->RowHeights(), c.rows) << c.id;
        EXPECT_EQ(h.item->ColumnWidths(), c.columns) << c.id;
        // A refused list puts the stored list back in the entry, and a count of 0 or a blank count
        // shows 1.
        EXPECT_EQ(edit->text(), c.shown) << c.id;
    }
}

// Typed as a user types (the pointer onto the entry, a click, the keys, Enter) the entry keeps
// the focus; once Enter has applied it, it shows what the grid took, not what was typed.
TEST(GridFrame, AfterEnterAnEntryShowsWhatTheGridTook)
{
    // Unlike Enter, which sets the text directly, these cases use the mouse and keys on a shown,
    // active window.
    struct {
        const char *id;
        std::function<QLineEdit *(TFrmGridProp &)> edit;
        QString typed;
        QString shown;
    } cases[] = {
        {"a row count of 0 is one row", [](TFrmGridProp &f) -> QLineEdit * { return f.txtRowCnt; }, "0", "1"},
        {"a blank column count is one column", [](TFrmGridProp &f) -> QLineEdit * { return f.txtColumnCnt; }, "", "1"},
        {"a line width that is no number is the default",
         [](TFrmGridProp &f) -> QLineEdit * { return f.txtLineWidthInner; }, "-", "0.1"},
        {"a row list as the grid writes it", [](TFrmGridProp &f) -> QLineEdit * { return f.txtRowHeights; }, "2, 3.50",
         "2,3.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TGrid h;
        // The clicks and keys below need the frame shown as the active window; ShowActive waits
        // for that.
        h.ShowActive();
        QLineEdit *edit = c.edit(h.frame);
        const QPoint inside(edit->width() / 2, edit->height() / 2);
        QTest::mouseMove(edit, inside);
        QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
        ASSERT_TRUE(edit->hasFocus());
        // Selecting everything and deleting it empties the entry, so the typed keys replace the
        // old text instead of adding to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // Enter applies the value but keeps the focus here. The text is then rewritten from the
        // item, so "2, 3.50" comes back as "2,3.5".
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text().toStdString(), c.shown.toStdString());
    }
}

TEST(GridFrame, ACountTooLargeIsCappedOrRefused)
{
    // A grid has at most 1000 columns; columns that would reach past what a label file
    // holds are refused with its message, and the count stays.
    struct {
        const char *id;
        QString columns;
        int count;
        bool refused;
    } cases[] = {
        {"capped", "1,1", 1000, false},
        {"refused past ten metres", "10,30", 2, true},
    };
    for (const auto &c : cases) {
        TGrid h;
        // Both grids have two columns and differ only in their widths, so the different outcomes
        // come from the total length that the requested count would reach.
        h.item->SetColumnWidths(c.columns);
        h.frame.UpdateShow();
        QStringList said;
        // The sink collects the reported messages while this case runs, so a refusal is counted
        // here.
        const TScopedErrorSink sink([&said](const QString &message) { said << message; });
        // 999999999 is far above the cap of 1000 columns, so only the widths decide whether the
        // capped grid is kept or refused.
        TTextFrameHarness::Enter(h.frame.txtColumnCnt, "999999999");
        EXPECT_EQ(h.item->ColumnCnt(), c.count) << c.id;
        // Whether the count is capped or kept, the entry shows the item's count, never the typed
        // digits.
        EXPECT_EQ(h.frame.txtColumnCnt->text(), QString::number(h.item->ColumnCnt())) << c.id;
        EXPECT_EQ(said.size(), c.refused ? 1 : 0) << c.id;
    }
}

TEST(GridFrame, TabbingThroughAfterAColumnListKeepsTheList)
{
    TGrid h;
    // The list sets three 5 mm columns, so the count entry shows 3 and the width entry shows 15.
    TTextFrameHarness::Enter(h.frame.txtColumnWidths, "5,5,5");
    // The count and width shown follow the list, so re-applying them changes nothing.
    TTextFrameHarness::Enter(h.frame.txtColumnCnt, h.frame.txtColumnCnt->text());
    // Entering the width that is already shown spreads 15 mm over 15 mm, a factor of 1, so the
    // list stays as it is.
    TTextFrameHarness::Enter(h.frame.txtWidth, h.frame.txtWidth->text());
    EXPECT_EQ(h.item->ColumnWidths(), QStringLiteral("5,5,5"));
    EXPECT_EQ(h.item->Width(), Mm(15));
}

TEST(GridFrame, LineWidthsAreLenientWithATenthOfAMillimetre)
{
    TGrid h;
    // "-" is no number, so the border width falls back to 0.1 mm and is not refused.
    TTextFrameHarness::Enter(h.frame.txtLineWidthBorder, "-");
    TTextFrameHarness::Enter(h.frame.txtLineWidthInner, "0.35");
    EXPECT_EQ(h.item->LineWidthBorder(), Mm(0.1));
    EXPECT_EQ(h.item->LineWidthInner(), Mm(0.35));
}

TEST(GridFrame, EqualAndBorders)
{
    TGrid h;
    // Equal shares the 40 mm total between the two columns: 40 / 2 = 20 each.
    QTest::mouseClick(h.frame.btColumnEqual, Qt::LeftButton);
    EXPECT_EQ(h.item->ColumnWidths(), QStringLiteral("20,20"));
    EXPECT_EQ(h.frame.txtColumnWidths->text(), QStringLiteral("20,20"));
    const bool top = h.item->HasTopLine();
    // The click lands 6 pixels from the left edge, on the check box's indicator, so it toggles
    // whatever value the item held.
    QTest::mouseClick(h.frame.ckHasTop, Qt::LeftButton, {}, QPoint(6, h.frame.ckHasTop->height() / 2));
    EXPECT_EQ(h.item->HasTopLine(), !top);
}

TEST(GridFrame, LockLeavesOnlyTheStepButtons)
{
    TGrid h;
    // The document is locked and the frame loaded again, so every control takes the lock.
    h.doc.FIsLock = true;
    h.frame.UpdateShow();
    for (QWidget *control : std::initializer_list<QWidget *>{
             h.frame.txtLeft, h.frame.txtTop, h.frame.txtWidth, h.frame.txtHeight, h.frame.txtLineWidthBorder,
             h.frame.txtLineWidthInner, h.frame.txtRowCnt, h.frame.txtColumnCnt, h.frame.txtRowHeights,
             h.frame.txtColumnWidths, h.frame.ckHasTop, h.frame.ckHasBottom, h.frame.ckHasLeft, h.frame.ckHasRight,
             h.frame.btRowEqual, h.frame.btColumnEqual})
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    for (QWidget *control : {h.frame.btRowInc, h.frame.btRowDec, h.frame.btColInc, h.frame.btColDec})
        EXPECT_TRUE(control->isEnabled());
    // The step buttons still act under the lock: one click takes the grid from two columns to
    // three.
    QTest::mouseClick(h.frame.btColInc, Qt::LeftButton);
    EXPECT_EQ(h.item->ColumnCnt(), 3);
}

TEST(GridFrame, EveryKeyIsInEveryLanguageFile)
{
    // Checks each key used by the grid frame's texts against every language file.
    brxtest::ExpectEveryKeyInEveryLanguageFile(TGridFrameTexts::Keys());
}
