#include <QImage>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelPic.h"
#include "engine/items/LabelText.h"
#include "engine/table/RecordTable.h"
#include "platform/print/RecordingPrintDevice.h"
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
    const TItemForm form = picture->ItemForm(); // a copy shares the buffers
    for (qsizetype i = first; i < doc.listContent.size(); ++i) {
        const TSavedForm &state = doc.listContent.at(i);
        ASSERT_EQ(state.Names.front(), picture->Name());
        EXPECT_TRUE(SameBuffer(state.Items.front().Frame(), form.Frame())) << "state " << i << " holds its own form";
        EXPECT_TRUE(SameBuffer(state.Items.front().Payload(), form.Payload()))
            << "state " << i << " holds its own copy";
    }
    for (int i = 0; i < 10; ++i)
        doc.UnDo();
    EXPECT_EQ(text->Left(), Mm(15));
    for (int i = 0; i < 10; ++i)
        doc.ReDo();
    EXPECT_EQ(text->Left(), Mm(25));
    EXPECT_FALSE(picture->bits.isNull()) << "the picture was loaded again";
    EXPECT_TRUE(SameBuffer(picture->ItemForm().Payload(), form.Payload()));
}

namespace {

// A label with a text showing a parameter, the parameter and a serial number, handed to the
// user: one state in the history.
void FillLabel(TLabelPrint &doc)
{
    TLabelItem *text = doc.AddItem(std::make_unique<TLabelText>(&doc));
    text->SetText(QStringLiteral("[#%Parameter1%#]"));
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Parameter1"), QStringLiteral("1234567890")));
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN1"));
    sn->ValueLast = QStringLiteral("999");
    doc.AddSN(std::move(sn));
    doc.StartHistory();
}

// The label file's text, less which items are selected (a view, which Undo leaves alone).
std::string FileText(TLabelPrint &doc)
{
    static const QRegularExpression selected(QStringLiteral("<Selected>[^<]*</Selected>"));
    return doc.SaveToString().remove(selected).toStdString();
}

} // namespace

// Every kind of content of the saved form a step of the user's can change: the step is
// recorded, Undo gives back the label file as it was before it and Redo the one after.
TEST(Undo, GivesBackEveryPartOfTheSavedForm)
{
    using TChange = std::function<void(TLabelPrint &)>;
    const struct {
        const char *id;
        TChange change;
    } cases[] = {
        {"a parameter added",
         [](TLabelPrint &d) { d.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Lot"), QStringLiteral("A1"))); }},
        {"a parameter's value edited", [](TLabelPrint &d) { d.FParas.front()->Value = QStringLiteral("ABC"); }},
        {"a parameter removed", [](TLabelPrint &d) { d.FParas.clear(); }},
        {"a serial number's current value edited",
         [](TLabelPrint &d) { d.FSNs.front()->ValueCur = QStringLiteral("42"); }},
        {"a serial number added", [](TLabelPrint &d) { d.AddSN(std::make_unique<TLabelSN>(QStringLiteral("SN2"))); }},
        {"a serial number removed", [](TLabelPrint &d) { d.FSNs.clear(); }},
        {"the record table's print position", [](TLabelPrint &d) { d.FDataPrintPos1 = 1; }},
        {"the record table's step", [](TLabelPrint &d) { d.FDataMoveStep1 = 0; }},
        {"each record printed once", [](TLabelPrint &d) { d.FDataPrintOnce1 = 1; }},
        {"automatic import", [](TLabelPrint &d) { d.FdataAutoImport1 = true; }},
        {"the import file", [](TLabelPrint &d) { d.FdataImportFile1 = QStringLiteral("/no/such/records.txt"); }},
        {"the import's first line skipped", [](TLabelPrint &d) { d.FdataIgnoreFirsLine1 = true; }},
        {"the SQL server", [](TLabelPrint &d) { d.FLabelSql.Server = QStringLiteral("db.example"); }},
        {"the SQL query", [](TLabelPrint &d) { d.FLabelSql.SqlRead = {QStringLiteral("select * from t")}; }},
        {"the text file", [](TLabelPrint &d) { d.FLabelTxtData.FileName = QStringLiteral("/no/such/lines.txt"); }},
        {"the text file's line", [](TLabelPrint &d) { d.FLabelTxtData.CurPos = 3; }},
        {"scan to print", [](TLabelPrint &d) { d.FLabelScanSet.Prefix = QStringLiteral("P-"); }},
        {"search and print", [](TLabelPrint &d) { d.FLabelSearchSet.FieldName = QStringLiteral("field2"); }},
        {"batch generation", [](TLabelPrint &d) { d.FLabelBatchGenNoRepeat.Prefix1 = QStringLiteral("B"); }},
        {"the label's width", [](TLabelPrint &d) { d.FWidth = Mm(80); }},
        {"the lock", [](TLabelPrint &d) { d.FIsLock = true; }},
        {"the printer", [](TLabelPrint &d) { d.FPrinterName = QStringLiteral("Office"); }},
        {"an item's text", [](TLabelPrint &d) { d.FItems.front()->SetText(QStringLiteral("fixed")); }},
        {"an item added", [](TLabelPrint &d) { d.AddItem(std::make_unique<TTestItem>(&d)); }},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        FillLabel(doc);
        const std::string before = FileText(doc);
        c.change(doc);
        doc.SaveCurState();
        const std::string after = FileText(doc);
        ASSERT_NE(after, before) << c.id << ": the case changes the label file";
        ASSERT_EQ(doc.listContent.size(), 2) << c.id << ": one step recorded";
        doc.UnDo();
        EXPECT_EQ(FileText(doc), before) << c.id << ": Undo gives back the whole label from before";
        doc.ReDo();
        EXPECT_EQ(FileText(doc), after) << c.id << ": Redo the one after";
    }
}

// What the history leaves out is no step: a state is recorded for nothing less than what
// Undo gives back.
TEST(Undo, AChangeOfNothingTheHistoryHoldsIsNoStep)
{
    using TChange = std::function<void(TLabelPrint &)>;
    const struct {
        const char *id;
        TChange change;
    } cases[] = {
        {"the zoom", [](TLabelPrint &d) { d.FzoomRate = 250; }},
        {"the selection", [](TLabelPrint &d) { d.FItems.front()->SetSelected(!d.FItems.front()->Selected()); }},
        {"the time of the record file last imported", [](TLabelPrint &d) { d.FdataLastModiDate1 = 45000.5; }},
        {"a record added",
         [](TLabelPrint &d) {
             d.Table().Append();
             d.Table().Post();
         }},
    };
    for (const auto &c : cases) {
        TRecordTable table;
        TLabelPrint doc;
        table.CopyLayout(doc.Table());
        table.Open();
        doc.SetTable(&table);
        FillLabel(doc);
        c.change(doc);
        doc.SaveCurState();
        EXPECT_EQ(doc.listContent.size(), 1) << c.id;
        EXPECT_FALSE(doc.IsModified) << c.id;
    }
}

// A print run moves the serial numbers on outside any step of the user's: no Undo brings a
// printed number back, while a step that changed the serial number itself gives back the
// value it found.
TEST(Undo, APrintRunsProgressStaysWhateverIsUndone)
{
    TRecordingPrintSystem printers;
    printers.AddPrinter({QStringLiteral("Office"), {}, 203, true, true});
    TLabelPrint doc;
    TLabelItem *text = doc.AddItem(std::make_unique<TLabelText>(&doc));
    text->SetText(QStringLiteral("[#&SN1&#]"));
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN1"));
    sn->ValueLast = QStringLiteral("999");
    TLabelSN *serial = doc.AddSN(std::move(sn));
    doc.StartHistory();
    serial->Prefix = QStringLiteral("A"); // a step that changes the serial number
    doc.SaveCurState();
    text->SetLeft(text->Left() + Mm(5)); // a step that does not
    doc.SaveCurState();
    doc.Print(1, 3, false, printers);
    ASSERT_EQ(serial->ValueCur, QStringLiteral("4"));
    doc.UnDo();
    EXPECT_EQ(text->Left(), Mm(10)) << "the move is undone";
    EXPECT_EQ(serial->ValueCur, QStringLiteral("4")) << "the printed numbers stay used";
    doc.UnDo();
    EXPECT_EQ(serial->Prefix, QString()) << "the serial number's own step is undone";
    EXPECT_EQ(serial->ValueCur, QStringLiteral("1")) << "with the value it had when the user changed it";
    doc.ReDo();
    doc.ReDo();
    EXPECT_EQ(serial->ValueCur, QStringLiteral("4"));
    EXPECT_EQ(text->Left(), Mm(15));
}
