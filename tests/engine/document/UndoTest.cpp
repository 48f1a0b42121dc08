#include <QImage>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelPic.h"
#include "engine/items/LabelText.h"
#include "tests/engine/document/TestItem.h"
#include "tests/support/TestSupport.h"

namespace {

TLabelItem *Add(TLabelPrint &doc)
{
    return doc.AddItem(std::make_unique<TTestItem>(&doc));
}

void MoveWithMouse(TLabelPrint &doc, TLabelItem *item, double dx, double dy)
{
    item->StartMoving(Mm(0), Mm(0));
    item->DoingMoving(Mm(dx), Mm(dy));
    doc.SaveCurState(); // what the end of a mouse move records
}

} // namespace

TEST(Undo, MoveThenUndoAndRedo)
{
    TLabelPrint doc;
    TLabelItem *item = Add(doc);
    MoveWithMouse(doc, item, 10, 5);
    EXPECT_EQ(item->Left(), Mm(20));
    doc.UnDo();
    EXPECT_EQ(item->Left(), Mm(10));
    EXPECT_EQ(item->Top(), Mm(10));
    doc.ReDo();
    EXPECT_EQ(item->Left(), Mm(20));
    EXPECT_EQ(item->Top(), Mm(15));
    EXPECT_EQ(doc.FItems.front().get(), item); // the same object throughout
}

TEST(Undo, DeletedItemComesBackInItsPlace)
{
    TLabelPrint doc;
    Add(doc);
    TLabelItem *middle = Add(doc);
    Add(doc);
    doc.DelItem(middle);
    EXPECT_EQ(doc.FItems.size(), 2u);
    doc.UnDo();
    ASSERT_EQ(doc.FItems.size(), 3u);
    EXPECT_EQ(doc.FItems[1].get(), middle);
    EXPECT_EQ(middle->Order(), 2);
    EXPECT_EQ(middle->Left(), Mm(15));
    EXPECT_TRUE(doc.ItemsRemoved.empty());
}

TEST(Undo, AddedItemGoesAndComesBack)
{
    TLabelPrint doc;
    TLabelItem *item = Add(doc);
    doc.UnDo();
    EXPECT_TRUE(doc.FItems.empty());
    ASSERT_EQ(doc.ItemsRemoved.size(), 1u);
    EXPECT_EQ(doc.ItemsRemoved.front().get(), item);
    doc.ReDo();
    ASSERT_EQ(doc.FItems.size(), 1u);
    EXPECT_EQ(doc.FItems.front().get(), item);
}

TEST(Undo, KeepsTheLastFiftySnapshots)
{
    TLabelPrint doc;
    TLabelItem *item = Add(doc);
    for (int i = 0; i < 60; ++i)
        MoveWithMouse(doc, item, 1, 0);
    EXPECT_EQ(doc.listContent.size(), kMaxUndoSnapshots);
    for (int i = 0; i < 49; ++i)
        doc.UnDo();
    EXPECT_EQ(doc.listPos, 0);
    EXPECT_EQ(item->Left(), Mm(10 + 60 - 49));
    EXPECT_FALSE(doc.CanUnDo());
    // One more stays on the first state: stepping off it let the next edit drop it, and Undo
    // could no longer give back what the label was before that edit.
    doc.UnDo();
    EXPECT_EQ(doc.listPos, 0);
    EXPECT_EQ(item->Left(), Mm(21));
    MoveWithMouse(doc, item, 1, 0);
    doc.UnDo();
    EXPECT_EQ(item->Left(), Mm(21));
}

TEST(Undo, NewEditDropsTheRedoTail)
{
    TLabelPrint doc;
    TLabelItem *item = Add(doc);
    MoveWithMouse(doc, item, 5, 0);
    doc.UnDo();
    EXPECT_TRUE(doc.CanReDo());
    MoveWithMouse(doc, item, 1, 0);
    EXPECT_FALSE(doc.CanReDo());
    doc.ReDo();
    EXPECT_EQ(item->Left(), Mm(11));
}

// A step holds the whole item and the page values: undo gives back what any edit changed,
// and leaves the selection alone.
TEST(Undo, GivesBackTheWholeItemAndThePage)
{
    TLabelPrint doc;
    TLabelItem *item = doc.AddItem(std::make_unique<TLabelText>(&doc));
    const QString text = item->Text();
    const TFixed width = doc.FWidth;
    item->SetText(QStringLiteral("changed"));
    doc.FWidth = Mm(99);
    doc.SaveCurState();
    doc.SelectNo();
    doc.UnDo();
    EXPECT_EQ(item->Text(), text);
    EXPECT_EQ(doc.FWidth, width);
    EXPECT_FALSE(item->Selected());
    doc.ReDo();
    EXPECT_EQ(item->Text(), QStringLiteral("changed"));
    EXPECT_EQ(doc.FWidth, Mm(99));
}

TEST(Undo, TheStateInForceIsNotRecordedTwice)
{
    TLabelPrint doc;
    Add(doc);
    const qsizetype steps = doc.listContent.size();
    doc.SaveCurState();
    EXPECT_EQ(doc.listContent.size(), steps);
}

TEST(Undo, CopiesAreRestoredAsThemselves)
{
    // A copy has a name of its own, so undo never confuses it with its source.
    TLabelPrint doc;
    TLabelItem *source = Add(doc);
    TLabelItem *copy = doc.CopyItem(source);
    MoveWithMouse(doc, copy, 10, 0);
    doc.UnDo();
    EXPECT_EQ(source->Left(), Mm(10));
    EXPECT_EQ(copy->Left(), Mm(15));
    doc.UnDo();
    ASSERT_EQ(doc.FItems.size(), 1u);
    EXPECT_EQ(doc.FItems.front().get(), source);
    EXPECT_EQ(source->Left(), Mm(10));
}

TEST(Undo, ForeignSnapshotsChangeNothing)
{
    TLabelPrint doc;
    TLabelItem *item = Add(doc);
    doc.LoadPosFromString(QStringLiteral(
        "<LablePrint><Items><TLabelRect><Name>Shape1</Name><Left>99</Left></TLabelRect></Items></LablePrint>"));
    doc.LoadPosFromString(QStringLiteral("not xml <"));
    EXPECT_EQ(item->Left(), Mm(10));
}

TEST(Undo, ClearedListStartsAfresh)
{
    // Cleared in the middle of a history with an undo step taken and an item deleted: the
    // position must go with the snapshots, or the next undo or snapshot indexes past them.
    TLabelPrint doc;
    TLabelItem *item = Add(doc);
    TLabelItem *gone = Add(doc);
    MoveWithMouse(doc, item, 5, 0);
    MoveWithMouse(doc, item, 5, 0);
    doc.DelItem(gone);
    doc.UnDo();
    doc.ReDo();
    ASSERT_GT(doc.listPos, 0);
    doc.ClearUnDoList();
    EXPECT_TRUE(doc.listContent.isEmpty());
    EXPECT_EQ(doc.listPos, -1);
    EXPECT_TRUE(doc.ItemsRemoved.empty());
    ASSERT_FALSE(doc.CanUnDo());
    ASSERT_FALSE(doc.CanReDo());
    doc.UnDo();
    doc.ReDo();
    EXPECT_EQ(item->Left(), Mm(20));

    MoveWithMouse(doc, item, 1, 0);
    EXPECT_EQ(doc.listContent.size(), 1);
    EXPECT_EQ(doc.listPos, 0);
    doc.UnDo(); // the one snapshot is the current layout
    EXPECT_EQ(item->Left(), Mm(21));
    EXPECT_EQ(doc.FItems.size(), 1u);
}

// The zoom is a view: changing it records nothing, and with a zoom other than the one the
// steps were taken at, each undo gives back one step and redo still has the rest.
TEST(Undo, ZoomIsNoStepAndLeavesTheHistoryWhole)
{
    TLabelPrint doc;
    TLabelItem *item = Add(doc);
    for (int i = 0; i < 3; ++i)
        MoveWithMouse(doc, item, 1, 0); // 10 -> 11 -> 12 -> 13
    const qsizetype steps = doc.listContent.size();
    doc.FzoomRate = 250;
    doc.SaveCurState();
    EXPECT_EQ(doc.listContent.size(), steps) << "a zoom alone is no step";
    for (const double left : {12, 11, 10}) {
        doc.UnDo();
        doc.SaveCurState(); // what the commit after an undo asks for: the state in force
        EXPECT_EQ(item->Left(), Mm(left));
        EXPECT_EQ(doc.FzoomRate, 250) << "undo leaves the zoom alone";
    }
    ASSERT_TRUE(doc.CanReDo());
    doc.ReDo();
    EXPECT_EQ(item->Left(), Mm(11));
}

// A text comes in fitted to its glyphs, whether added or pasted: the box its first step
// records is the one a re-measure would give.
TEST(Undo, TextsComeInFittedToTheirGlyphs)
{
    TLabelPrint doc;
    TLabelItem *added = doc.AddItem(std::make_unique<TLabelText>(&doc));
    TLabelItem *pasted = doc.CopyItem(added);
    for (TLabelItem *text : {added, pasted}) {
        const QRectF box = text->ItemRect();
        text->ChangeSizeByFontSize();
        EXPECT_EQ(text->ItemRect(), box) << text->Name().toStdString();
    }
    EXPECT_EQ(doc.FItems.size(), 2u);
}

// Undo stays light with a large picture on the label: every state shares the picture's one
// saved form, and undoing or redoing steps that did not touch the picture loads nothing
// again (its rendered bitmap stays).
TEST(Undo, APictureNoStepChangedIsHeldOnceAndNotLoadedAgain)
{
    QImage noise(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    const QString file = brxtest::FreshDir(QStringLiteral("undo-picture")) + QStringLiteral("/noise.png");
    ASSERT_TRUE(noise.save(file, "PNG"));
    TLabelPrint doc;
    auto *picture = static_cast<TLabelPic *>(doc.AddItem(std::make_unique<TLabelPic>(&doc)));
    ASSERT_TRUE(picture->LoadImageFromFile(file));
    picture->GenScreenBits();
    TLabelItem *text = Add(doc);
    doc.SaveCurState();
    const qsizetype first = doc.listContent.size() - 1;
    for (int i = 0; i < 10; ++i)
        MoveWithMouse(doc, text, 1, 0);
    ASSERT_EQ(doc.listContent.size(), first + 11);
    const QString &form = picture->ItemForm();
    for (qsizetype i = first; i < doc.listContent.size(); ++i) {
        const TSavedForm &state = doc.listContent.at(i);
        ASSERT_EQ(state.Names.front(), picture->Name());
        EXPECT_EQ(state.Items.front().constData(), form.constData()) << "state " << i << " holds its own copy";
    }
    for (int i = 0; i < 10; ++i)
        doc.UnDo();
    EXPECT_EQ(text->Left(), Mm(15));
    for (int i = 0; i < 10; ++i)
        doc.ReDo();
    EXPECT_EQ(text->Left(), Mm(25));
    EXPECT_FALSE(picture->bits.isNull()) << "the picture was loaded again";
    EXPECT_EQ(picture->ItemForm().constData(), form.constData());
}
