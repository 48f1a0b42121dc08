// The linear-barcode frame offscreen: rotation, symbology, the shared font rows, the size
// list per interface language, the lock and the texts.
#include <gtest/gtest.h>

#include "designer/frames/Bar1DFrameTexts.h"
#include "tests/designer/frames/FrameHarness.h"
#include "tests/support/LanguageSupport.h"

using brxtest::Mm;
using brxtest::TBar1DFrameHarness;

using brxtest::TInterfaceLanguage;

// The box is placed at 10, 5 mm and sized 30 x 10 mm. Each row index is also the rotation the item
// stores. Width and height swap only when the turn crosses between horizontal (rows 0 and 2) and
// vertical (rows 1 and 3). So 0 to 90 gives 10 x 30, and 90 to 270 keeps it. 270 to 180 gives 30 x
// 10 again, and a second 180 keeps it. The left edge stays at 10 mm in every step.
TEST(Bar1DFrame, RotationExchangesTheBoxOnlyAcrossOrientations)
{
    TBar1DFrameHarness h;
    h.Place(10, 5, 30, 10);
    h.frame.UpdateShow();
    struct {
        const char *id;
        int row;
        double width, height;
    } steps[] = {
        {"0 to 90 turns the box", 1, 10, 30},
        {"90 to 270 keeps it", 3, 10, 30},
        {"270 to 180 turns it back", 2, 30, 10},
        {"180 again keeps it", 2, 30, 10},
    };
    // The first step counts as a change only if row 1 differs from the rotation the item starts
    // with.
    int previous = h.item->Rotation();
    for (const auto &s : steps) {
        // Cleared each step so the count covers this step alone.
        h.itemsChanged.clear();
        h.frame.cbRotate->setCurrentIndex(s.row);
        // Setting the index does not raise activated, which Qt sends only for a user's choice, so
        // the test raises it itself to act as one.
        emit h.frame.cbRotate->activated(s.row);
        EXPECT_EQ(h.item->Rotation(), s.row) << s.id;
        EXPECT_EQ(h.item->Width(), Mm(s.width)) << s.id;
        EXPECT_EQ(h.item->Height(), Mm(s.height)) << s.id;
        EXPECT_EQ(h.item->Left(), Mm(10)) << s.id;
        // Announced when the turn changed the item; the row in force again changes nothing.
        EXPECT_EQ(h.itemsChanged.count(), s.row != previous ? 1 : 0) << s.id;
        previous = s.row;
    }
}

// Row 15 of the symbology list stores EAN-13. The box keeps the harness's 20 x 5 mm, and the
// document is marked modified.
TEST(Bar1DFrame, SymbologyChangesNeitherSizeNorAnythingElse)
{
    TBar1DFrameHarness h;
    h.frame.cb1->setCurrentIndex(15);
    emit h.frame.cb1->activated(15);
    EXPECT_EQ(h.item->BarcodeType(), bcCodeEAN13);
    EXPECT_EQ(h.item->Width(), Mm(20));
    EXPECT_EQ(h.item->Height(), Mm(5));
    EXPECT_TRUE(h.doc.IsModified);
    // A row outside the list stores nothing.
    emit h.frame.cb1->activated(25);
    EXPECT_EQ(h.item->BarcodeType(), bcCodeEAN13);
}

// The font width is set to 2 mm first, so choosing size row 13 can be seen to clear it. That row
// sets a 3.163 mm height, an empty width and index 13.
TEST(Bar1DFrame, FontRowsAndChecksReachTheBarcode)
{
    TBar1DFrameHarness h;
    h.item->SetFontWidth(Mm(2));
    h.frame.ckFontSize->setCurrentIndex(13);
    emit h.frame.ckFontSize->activated(13);
    EXPECT_EQ(h.item->FontHeight(), Mm(3.163));
    EXPECT_EQ(h.item->FontWidth(), TFixed());
    EXPECT_EQ(h.item->FontSizeIndex(), 13);
    // The barcode's box does not follow its text.
    EXPECT_EQ(h.item->Width(), Mm(20));

    // A lone minus sign is not a number, so the character space stays at the empty TFixed.
    brxtest::TTextFrameHarness::Enter(h.frame.txtCharSpace, "-");
    EXPECT_EQ(h.item->CharSpace(), TFixed());
    QTest::mouseClick(h.frame.btHAlign_center, Qt::LeftButton);
    EXPECT_EQ(h.item->HAlign(), 1);
    // Each check is read before the click, so the test holds whatever value the harness starts
    // with.
    const bool showText = h.item->ShowText();
    QTest::mouseClick(h.frame.ckShowText, Qt::LeftButton);
    EXPECT_EQ(h.item->ShowText(), !showText);
    const bool printBetter = h.item->PrintBetter();
    QTest::mouseClick(h.frame.ckPrintBetter, Qt::LeftButton);
    EXPECT_EQ(h.item->PrintBetter(), !printBetter);
}

// Row 12 is chosen before either language rebuilds the list, and it must survive both rebuilds.
TEST(Bar1DFrame, SizeListShowsPointsOutsideChineseAndKeepsTheRow)
{
    TBar1DFrameHarness h;
    h.frame.ckFontSize->setCurrentIndex(12);
    {
        TInterfaceLanguage english(QStringLiteral("ENGLISH"));
        h.frame.UpdateMsg();
        EXPECT_EQ(h.frame.ckFontSize->itemText(0), QStringLiteral("72"));
        EXPECT_EQ(h.frame.ckFontSize->itemText(15), QStringLiteral("6.875"));
        EXPECT_EQ(h.frame.ckFontSize->itemText(17), QStringLiteral("4.5"));
        EXPECT_EQ(h.frame.ckFontSize->currentIndex(), 12);
    }
    TInterfaceLanguage chinese(QStringLiteral("CHINESE"));
    h.frame.UpdateMsg();
    // In Chinese, row 0 carries words in front of the 72.
    EXPECT_EQ(h.frame.ckFontSize->itemText(0), QStringLiteral("一英寸 72"));
    EXPECT_EQ(h.frame.ckFontSize->currentIndex(), 12);
}

// Only the automatic rows take the language file's words: rows 4, 5 and 21 here. The built-in list
// keeps its own text whatever file is loaded, and chosen row 21 stays current.
TEST(Bar1DFrame, LanguageRebuildsTheAutomaticRowsAndKeepsTheChoice)
{
    TBar1DFrameHarness h;
    h.frame.cb1->setCurrentIndex(21);
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    h.frame.UpdateMsg();
    EXPECT_EQ(h.frame.cb1->itemText(4), QStringLiteral("Full ASCII Code39"));
    EXPECT_EQ(h.frame.cb1->itemText(5), QStringLiteral("Code128 Auto"));
    EXPECT_EQ(h.frame.cb1->itemText(21), QStringLiteral("EAN128 Auto"));
    EXPECT_EQ(h.frame.cb1->currentIndex(), 21);
    EXPECT_EQ(TFrmBar1DProp::BuiltInSymbologyRows().at(4), QStringLiteral("全字符 Code39"));
}

// The class name in each failure message tells which control stayed enabled.
TEST(Bar1DFrame, LockDisablesEveryControl)
{
    TBar1DFrameHarness h;
    h.doc.FIsLock = true;
    h.frame.UpdateShow();
    for (QWidget *control : std::initializer_list<QWidget *>{
             h.frame.txtLeft, h.frame.txtTop, h.frame.txtWidth, h.frame.txtHeight, h.frame.ckShowText,
             h.frame.ckPrintBetter, h.frame.cb1, h.frame.cbRotate, h.frame.txtFontName, h.frame.ckFontSize,
             h.frame.txtFontHeight, h.frame.txtFontWidth, h.frame.txtCharSpace, h.frame.btHAlign_left,
             h.frame.btHAlign_center, h.frame.btHAlign_right, h.frame.btBold})
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
}

// Every key the frame's texts use must be present in each language file.
TEST(Bar1DFrame, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TBar1DFrameTexts::Keys());
}
