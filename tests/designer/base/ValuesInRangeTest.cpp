// The commit path refuses what a label file cannot hold, whoever made the change (a command,
// a dialog, a frame): the change is taken back whole, nothing is announced or recorded, and
// the loader's message travels on; a document that already holds such a value is not held
// hostage by it.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "designer/base/DesignEvents.h"
#include "designer/base/DocumentCommit.h"
#include "engine/document/LabelPrint.h"
#include "engine/document/PageValues.h"
#include "engine/items/LabelRect.h"
#include "engine/items/LabelText.h"

namespace {

// Turns millimetres given as a double into TFixed through FromDouble.
TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

} // namespace

TEST(ValuesInRange, TheCommitTakesBackAChangeAFileCannotHold)
{
    using TChange = std::function<void(TLabelPrint &, TLabelItem &)>;
    // With the rectangle's left edge at 10 mm, a 9990 mm offset puts it at 10000 mm and must be
    // taken, while 9990.0001 mm, a ten-thousandth further, must be refused.
    const struct {
        const char *id;
        TChange change;
        bool refused;
    } cases[] = {
        {"items nudged to the range's end", [](TLabelPrint &d, TLabelItem &) { d.Offset(Mm(9990), Mm(0)); }, false},
        {"items nudged past it", [](TLabelPrint &d, TLabelItem &) { d.Offset(Mm(9990.0001), Mm(0)); }, true},
        {"a copy pasted past it",
         [](TLabelPrint &d, TLabelItem &item) {
             // Brings the item's left edge to 9998 mm first; the copy CopyItem then makes from it
             // is expected to be refused.
             item.Offset(Mm(9998) - item.Left(), Mm(0));
             d.CopyItem(&item);
         },
         true},
        {"a paper setup with too many labels", [](TLabelPrint &d, TLabelItem &) { d.FRowCount = 1001; }, true},
        {"the item's own edit, then a refused page",
         [](TLabelPrint &d, TLabelItem &item) {
             // The width edit alone would be taken; the zero DPI in the same change refuses all of
             // it, and the snapshot comparison below checks the width was undone too.
             item.SetWidth(Mm(40));
             d.FDPI = 0;
         },
         true},
        {"a parameter's value pasted with a NUL",
         [](TLabelPrint &d, TLabelItem &) {
             d.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Lot"), QStringLiteral("A1-7") + QChar(0) + "01"));
         },
         true},
        {"a text added with a NUL at its end",
         [](TLabelPrint &d, TLabelItem &) {
             d.AddItem(std::make_unique<TLabelText>(&d))->SetText(QStringLiteral("B2") + QChar(0));
         },
         true},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        TDesignEvents events;
        // Every case starts from one rectangle at 10 mm, a saved undo state and a cleared modified
        // flag, so the checks below compare against a known baseline.
        TLabelItem *item = doc.AddItem(std::make_unique<TLabelRect>(&doc));
        item->Offset(Mm(10) - item->Left(), Mm(0));
        doc.SaveCurState();
        doc.IsModified = false;
        // The snapshot and undo step count are taken after SaveCurState, so a refused change must
        // add no step and alter nothing saved.
        const TSavedForm before = SavedForm(doc);
        const auto steps = doc.listContent.size();
        QSignalSpy items(&events, &TDesignEvents::ItemsChanged);
        QSignalSpy modified(&events, &TDesignEvents::ModifiedChanged);
        bool refused = false;
        try {
            // A refused change must surface as EValueOutOfRange; any other exception escapes and
            // fails the test.
            CommitChange(doc, &events, [&](TLabelPrint &d) { c.change(d, *item); });
        } catch (const EValueOutOfRange &) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused) << c.id;
        EXPECT_TRUE(DocumentValuesInRange(doc)) << c.id;
        // Accepted changes are only checked for being in range; a refused one must also keep the
        // item first and alone, add no undo step, leave the document unmodified and emit neither
        // signal.
        if (!c.refused)
            continue;
        EXPECT_TRUE(SavedForm(doc) == before) << c.id;
        EXPECT_EQ(doc.IndexOf(item), 0) << c.id;
        EXPECT_EQ(doc.FItems.size(), 1u) << c.id;
        EXPECT_EQ(doc.listContent.size(), steps) << c.id;
        EXPECT_FALSE(doc.IsModified) << c.id;
        EXPECT_EQ(items.size(), 0) << c.id;
        EXPECT_EQ(modified.size(), 0) << c.id;
    }
}

TEST(ValuesInRange, ADocumentAlreadyOutOfRangeCanStillBeMended)
{
    TLabelPrint doc;
    TLabelItem *far = doc.AddItem(std::make_unique<TLabelRect>(&doc));
    far->Offset(Mm(20000), Mm(0));
    TLabelItem *other = doc.AddItem(std::make_unique<TLabelRect>(&doc));
    // The far item at 20000 mm must not block an unrelated edit; no events object is passed.
    CommitChange(doc, nullptr, [&](TLabelPrint &) { other->SetWidth(Mm(12)); });
    EXPECT_EQ(other->Width(), Mm(12));
    CommitChange(doc, nullptr, [&](TLabelPrint &) { far->Offset(Mm(-20000), Mm(0)); });
    EXPECT_TRUE(DocumentValuesInRange(doc));
}

TEST(ValuesInRange, ANulIsRefusedNamingWhereEvenInADocumentOutOfRange)
{
    // Whatever else the document holds, no step and no file could keep the value whole.
    for (const bool outOfRange : {false, true}) {
        // Run both on an in-range document and on one with the item at 20000 mm; the NUL must be
        // refused either way.
        TLabelPrint doc;
        TLabelItem *far = doc.AddItem(std::make_unique<TLabelRect>(&doc));
        far->SetName(QStringLiteral("Box"));
        if (outOfRange)
            far->Offset(Mm(20000), Mm(0));
        doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Lot"), QStringLiteral("A1-7")));
        doc.SaveCurState();
        const TSavedForm before = SavedForm(doc);
        try {
            CommitChange(doc, nullptr, [](TLabelPrint &d) {
                d.SetParaValue(QStringLiteral("Lot"), QStringLiteral("A1-7") + QChar(0) + QStringLiteral("01"));
            });
            ADD_FAILURE() << outOfRange << ": the value was taken";
        } catch (const EValueOutOfRange &e) {
            // The message names the parameter, the field and the character's code point.
            EXPECT_EQ(e.Message(), QStringLiteral("Lot 的 Value 含有字符 U+0000，标签文件无法保存该字符"))
                << outOfRange;
        }
        // After the refusal the saved form and the parameter's value are exactly as before.
        EXPECT_TRUE(SavedForm(doc) == before) << outOfRange;
        EXPECT_EQ(doc.GetParaValue(QStringLiteral("Lot")), QStringLiteral("A1-7")) << outOfRange;
    }
}
