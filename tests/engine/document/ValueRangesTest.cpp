// The one table of what a label file may hold: a refusal is worded the same for a file and
// for the document as it stands, the program's own fitting stops at the table's ends, and a
// document goes back to a saved form whole.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/document/PageValues.h"
#include "engine/document/SavedFormRestore.h"
#include "engine/items/LabelText.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "tests/engine/document/TestItem.h"
#include "tests/support/LanguageSupport.h"

namespace {

struct TDoc {
    TDoc()
    {
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
    }
    // The message a load of `file` raises; empty when it loads.
    QString LoadRefusal(const QString &file)
    {
        try {
            doc.LoadFromString(file);
        } catch (const EAppError &e) {
            return e.Message();
        }
        return QString();
    }
    TRecordTable table;
    TLabelPrint doc;
};

} // namespace

TEST(ValueRanges, TheDocumentIsRefusedInTheWordsOfTheLoader)
{
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    TDoc d;
    TLabelItem *text = d.doc.AddItem(std::make_unique<TLabelText>(&d.doc));
    text->SetName(QStringLiteral("Text1"));
    text->Offset(Mm(20000) - text->Left(), TFixed());
    const QString expected =
        QStringLiteral("Left of Text1 has the value 20000, which cannot be used (valid range -10000 to 10000)");
    EXPECT_FALSE(DocumentValuesInRange(d.doc));
    try {
        CheckDocumentValues(d.doc);
        ADD_FAILURE() << "the document was taken";
    } catch (const EValueOutOfRange &e) {
        EXPECT_EQ(e.Message(), expected);
    }
    TDoc e;
    EXPECT_EQ(e.LoadRefusal(d.doc.SaveToString()), expected);

    d.doc.FColumnCount = 1001;
    text->Offset(-text->Left(), TFixed());
    EXPECT_THROW(CheckDocumentValues(d.doc), EValueOutOfRange);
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
        TDoc d;
        auto *text = static_cast<TLabelText *>(d.doc.AddItem(std::make_unique<TLabelText>(&d.doc)));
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
        EXPECT_TRUE(DocumentValuesInRange(d.doc)) << c.id;

        text->SetFontHeight(Mm(5));
        text->ChangeSizeByFontSize();
        EXPECT_FALSE(text->LastFitCut()) << c.id;
        EXPECT_LT(text->Width(), Mm(100)) << c.id;
    }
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
    };
    for (const auto &c : cases) {
        TDoc d;
        d.doc.FAutoWidth = true;
        d.doc.FColumnCount = c.columns;
        TLabelItem *item = d.doc.AddItem(std::make_unique<TTestItem>(&d.doc));
        item->SetLeft(Mm(c.itemRight - 10));
        item->SetRight(Mm(c.itemRight));
        QImage canvas(10, 10, QImage::Format_RGB32);
        QPainter painter(&canvas);
        d.doc.DrawSelf(painter, 1.0, 0, 0);
        EXPECT_EQ(d.doc.FWidth, Mm(c.width)) << c.id;
        EXPECT_EQ(d.doc.FPaperWidth, Mm(c.paperWidth)) << c.id;
        EXPECT_TRUE(DocumentValuesInRange(d.doc)) << c.id;
    }
}

TEST(ValueRanges, ADocumentGoesBackToItsSavedFormWhole)
{
    TDoc d;
    TLabelItem *kept = d.doc.AddItem(std::make_unique<TTestItem>(&d.doc));
    TLabelItem *deleted = d.doc.AddItem(std::make_unique<TTestItem>(&d.doc));
    d.doc.AddSN(std::make_unique<TLabelSN>(QStringLiteral("SN1")));
    const TSavedForm before = SavedForm(d.doc);

    kept->Offset(Mm(20000), Mm(0));
    d.doc.DelItem(deleted);
    TLabelItem *added = d.doc.AddItem(std::make_unique<TTestItem>(&d.doc));
    d.doc.FWidth = Mm(80);
    d.doc.FSNs.front()->SNLen = 1000;
    d.doc.CurPrintItem = added;

    RestoreSavedForm(d.doc, before);
    EXPECT_TRUE(SavedForm(d.doc) == before);
    // The same objects: whatever pointed at an item still does.
    EXPECT_GE(d.doc.IndexOf(kept), 0);
    EXPECT_GE(d.doc.IndexOf(deleted), 0);
    EXPECT_LT(d.doc.IndexOf(added), 0);
    EXPECT_EQ(d.doc.CurPrintItem, nullptr);
}
