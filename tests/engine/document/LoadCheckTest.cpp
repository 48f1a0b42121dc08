// The load check judges the document as the loader makes it: a grid's extent is the sum of
// its rows or columns, an auto-sized label is fitted to its items, and the message names the
// value as the document would save it. A file the check lets through saves in a form it lets
// through again.
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelGrid.h"
#include "platform/AppError.h"
#include "tests/engine/document/FileDoc.h"
#include "tests/engine/document/TestItem.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

QString Grid(const char *stored)
{
    return QStringLiteral("<Items><TLabelGrid><Name>Grid</Name><Left>56</Left><Top>30</Top>%1"
                          "</TLabelGrid></Items>")
        .arg(QLatin1String(stored));
}

QString Unusable(const char *value, const char *of, const char *number)
{
    return QStringLiteral("%1 of %2 has the value %3, which cannot be used (valid range -10000 to 10000)")
        .arg(QLatin1String(value), QLatin1String(of), QLatin1String(number));
}

} // namespace

TEST(LoadCheck, AGridIsJudgedByTheExtentItsListsGiveIt)
{
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    struct {
        const char *id;
        QString part; // inside <LablePrint>
        QString refusal;
        double height, width; // as loaded, when it loads
    } cases[] = {
        {"rows that pass one by one add up past the range",
         Grid("<Width>38.25</Width><Height>22.5</Height><RowCnt>3</RowCnt><RowHeights>9000,9000,6.5</RowHeights>"
              "<ColumnWidths>20,18.25</ColumnWidths>"),
         Unusable("Height", "Grid", "18006.5"), 0, 0},
        {"columns likewise",
         Grid("<Width>30</Width><Height>10</Height><RowHeights>10</RowHeights>"
              "<ColumnWidths>6000,4000.5</ColumnWidths>"),
         Unusable("Width", "Grid", "10000.5"), 0, 0},
        {"rows drawn upwards past the range",
         Grid("<Height>-10</Height><RowHeights>-6000,-4000.0001</RowHeights><ColumnWidths>10</ColumnWidths>"),
         Unusable("Height", "Grid", "-10000.0001"), 0, 0},
        {"an unnamed grid is named by its kind",
         QStringLiteral("<Items><TLabelGrid><RowHeights>10001</RowHeights></TLabelGrid></Items>"),
         Unusable("Height", "TLabelGrid", "10001"), 0, 0},
        {"rows that add up to the end of the range",
         Grid("<Height>22.5</Height><RowHeights>5000,4999.5,0.5</RowHeights><ColumnWidths>20,18.25</ColumnWidths>"),
         QString(), 10000, 38.25},
        {"a stored extent past the range that the rows bring back",
         Grid("<Width>-20000</Width><Height>20000</Height><RowHeights>10,10</RowHeights>"
              "<ColumnWidths>5,5</ColumnWidths>"),
         QString(), 20, 10},
        {"a stored extent no list adds up to",
         Grid("<Height>500000000000000</Height><RowHeights>10</RowHeights><ColumnWidths>10</ColumnWidths>"), QString(),
         10, 10},
    };
    for (const auto &c : cases) {
        TFileDoc d;
        d.doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Keep"), QStringLiteral("me")));
        const QString before = d.doc.SaveToString();
        const QString file = QStringLiteral("<LablePrint>%1</LablePrint>").arg(c.part);
        EXPECT_EQ(LoadRefusal(d.doc, file), c.refusal) << c.id;
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(d.doc.SaveToString(), before) << c.id << ": the refused file changed the document";
            continue;
        }
        ASSERT_EQ(d.doc.FItems.size(), 1u) << c.id;
        EXPECT_EQ(d.doc.FItems.front()->Height(), Mm(c.height)) << c.id;
        EXPECT_EQ(d.doc.FItems.front()->Width(), Mm(c.width)) << c.id;
        // What it saves, it opens again as it is.
        const QString saved = d.doc.SaveToString();
        TFileDoc again;
        EXPECT_EQ(LoadRefusal(again.doc, saved), QString()) << c.id;
        EXPECT_EQ(again.doc.SaveToString(), saved) << c.id;
    }
}

TEST(LoadCheck, TheFileOfAGridWhoseRowsPassOneByOneIsRefusedWhole)
{
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    TFileDoc d;
    const QString before = d.doc.SaveToString();
    try {
        d.doc.LoadFromFile(brxtest::Fixture(QStringLiteral("engine/grid-rows-past-range.qzd")));
        ADD_FAILURE() << "the file was loaded";
    } catch (const EAppError &e) {
        EXPECT_EQ(e.Message(), Unusable("Height", "Grid", "18006.5"));
    }
    EXPECT_EQ(d.doc.SaveToString(), before);
}

TEST(LoadCheck, AnAutoSizedLabelIsJudgedAsFittedToItsItems)
{
    // The label follows its items when loaded, as it does on the design surface: the file's
    // stale size is not what the document holds, and not what it saves.
    TFileDoc d;
    ASSERT_TRUE(d.doc.LoadFromString(QStringLiteral(
        "<LablePrint><Global><AutoWidth>1</AutoWidth><Width>100</Width><PaperWidth>104</PaperWidth>"
        "<ColumnCount>1</ColumnCount></Global>"
        "<Items><TLabelRect><Name>Box</Name><Left>10</Left><Width>20</Width><Height>5</Height></TLabelRect>"
        "</Items></LablePrint>")));
    EXPECT_EQ(d.doc.FWidth, Mm(35));
    EXPECT_EQ(d.doc.FPaperWidth, Mm(35));
    EXPECT_FALSE(d.doc.IsModified);
    EXPECT_FALSE(d.doc.CanUnDo());
    const QString saved = d.doc.SaveToString();
    TFileDoc again;
    ASSERT_TRUE(again.doc.LoadFromString(saved));
    EXPECT_EQ(again.doc.SaveToString(), saved);
}

TEST(LoadCheck, AFileIsOpenedWithTheSizesTheProgramDerives)
{
    // The file stores sizes the program does not hold: a grid 20000 mm high whose rows add
    // up to 20, lists written with decimal commas, auto-sized texts 99 mm long and a label
    // sized to its items stored at another size.
    TFileDoc d;
    ASSERT_TRUE(d.doc.LoadFromFile(brxtest::Fixture(QStringLiteral("engine/derived-sizes.qzd"))));
    ASSERT_EQ(d.doc.FItems.size(), 5u);
    const auto &tall = static_cast<const TLabelGrid &>(*d.doc.FItems[0]);
    EXPECT_EQ(tall.Height(), Mm(20));
    EXPECT_EQ(tall.Width(), Mm(10));
    const auto &commas = static_cast<const TLabelGrid &>(*d.doc.FItems[1]);
    EXPECT_EQ(commas.RowHeights(), QStringLiteral("3.3333,3.3333"));
    EXPECT_EQ(commas.ColumnWidths(), QStringLiteral("3.3333,3.3333,3.3334"));
    for (std::size_t i = 2; i < 5; ++i) {
        TLabelItem &text = *d.doc.FItems[i];
        const QRectF loaded = text.ItemRect();
        EXPECT_LT(std::max(loaded.width(), loaded.height()), 99) << text.Name().toStdString();
        text.ChangeSizeByFontSize();
        EXPECT_EQ(text.ItemRect(), loaded) << text.Name().toStdString() << ": fitted when loaded";
    }
    const QRectF extent = d.doc.MaxItemRect();
    EXPECT_NEAR(d.doc.FWidth.ToDouble(), extent.right() + 5, 0.0001);
    EXPECT_NEAR(d.doc.FHeight.ToDouble(), extent.bottom() + 5, 0.0001);
    EXPECT_FALSE(d.doc.IsModified);
}
