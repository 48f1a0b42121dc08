/*
 * Checks the document's bookkeeping: defaults, generated names, where new items land, selection on
 * adding, locked and undoable deletion, stacking order, parameters, serial-number values and item
 * extents. Items are TTestItem objects added under a class name. Naming follows that name, while
 * the item itself stays a plain test item.
 */
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "platform/AppError.h"
#include "tests/engine/document/TestItem.h"

namespace {

TTestItem *Add(TLabelPrint &doc, const QString &className = QStringLiteral("TLabelRect"))
{
    // AddItem hands back the stored item as a TLabelItem pointer. The cast holds because the item
    // was created as a TTestItem.
    return static_cast<TTestItem *>(doc.AddItem(std::make_unique<TTestItem>(&doc, className)));
}

QStringList Names(const TLabelItemList &items)
{
    QStringList names;
    for (const auto &item : items)
        names << item->Name();
    return names;
}

} // namespace

TEST(LabelPrint, NewDocumentDefaults)
{
    const TLabelPrint doc;
    EXPECT_EQ(doc.FPaperWidth, Mm(50));
    EXPECT_EQ(doc.FHeight, Mm(24));
    EXPECT_EQ(doc.FDPI, 300);
    EXPECT_EQ(doc.FzoomRate, 100);
    EXPECT_EQ(doc.FDataMoveStep1, 1);
    EXPECT_EQ(doc.listPos, 0);
    // A new document already holds one undo snapshot, at position 0.
    EXPECT_EQ(doc.listContent.size(), 1);
    EXPECT_FALSE(doc.IsModified);
    EXPECT_EQ(doc.SelectedRect(), QRectF());
    EXPECT_EQ(doc.MaxItemRect(), QRectF());
}

TEST(LabelPrint, GeneratedNamesTakeTheSmallestFreeNumber)
{
    TLabelPrint doc;
    Add(doc)->SetName(QStringLiteral("Text1"));
    Add(doc)->SetName(QStringLiteral("Text3"));
    // Names set on TLabelRect items still block the text numbers. Text1 and Text3 are taken, so
    // the new text gets the smallest free number, 2.
    EXPECT_EQ(Add(doc, QStringLiteral("TLabelText"))->Name(), QStringLiteral("Text2"));
    Add(doc)->SetName(QStringLiteral("1"));
    // TLabelPdf has an empty prefix, so its names are bare numbers; "1" is taken, which gives "2".
    EXPECT_EQ(Add(doc, QStringLiteral("TLabelPdf"))->Name(), QStringLiteral("2"));
    struct {
        const char *className;
        const char *prefix;
    } prefixes[] = {{"TLabelBar1D", "Barcode"}, {"TLabelBar2D", "Barcode2D"}, {"TLabelConvert", "ConvertBox"},
                    {"TLabelGrid", "Grid"},     {"TLabelLine", "Line"},       {"TLabelPic", "Picture"},
                    {"TLabelRect", "Shape"},    {"TLabelText", "Text"},       {"TLabelPdf", ""}};
    for (const auto &p : prefixes)
        EXPECT_EQ(TLabelPrint::ItemNamePrefix(QLatin1String(p.className)), QLatin1String(p.prefix));
}

TEST(LabelPrint, NamesOfRemovedItemsAndCopiesStayUnique)
{
    TLabelPrint doc;
    TTestItem *first = Add(doc);
    EXPECT_EQ(first->Name(), QStringLiteral("Shape1"));
    doc.DelItem(first);
    // The removed item waits for an undo under its name, so a new item takes another one.
    EXPECT_EQ(Add(doc)->Name(), QStringLiteral("Shape2"));
    // Copying Shape2 gives Shape3, because the removed item still holds Shape1. The copy is
    // unselected, gets order 2 and sits 5 mm further right.
    TLabelItem *copy = doc.CopyItem(doc.FItems.front().get());
    EXPECT_EQ(copy->Name(), QStringLiteral("Shape3"));
    EXPECT_FALSE(copy->Selected());
    EXPECT_EQ(copy->Order(), 2);
    EXPECT_EQ(copy->Left(), doc.FItems.front()->Left() + Mm(5));
}

TEST(LabelPrint, NewItemsCascade)
{
    TLabelPrint doc;
    const QList<QPointF> expected = {{10, 10}, {15, 15}, {20, 20}, {25, 25}, {30, 30}, {35, 35},
                                     {40, 40}, {45, 45}, {50, 50}, {20, 10}, {25, 15}};
    // The first nine spots step 5 mm along a diagonal from (10, 10) to (50, 50); the tenth starts
    // again at (20, 10).
    for (const QPointF &spot : expected) {
        const TTestItem *item = Add(doc);
        EXPECT_EQ(QPointF(item->Left().ToDouble(), item->Top().ToDouble()), spot);
        EXPECT_EQ(item->Width(), Mm(10)); // the size is kept
    }
    // A spot counts as taken when an item lies within a millimetre of it after rounding.
    TLabelPrint near;
    // Moved to (11.4, 8.6), the first item still counts as sitting at (10, 10), so the next item
    // goes to (15, 15). At x 11.5 it no longer counts, so (10, 10) is reused.
    Add(near)->Offset(Mm(1.4), Mm(-1.4));
    EXPECT_EQ(Add(near)->Left(), Mm(15));
    TLabelPrint far;
    Add(far)->Offset(Mm(1.5), Mm(0));
    EXPECT_EQ(Add(far)->Left(), Mm(10));
}

TEST(LabelPrint, AddSelectsOnlyTheNewItem)
{
    TLabelPrint doc;
    TTestItem *a = Add(doc);
    TTestItem *b = Add(doc);
    EXPECT_FALSE(a->Selected());
    // Adding b deselects a, makes b current, gives it order 2 and marks the document modified.
    EXPECT_TRUE(b->Selected());
    EXPECT_EQ(doc.CurPrintItem, b);
    EXPECT_EQ(doc.GetSelectCnt(), 1);
    EXPECT_EQ(doc.GetFirstSlectedItem(), b);
    EXPECT_EQ(b->Order(), 2);
    EXPECT_TRUE(doc.IsModified);
}

TEST(LabelPrint, DeletingSelectedItemsHonoursTheLock)
{
    TLabelPrint doc;
    Add(doc);
    Add(doc)->SetSelected(true);
    doc.FItems.front()->SetSelected(true);
    doc.FIsLock = true;
    // Both items are selected, but the lock turns the deletion into a no-op.
    doc.DelSelectedItem();
    EXPECT_EQ(doc.FItems.size(), 2u);
    doc.FIsLock = false;
    const qsizetype snapshots = doc.listContent.size();
    // Unlocked, the deleted items move into ItemsRemoved and the current item is cleared. UnDo
    // brings both back and empties that list.
    doc.DelSelectedItem();
    EXPECT_TRUE(doc.FItems.empty());
    EXPECT_EQ(doc.ItemsRemoved.size(), 2u);
    // One action, one step: a single undo brings both back.
    EXPECT_EQ(doc.listContent.size(), snapshots + 1);
    EXPECT_EQ(doc.CurPrintItem, nullptr);
    doc.UnDo();
    EXPECT_EQ(doc.FItems.size(), 2u);
    EXPECT_TRUE(doc.ItemsRemoved.empty());
}

TEST(LabelPrint, LevelTopAndBottom)
{
    TLabelPrint doc;
    TTestItem *a = Add(doc);
    Add(doc);
    Add(doc);
    doc.CurPrintItem = nullptr;
    // With no current item, LevelTop leaves the list as it is.
    doc.LevelTop();
    EXPECT_EQ(Names(doc.FItems),
              (QStringList{QStringLiteral("Shape1"), QStringLiteral("Shape2"), QStringLiteral("Shape3")}));
    doc.CurPrintItem = a;
    // LevelTop moves the current item to the back of FItems with order 3; LevelBottom then brings
    // it to the front with order 1.
    doc.LevelTop();
    EXPECT_EQ(Names(doc.FItems),
              (QStringList{QStringLiteral("Shape2"), QStringLiteral("Shape3"), QStringLiteral("Shape1")}));
    EXPECT_EQ(a->Order(), 3);
    doc.LevelBottom();
    EXPECT_EQ(doc.FItems.front().get(), a);
    EXPECT_EQ(a->Order(), 1);
    doc.FIsLock = true;
    doc.LevelTop(); // moves in the list, orders stay as they were
    EXPECT_EQ(doc.FItems.back().get(), a);
    EXPECT_EQ(a->Order(), 4);
}

TEST(LabelPrint, ParameterValues)
{
    TLabelPrint doc;
    auto para = std::make_unique<TLabelPara>();
    para->Name = QStringLiteral("Lot");
    para->Value = QStringLiteral("A1");
    doc.AddPara(std::move(para));
    EXPECT_EQ(doc.GetParaValue(QStringLiteral("Lot")), QStringLiteral("A1"));
    EXPECT_EQ(doc.GetParaValue(QStringLiteral("lot")), QString());
    doc.SetParaValue(QStringLiteral("Lot"), QStringLiteral("B2"));
    EXPECT_EQ(doc.GetParaValue(QStringLiteral("Lot")), QStringLiteral("B2"));
    // For an unknown name, SetParaValue throws EAppError and the existing values stay. Lookups are
    // case-sensitive, so "lot" finds nothing.
    try {
        doc.SetParaValue(QStringLiteral("X"), QStringLiteral("C3"));
        FAIL() << "a missing parameter must be reported";
    } catch (const EAppError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("参数 [X] 不存在!"));
    }
    EXPECT_EQ(doc.GetParaValue(QStringLiteral("Lot")), QStringLiteral("B2"));
    doc.DelPara(doc.FParas.front().get());
    EXPECT_TRUE(doc.FParas.empty());
}

TEST(LabelPrint, SerialNumberValueIsPaddedNeverCut)
{
    // Each case expects Prefix, then ValueCur padded to SNLen, then Suffix. Styles 0 and 1 pad
    // with '0' (42 → 00042, F → 00F). Style 4 pads with the first character of CharsUsed (B →
    // XXXB), and pads nothing when CharsUsed is empty. A value longer than SNLen (123 at length 2)
    // is kept whole.
    struct {
        int len;
        const char *cur;
        int style;
        const char *chars;
        const char *shown;
    } cases[] = {
        {5, "42", 0, "", "A-00042-Z"}, {2, "123", 0, "", "A-123-Z"}, {4, "B", 4, "XAB", "A-XXXB-Z"},
        {4, "B", 4, "", "A-B-Z"},      {0, "", 0, "", "A--Z"},       {3, "F", 1, "", "A-00F-Z"},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        auto sn = std::make_unique<TLabelSN>(QStringLiteral("S"));
        sn->Prefix = QStringLiteral("A-");
        sn->Suffix = QStringLiteral("-Z");
        sn->SNLen = c.len;
        sn->ValueCur = QLatin1String(c.cur);
        sn->Style = c.style;
        sn->CharsUsed = QLatin1String(c.chars);
        doc.AddSN(std::move(sn));
        EXPECT_EQ(doc.GetSNValue(QStringLiteral("S")), QLatin1String(c.shown)) << c.shown;
        EXPECT_EQ(doc.GetSNValue(QStringLiteral("s")), QString());
    }
}

TEST(LabelPrint, SelectedAndWholeExtent)
{
    TLabelPrint doc;
    Add(doc);
    Add(doc);
    doc.FItems.front()->SetSelected(false);
    // The cascade placed 10 × 5 mm items at (10, 10) and (15, 15). SelectedRect covers only the
    // selected second item, while MaxItemRect covers both.
    EXPECT_EQ(doc.SelectedRect(), QRectF(QPointF(15, 15), QPointF(25, 20)));
    EXPECT_EQ(doc.MaxItemRect(), QRectF(QPointF(10, 10), QPointF(25, 20)));
}
