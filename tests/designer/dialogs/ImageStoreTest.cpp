// The picture store: its three results, the picture each returns, and the choice kept from
// one use to the next.
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/dialogs/FmImageStore.h"
#include "engine/table/ClipArt.h"
#include "tests/support/LanguageSupport.h"

namespace {

// Clicks the picture's cell in the icon view, once or twice.
void ClickPicture(TFmImageStore &store, int row, bool twice)
{
    // Mouse events for a list view go to its viewport, so the click lands at the centre of the
    // item's rectangle in viewport coordinates; when twice is set, a double click follows the
    // single one.
    QListWidget *view = store.lstPicture;
    const QPoint at = view->visualItemRect(view->item(row)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

TEST(ImageStore, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TImageStoreTexts::Keys());
}

TEST(ImageStore, EachCommandEndsWithItsResultAndPicture)
{
    // first and third are pictures 0 and 2 of the list that SVGIconImageList(1) returns.
    const QString first = SVGIconImageList(1).at(0).SvgText;
    const QString third = SVGIconImageList(1).at(2).SvgText;
    // clang-format off
    const struct {
        const char *id;
        void (*act)(TFmImageStore &);
        int result;
        // Refers to first or third, locals that outlive the loop.
        const QString &picture;
    } cases[] = {
        {"OK at once gives the first office picture",
         [](TFmImageStore &s) { QTest::mouseClick(s.btnOK, Qt::LeftButton); }, TFmImageStore::mrOk, first},
        {"a double click ends with that picture",
         [](TFmImageStore &s) { ClickPicture(s, 2, true); }, TFmImageStore::mrOk, third},
        {"a picture file leaves the choice as it was",
         [](TFmImageStore &s) { QTest::mouseClick(s.btnSelectFile, Qt::LeftButton); }, TFmImageStore::mrYes, first},
        {"Cancel", [](TFmImageStore &s) { QTest::mouseClick(s.btnCancel, Qt::LeftButton); }, TFmImageStore::mrCancel, first},
        {"Esc cancels", [](TFmImageStore &s) { QTest::keyClick(&s, Qt::Key_Escape); }, TFmImageStore::mrCancel, first},
    };
    // clang-format on
    for (const auto &c : cases) {
        // Each case uses a fresh store and expects it to start on the first picture, so one case's
        // choice cannot carry into the next.
        TFmImageStore store;
        store.show();
        c.act(store);
        EXPECT_EQ(store.result(), c.result) << c.id;
        EXPECT_FALSE(store.isVisible()) << c.id;
        // The file button ends with mrYes but leaves sSvgText on the picture chosen before it, the
        // first one; Cancel and Esc leave it there too.
        EXPECT_EQ(store.sSvgText, c.picture) << c.id;
    }
}

TEST(ImageStore, ACategoryShowsItsPicturesAndStaysChosenForTheNextUse)
{
    TFmImageStore store;
    store.show();
    // Category rows count from 0 while SVGIconImageList takes a number counting from 1, so row 4
    // lists SVGIconImageList(5).
    EXPECT_EQ(store.lstCategory->count(), kClipArtListCount);
    EXPECT_EQ(store.lstCategory->item(4)->text(), QStringLiteral("05 禁止"));
    QTest::mouseClick(store.lstCategory->viewport(), Qt::LeftButton, {},
                      store.lstCategory->visualItemRect(store.lstCategory->item(4)).center());
    EXPECT_EQ(store.lstPicture->count(), SVGIconImageList(5).size());
    // Choosing a category makes its first picture the choice at once.
    EXPECT_EQ(store.sSvgText, SVGIconImageList(5).at(0).SvgText);
    ClickPicture(store, 1, false);
    QTest::mouseClick(store.btnOK, Qt::LeftButton);

    // Showing the same store again keeps the category and picture rows chosen before OK, and the
    // picture text with them.
    store.show();
    EXPECT_EQ(store.lstCategory->currentRow(), 4);
    EXPECT_EQ(store.lstPicture->currentRow(), 1);
    EXPECT_EQ(store.sSvgText, SVGIconImageList(5).at(1).SvgText);
    QTest::mouseClick(store.btnOK, Qt::LeftButton);
    EXPECT_EQ(store.result(), TFmImageStore::mrOk);
}

// The chosen picture is marked over its whole cell, with a frame in the highlight colour, and
// stays marked while the categories have the focus; the other cells are left plain.
TEST(ImageStore, TheChosenPictureIsMarkedOverItsWholeCell)
{
    TFmImageStore store;
    store.show();
    // The window must be exposed before the grab, or the viewport would not have been painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&store));
    ClickPicture(store, 2, false);
    // The focus moves to the categories, so the check covers the mark after the picture view has
    // lost the focus; the expected highlight is still read from the Active group.
    store.lstCategory->setFocus();
    QListWidget *view = store.lstPicture;
    const QImage shown = view->viewport()->grab().toImage();
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor base = view->palette().color(QPalette::Base);
    const auto at = [&shown](QPoint point) { return shown.pixelColor(point); };
    for (const int row : {2, 1, 3}) {
        const bool chosen = row == 2;
        const QRect cell = view->visualItemRect(view->item(row));
        // One pixel inside each of the four edges: the chosen cell's frame is drawn there, and the
        // plain cells show the base colour.
        const QPoint edges[] = {{cell.center().x(), cell.top() + 1},
                                {cell.center().x(), cell.bottom() - 1},
                                {cell.left() + 1, cell.center().y()},
                                {cell.right() - 1, cell.center().y()}};
        for (const QPoint &edge : edges) {
            if (chosen)
                EXPECT_EQ(at(edge), highlight) << "the frame of the chosen cell at " << edge.x() << ", " << edge.y();
            else
                EXPECT_EQ(at(edge), base) << "cell " << row << " at " << edge.x() << ", " << edge.y();
        }
        // Inside the frame, beside the picture: tinted for the chosen cell only.
        const QPoint beside = cell.topLeft() + QPoint(5, 5);
        // Five pixels in from the top-left corner lies inside the frame but off the picture; only
        // the chosen cell is tinted there.
        EXPECT_EQ(at(beside) != base, chosen) << "cell " << row;
    }
}
