// The one commit path: what it records, marks and announces for each kind of change, and
// that a failed change still announces what it did before the exception travels on.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "designer/base/DesignEvents.h"
#include "designer/base/DocumentCommit.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelRect.h"
#include "platform/AppError.h"

namespace {

TLabelItem *AddRect(TLabelPrint &doc)
{
    return doc.AddItem(std::make_unique<TLabelRect>(&doc));
}

} // namespace

TEST(DocumentCommit, RecordsMarksAndAnnounces)
{
    struct {
        const char *id;
        unsigned flags;
        bool modified;
        int snapshotsAdded, items, selection, texts;
    } cases[] = {
        {"move by mouse: undo state", cfItems | cfSnapshot, true, 1, 1, 0, 0},
        {"keyboard nudge: no undo state", cfItems, true, 0, 1, 0, 0},
        {"selection only: not an edit", cfSelection, false, 0, 0, 1, 0},
        {"undo: items change, not an edit", cfItems | cfUnmodified | cfSelection, false, 0, 1, 1, 0},
        {"texts recomputed", cfTexts, false, 0, 0, 0, 1},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        AddRect(doc);
        doc.IsModified = false;
        const qsizetype before = doc.listContent.size();
        TDesignEvents events;
        QSignalSpy items(&events, &TDesignEvents::ItemsChanged), selection(&events, &TDesignEvents::SelectionChanged),
            texts(&events, &TDesignEvents::TextsChanged), modified(&events, &TDesignEvents::ModifiedChanged);
        bool ran = false;
        CommitChange(doc, &events, c.flags, [&ran](TLabelPrint &) { ran = true; });
        EXPECT_TRUE(ran) << c.id;
        EXPECT_EQ(doc.IsModified, c.modified) << c.id;
        EXPECT_EQ(doc.listContent.size() - before, c.snapshotsAdded) << c.id;
        EXPECT_EQ(items.size(), c.items) << c.id;
        EXPECT_EQ(selection.size(), c.selection) << c.id;
        EXPECT_EQ(texts.size(), c.texts) << c.id;
        EXPECT_EQ(modified.size(), c.modified ? 1 : 0) << c.id;
    }
}

TEST(DocumentCommit, AnEditThatChangedNothingIsShownButNotRecorded)
{
    struct {
        const char *id;
        bool changed;
        bool modified;
        int snapshotsAdded;
    } cases[] = {
        {"a value re-applied as it was", false, false, 0},
        {"a new value", true, true, 1},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        AddRect(doc);
        doc.IsModified = false;
        const qsizetype before = doc.listContent.size();
        TDesignEvents events;
        QSignalSpy items(&events, &TDesignEvents::ItemsChanged);
        CommitEdit(doc, &events, cfItems | cfSnapshot, [&c](TLabelPrint &) { return c.changed; });
        EXPECT_EQ(doc.IsModified, c.modified) << c.id;
        EXPECT_EQ(doc.listContent.size() - before, c.snapshotsAdded) << c.id;
        // The follow-ups of a re-applied value (a re-measured box) still reach the surface.
        EXPECT_EQ(items.size(), 1) << c.id;
    }
}

TEST(DocumentCommit, AFailedChangeIsShownAndRethrownWithoutUndoState)
{
    TLabelPrint doc;
    TLabelItem *item = AddRect(doc);
    const qsizetype before = doc.listContent.size();
    TDesignEvents events;
    QSignalSpy items(&events, &TDesignEvents::ItemsChanged);
    EXPECT_THROW(CommitChange(doc, &events, cfItems | cfSnapshot,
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
