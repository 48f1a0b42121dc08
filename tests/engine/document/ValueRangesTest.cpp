// The one table of what a label file may hold: a refusal is worded the same for a file and
// for the document as it stands, the program's own fitting stops at the table's ends, and a
// document goes back to a saved form whole.
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/document/PageValues.h"
#include "engine/document/SavedFormRestore.h"
#include "engine/items/LabelText.h"
#include "platform/AppError.h"
#include "tests/engine/document/FileDoc.h"
#include "tests/engine/document/TestItem.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

TEST(ValueRanges, TheDocumentIsRefusedInTheWordsOfTheLoader)
{
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    TLabelPrint doc;
    TLabelItem *text = doc.AddItem(std::make_unique<TLabelText>(&doc));
    text->SetName(QStringLiteral("Text1"));
    text->Offset(Mm(20000) - text->Left(), TFixed());
    const QString expected =
        QStringLiteral("Left of Text1 has the value 20000, which cannot be used (valid range -10000 to 10000)");
    EXPECT_FALSE(DocumentValuesInRange(doc));
    try {
        CheckDocumentValues(doc);
        ADD_FAILURE() << "the document was taken";
    } catch (const EValueOutOfRange &e) {
        EXPECT_EQ(e.Message(), expected);
    }
    TLabelPrint other;
    EXPECT_EQ(LoadRefusal(other, doc.SaveToString()), expected);
    // Nor is it saved over a file that opens today, by whoever saves it.
    const QString path = brxtest::FreshDir(QStringLiteral("ranges")) + QStringLiteral("/kept.xml");
    other.SaveToFile(path);
    const QByteArray kept = brxtest::ReadAll(path);
    EXPECT_THROW(doc.SaveToFile(path), EValueOutOfRange);
    EXPECT_EQ(brxtest::ReadAll(path), kept);

    doc.FColumnCount = 1001;
    text->Offset(-text->Left(), TFixed());
    EXPECT_THROW(CheckDocumentValues(doc), EValueOutOfRange);
}

TEST(ValueRanges, ATextsFitStopsWhereALabelFileEnds)
{
    // A font 3 m high makes a text about 11.5 m long: the box stops at the largest width a
    // file holds, and the fit says what it wanted. Growing back from its right edge, an
    // upside-down text 5.7 m long stops at the leftmost edge a file holds.
    struct {
        const char *id;
        int charFace;
        double fontHeight;
        double left, right;   // the box before the fit
        const char *cutValue; // the value the fit would have taken past its range
        double fitLeft, fitWidth;
    } cases[] = {
        {"grows to the right", 0, 3000, 10, 30, "Width", 10, 10000},
        {"grows to the left from near the left end", 2, 1500, -5020, -5000, "Left", -10000, 5000},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        auto *text = static_cast<TLabelText *>(doc.AddItem(std::make_unique<TLabelText>(&doc)));
        text->SetCharFace(c.charFace);
        text->SetAutoHeight(false);
        text->SetLeft(Mm(c.left));
        text->SetRight(Mm(c.right));
        text->SetFontHeight(Mm(c.fontHeight));
        text->ChangeSizeByFontSize();
        ASSERT_TRUE(text->LastFitCut()) << c.id;
        EXPECT_STREQ(text->LastFitCut()->Name, c.cutValue) << c.id;
        EXPECT_EQ(text->Left(), Mm(c.fitLeft)) << c.id;
        EXPECT_EQ(text->Width(), Mm(c.fitWidth)) << c.id;
        EXPECT_TRUE(DocumentValuesInRange(doc)) << c.id;

        text->SetFontHeight(Mm(5));
        text->ChangeSizeByFontSize();
        EXPECT_FALSE(text->LastFitCut()) << c.id;
        EXPECT_LT(text->Width(), Mm(100)) << c.id;
    }
}

// A text turned upside down, its left edge at the right end of the range: its fit keeps the
// right edge and would move the left one past that end. It stops there: a redo or a save
// never meets a value the file refuses.
TEST(ValueRanges, ATextShrinkingBackStopsWhereALabelFileEnds)
{
    TLabelPrint doc;
    auto *text = static_cast<TLabelText *>(doc.AddItem(std::make_unique<TLabelText>(&doc)));
    text->SetCharFace(2);
    text->SetAutoHeight(false);
    text->SetLeft(Mm(10000));
    text->SetRight(Mm(10050));
    text->ChangeSizeByFontSize();
    ASSERT_TRUE(text->LastFitCut());
    EXPECT_STREQ(text->LastFitCut()->Name, "Left");
    EXPECT_EQ(text->Left(), Mm(10000));
    EXPECT_EQ(text->Right(), Mm(10050));
    EXPECT_TRUE(DocumentValuesInRange(doc));
}

TEST(ValueRanges, TheLabelFollowsItsItemsOnlyAsFarAsAFileHolds)
{
    struct {
        const char *id;
        double itemRight;
        int columns;
        double width, paperWidth; // afterwards
    } cases[] = {
        {"follows", 30, 1, 35, 35},
        {"a label past the range is not taken", 9999, 1, 50, 50},
        {"nor a paper past it", 20, 1000, 50, 50},
        {"nor a label narrower than the least", -4.95, 1, 50, 50},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        doc.FAutoWidth = true;
        doc.FColumnCount = c.columns;
        TLabelItem *item = doc.AddItem(std::make_unique<TTestItem>(&doc));
        item->SetLeft(Mm(c.itemRight - 10));
        item->SetRight(Mm(c.itemRight));
        QImage canvas(10, 10, QImage::Format_RGB32);
        QPainter painter(&canvas);
        doc.DrawSelf(painter, 1.0, 0, 0);
        EXPECT_EQ(doc.FWidth, Mm(c.width)) << c.id;
        EXPECT_EQ(doc.FPaperWidth, Mm(c.paperWidth)) << c.id;
        EXPECT_TRUE(DocumentValuesInRange(doc)) << c.id;
    }
}

TEST(ValueRanges, ADocumentGoesBackToItsSavedFormWhole)
{
    TLabelPrint doc;
    TLabelItem *kept = doc.AddItem(std::make_unique<TTestItem>(&doc));
    TLabelItem *deleted = doc.AddItem(std::make_unique<TTestItem>(&doc));
    // A gap in the order numbers, as a deletion leaves one: it stays.
    kept->SetOrder(2);
    deleted->SetOrder(5);
    doc.AddSN(std::make_unique<TLabelSN>(QStringLiteral("SN1")));
    const TSavedForm before = SavedForm(doc);

    kept->Offset(Mm(20000), Mm(0));
    doc.DelItem(deleted);
    TLabelItem *added = doc.AddItem(std::make_unique<TTestItem>(&doc));
    doc.FWidth = Mm(80);
    doc.FSNs.front()->SNLen = 1000;
    doc.CurPrintItem = added;

    RestoreSavedForm(doc, before);
    EXPECT_TRUE(SavedForm(doc) == before);
    // The same objects: whatever pointed at an item still does.
    EXPECT_GE(doc.IndexOf(kept), 0);
    EXPECT_GE(doc.IndexOf(deleted), 0);
    EXPECT_LT(doc.IndexOf(added), 0);
    EXPECT_EQ(doc.CurPrintItem, nullptr);
}

TEST(ValueRanges, ADragStopsWhereALabelFileEnds)
{
    // The item starts 10 mm wide at -9990 mm (its right edge at -9980 mm).
    using TDrag = std::function<void(TLabelPrint &, TLabelItem &)>;
    const struct {
        const char *id;
        TDrag drag;
        double left, right;
        bool stopped;
    } cases[] = {
        {"moved within the range", [](TLabelPrint &d, TLabelItem &) { d.DoingMoving(Mm(-5), Mm(0)); }, -9995, -9985,
         false},
        {"moved past its end keeps its size", [](TLabelPrint &d, TLabelItem &) { d.DoingMoving(Mm(-15), Mm(0)); },
         -10000, -9990, true},
        {"its left edge sized past the end",
         [](TLabelPrint &, TLabelItem &item) {
             item.StartSizing(TFixed(), TFixed());
             item.SetLeft(Mm(-10004));
         },
         -10000, -9980, true},
        {"its right edge sized wider than a file holds",
         [](TLabelPrint &, TLabelItem &item) {
             item.StartSizing(TFixed(), TFixed());
             item.SetRight(Mm(12000));
         },
         -9990, 10, true},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        TLabelItem *item = doc.AddItem(std::make_unique<TTestItem>(&doc));
        item->SetLeft(Mm(-9990));
        item->SetRight(Mm(-9980));
        doc.StartMoving(TFixed(), TFixed());
        c.drag(doc, *item);
        EXPECT_EQ(StopDraggedItemsAtRanges(doc), c.stopped) << c.id;
        EXPECT_EQ(item->Left(), Mm(c.left)) << c.id;
        EXPECT_EQ(item->Right(), Mm(c.right)) << c.id;
        EXPECT_TRUE(DocumentValuesInRange(doc)) << c.id;
    }
}
