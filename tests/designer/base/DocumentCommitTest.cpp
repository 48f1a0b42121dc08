// The one commit path: what it records, marks and announces is found by comparing the
// document before and after the change; and a failed change still announces what it did
// before the exception travels on.
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "designer/base/DesignEvents.h"
#include "designer/base/DocumentCommit.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelRect.h"
#include "engine/items/LabelText.h"
#include "platform/AppError.h"

namespace {

TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

TLabelRect *AddRect(TLabelPrint &doc)
{
    return static_cast<TLabelRect *>(doc.AddItem(std::make_unique<TLabelRect>(&doc)));
}

struct TSpies {
    explicit TSpies(TDesignEvents &events)
        : items(&events, &TDesignEvents::ItemsChanged), selection(&events, &TDesignEvents::SelectionChanged),
          texts(&events, &TDesignEvents::TextsChanged), modified(&events, &TDesignEvents::ModifiedChanged)
    {
    }
    QSignalSpy items, selection, texts, modified;
};

} // namespace

TEST(DocumentCommit, DecidesFromWhatChanged)
{
    using TChange = std::function<void(TLabelPrint &, TLabelRect & first, TLabelRect & second)>;
    struct {
        const char *id;
        unsigned flags;
        TChange change;
        bool modified;
        int steps, items, selection, texts;
    } cases[] = {
        {"move by keys", 0, [](TLabelPrint &d, TLabelRect &, TLabelRect &) { d.Offset(Mm(1), Mm(0)); }, true, 1, 1, 0,
         0},
        {"select the other item", 0,
         [](TLabelPrint &d, TLabelRect &f, TLabelRect &) {
             d.SelectNo();
             f.SetSelected(true);
             d.CurPrintItem = &f;
         },
         false, 0, 0, 1, 0},
        {"line width from a frame", 0, [](TLabelPrint &, TLabelRect &, TLabelRect &s) { s.SetLineWidth(Mm(2)); }, true,
         1, 1, 0, 0},
        {"a value re-applied as it was", 0,
         [](TLabelPrint &, TLabelRect &, TLabelRect &s) { s.SetLineWidth(s.LineWidth()); }, false, 0, 0, 0, 0},
        {"page width", 0, [](TLabelPrint &d, TLabelRect &, TLabelRect &) { d.FWidth = Mm(80); }, true, 1, 1, 0, 0},
        {"zoom the file remembers: a view setting", 0,
         [](TLabelPrint &d, TLabelRect &, TLabelRect &) { d.FzoomRate = 250; }, false, 0, 0, 0, 0},
        {"undo of the second item's addition", 0,
         [](TLabelPrint &d, TLabelRect &, TLabelRect &) {
             d.UnDo();
             DropItemsNoLongerShown(d);
         },
         true, 0, 1, 1, 0},
        {"texts hint", cfTexts, [](TLabelPrint &, TLabelRect &, TLabelRect &) {}, false, 0, 0, 0, 1},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        TLabelRect &first = *AddRect(doc);
        TLabelRect &second = *AddRect(doc);
        doc.IsModified = false;
        const qsizetype before = doc.listContent.size();
        TDesignEvents events;
        TSpies spies(events);
        CommitChange(doc, &events, c.flags, [&](TLabelPrint &d) { c.change(d, first, second); });
        EXPECT_EQ(doc.IsModified, c.modified) << c.id;
        EXPECT_EQ(doc.listContent.size() - before, c.steps) << c.id;
        EXPECT_EQ(spies.items.size(), c.items) << c.id;
        EXPECT_EQ(spies.selection.size(), c.selection) << c.id;
        EXPECT_EQ(spies.texts.size(), c.texts) << c.id;
        EXPECT_EQ(spies.modified.size(), c.modified ? 1 : 0) << c.id;
    }
}

TEST(DocumentCommit, ANoOpNeverClearsTheModifiedFlag)
{
    TLabelPrint doc;
    AddRect(doc);
    doc.IsModified = true;
    TDesignEvents events;
    TSpies spies(events);
    CommitChange(doc, &events, [](TLabelPrint &) {});
    EXPECT_TRUE(doc.IsModified);
    EXPECT_EQ(spies.modified.size(), 0);
}

// A drag commits on every pointer move; its end alone decides: one undo step and the
// document marked when the drag changed it, and undo brings back the start.
TEST(DocumentCommit, ADragIsOneStep)
{
    const struct {
        const char *id;
        std::vector<int> moves; // pointer moves, mm to the right of the press
        int steps;
        const char *why;
    } cases[] = {
        {"moved", {1, 2, 3}, 1, "the end of the drag records it and marks the document"},
        {"moved and back", {1, 2, 0}, 0, "a drag back to where it began changed nothing"},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        TLabelItem *item = AddRect(doc);
        const TFixed left = item->Left();
        doc.IsModified = false;
        const qsizetype before = doc.listContent.size();
        TDesignEvents events;
        TSpies spies(events);
        const TFixed x = item->Left() + Mm(1), y = item->Top() + Mm(1);
        TDragCommit drag(doc, &events, [&](TLabelPrint &d) { d.StartMoving(x, y); });
        for (const int mm : c.moves)
            drag.Step([&](TLabelPrint &d) { d.DoingMoving(x + Mm(mm), y); });
        EXPECT_FALSE(doc.IsModified) << c.id << ": the drag's end decides";
        EXPECT_EQ(doc.listContent.size(), before) << c.id << ": nothing recorded while the drag goes on";
        drag.End([&](TLabelPrint &d) { d.StopMoving(x + Mm(c.moves.back()), y); });
        EXPECT_EQ(doc.listContent.size() - before, c.steps) << c.id << ": " << c.why;
        EXPECT_EQ(doc.IsModified, c.steps == 1) << c.id << ": " << c.why;
        EXPECT_EQ(spies.modified.size(), c.steps) << c.id;
        CommitChange(doc, &events, [](TLabelPrint &d) { d.UnDo(); });
        EXPECT_EQ(item->Left(), left) << c.id;
    }
}

// A press on a selected item that does not move it records nothing.
TEST(DocumentCommit, AClickWithoutMovingIsNoStep)
{
    TLabelPrint doc;
    TLabelItem *item = AddRect(doc);
    doc.IsModified = false;
    const qsizetype before = doc.listContent.size();
    const TFixed x = item->Left() + Mm(1), y = item->Top() + Mm(1);
    TDragCommit drag(doc, nullptr, [&](TLabelPrint &d) { d.StartMoving(x, y); });
    drag.End([&](TLabelPrint &d) { d.StopMoving(x, y); });
    EXPECT_EQ(doc.listContent.size(), before);
    EXPECT_FALSE(doc.IsModified);
}

// The end of a drag judges the whole drag against the document as the press found it: what
// its own last change did (a release where no pointer move was seen) marks the document and
// is recorded as much as what the moves did.
TEST(DocumentCommit, TheEndOfADragCountsItsOwnLastChange)
{
    const struct {
        const char *id;
        double byMoves; // mm the pointer moves take the item
        double byEnd;   // mm further the drag's last change takes it
    } cases[] = {
        {"moved only by the last change", 0, 2},
        {"moved by the moves and the last change", 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        TLabelItem *item = AddRect(doc);
        doc.StartHistory();
        const TFixed left = item->Left();
        TDesignEvents events;
        TSpies spies(events);
        const TFixed x = item->Left() + Mm(1), y = item->Top() + Mm(1);
        TDragCommit drag(doc, &events, [&](TLabelPrint &d) { d.StartMoving(x, y); });
        if (c.byMoves != 0)
            drag.Step([&](TLabelPrint &d) { d.DoingMoving(x + Mm(c.byMoves), y); });
        drag.End([&](TLabelPrint &d) {
            d.DoingMoving(x + Mm(c.byMoves + c.byEnd), y);
            d.StopMoving(x + Mm(c.byMoves + c.byEnd), y);
        });
        EXPECT_EQ(item->Left(), left + Mm(c.byMoves + c.byEnd));
        EXPECT_TRUE(doc.IsModified);
        EXPECT_EQ(spies.modified.size(), 1);
        EXPECT_EQ(doc.listContent.size(), 2) << "one step for the whole drag";
        CommitChange(doc, &events, [](TLabelPrint &d) { d.UnDo(); });
        EXPECT_EQ(item->Left(), left) << "Undo gives back the item where the press found it";
    }
}

TEST(DocumentCommit, AFailedChangeIsShownAndRethrownWithoutUndoState)
{
    TLabelPrint doc;
    TLabelItem *item = AddRect(doc);
    const qsizetype before = doc.listContent.size();
    TDesignEvents events;
    QSignalSpy items(&events, &TDesignEvents::ItemsChanged);
    EXPECT_THROW(CommitChange(doc, &events,
                              [item](TLabelPrint &) {
                                  item->Offset(TFixed::FromInt(1), TFixed());
                                  throw EAppError(QStringLiteral("half-way"));
                              }),
                 EAppError);
    EXPECT_EQ(items.size(), 1);
    EXPECT_EQ(doc.listContent.size(), before);
}

// After an undo has taken an item out of Items, nothing may still hold it as current or
// selected: the windows would show and edit an item that is not on the label.
TEST(DocumentCommit, UndoDropsCurrentAndSelectedItemsThatLeftTheList)
{
    TLabelPrint doc;
    AddRect(doc);
    TLabelItem *second = AddRect(doc);
    doc.SelectAll();
    doc.UnDo(); // takes the second item away again
    ASSERT_LT(doc.IndexOf(second), 0);
    doc.CurPrintItem = second; // what a window that remembered it would still hold
    EXPECT_TRUE(DropItemsNoLongerShown(doc));
    EXPECT_EQ(doc.CurPrintItem, nullptr);
    EXPECT_FALSE(second->Selected());
    doc.ReDo(); // it comes back without a selection nobody could see
    ASSERT_GE(doc.IndexOf(second), 0);
    EXPECT_FALSE(second->Selected());
    EXPECT_FALSE(DropItemsNoLongerShown(doc));
}

// A text bound to a parameter shows the value the parameter has when a commit ends, and an
// auto-sized text is fitted to it in that commit: the user's change takes the fit into its
// one step, the program's own (data that moved) fits without a step or a modified flag. A
// fit left for a later commit would change the label in a step that only looked.
TEST(DocumentCommit, TextsShowTheDataAndFitItInTheCommitThatChangedIt)
{
    struct {
        const char *id;
        bool adjustment;
        int steps;
        bool modified;
    } cases[] = {
        {"an edit of the parameter", false, 1, true},
        {"the program's own change of the data", true, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        TLabelPara *lot = doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Lot"), QStringLiteral("A")));
        auto *text = static_cast<TLabelText *>(doc.AddItem(std::make_unique<TLabelText>(&doc)));
        text->SetText(QStringLiteral("[#%Lot%#]"));
        text->UpdateTextValue();
        text->ChangeSizeByFontSize();
        doc.StartHistory();
        const double narrow = text->ItemRect().width();
        TDesignEvents events;
        const auto change = [lot](TLabelPrint &) { lot->Value = QStringLiteral("A much longer lot number"); };
        if (c.adjustment)
            CommitAdjustment(doc, &events, 0, change);
        else
            CommitChange(doc, &events, change);
        EXPECT_EQ(text->TextValue(), QStringLiteral("A much longer lot number"));
        EXPECT_GT(text->ItemRect().width(), narrow * 5);
        const QRectF fitted = text->ItemRect();
        text->ChangeSizeByFontSize();
        EXPECT_EQ(text->ItemRect(), fitted) << "the commit left the text to be fitted later";
        EXPECT_EQ(doc.listContent.size(), 1 + c.steps);
        EXPECT_EQ(doc.IsModified, c.modified);
    }
}
