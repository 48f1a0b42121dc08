// The text frame offscreen: entries, the size list, directions, the automatic sizing
// switches, the lock, the commit path and the texts.
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "designer/frames/FontSizeList.h"
#include "designer/frames/TextFrameTexts.h"
#include "tests/designer/frames/FrameHarness.h"
#include "tests/support/LanguageSupport.h"

using brxtest::Mm;
using brxtest::TTextFrameHarness;

namespace {

// In millimetres, compared through Mm with the item's fixed values, so equality is exact.
struct TBox {
    double left, top, width, height;
};

void ExpectBox(const TLabelText &text, TBox box, const std::string &id)
{
    EXPECT_EQ(text.Left(), Mm(box.left)) << id;
    EXPECT_EQ(text.Top(), Mm(box.top)) << id;
    EXPECT_EQ(text.Width(), Mm(box.width)) << id;
    EXPECT_EQ(text.Height(), Mm(box.height)) << id;
}

} // namespace

// Left and Top move the box and keep its size. Width and Height resize from the left or top edge.
// A lone minus, a blank, a negative width and a zero height leave the box as it was.
TEST(TextFrame, PositionEntriesMoveAndSizeOrRefuse)
{
    // The item starts at (10, 5), 20 x 5 mm.
    struct {
        const char *id;
        TVecCurrenceEdit *TFrmTextProp::*edit;
        QString typed;
        TBox expected;
        QString shown; // the entry afterwards
    } cases[] = {
        {"left moves both edges", &TFrmTextProp::txtLeft, "12.5", {12.5, 5, 20, 5}, "12.5"},
        {"comma as separator", &TFrmTextProp::txtLeft, "12,5", {12.5, 5, 20, 5}, "12.5"},
        {"top moves both edges", &TFrmTextProp::txtTop, "-1", {10, -1, 20, 5}, "-1"},
        {"a lone minus is no number", &TFrmTextProp::txtLeft, "-", {10, 5, 20, 5}, "-"},
        {"width from the left edge", &TFrmTextProp::txtWidth, "7.25", {10, 5, 7.25, 5}, "7.25"},
        {"blank width changes nothing", &TFrmTextProp::txtWidth, "  ", {10, 5, 20, 5}, "  "},
        {"negative width is refused", &TFrmTextProp::txtWidth, "-3", {10, 5, 20, 5}, "-3"},
        {"zero height is refused", &TFrmTextProp::txtHeight, "0", {10, 5, 20, 5}, "0"},
        {"height from the top edge", &TFrmTextProp::txtHeight, "8", {10, 5, 20, 8}, "8"},
    };
    for (const auto &c : cases) {
        TTextFrameHarness h;
        // A pointer to member picks the case's entry on this case's own frame.
        TVecCurrenceEdit *edit = h.frame.*c.edit;
        TTextFrameHarness::Enter(edit, c.typed);
        ExpectBox(*h.item, c.expected, c.id);
        // A refused entry keeps what was typed, not reloaded over; a taken one shows what the
        // item took.
        EXPECT_EQ(edit->text(), c.shown) << c.id;
    }
}

// Each entry is typed into a text whose start values (3, 2, 1 and 1 mm) differ from every expected
// result, so a passing case cannot be the untouched value. A blank font width stores 0 rather than
// keeping 2.
TEST(TextFrame, LenientEntriesStoreZeroForNoNumber)
{
    struct {
        const char *id;
        TVecCurrenceEdit *TFrmTextProp::*edit;
        TFixed (TLabelText::*field)() const;
        QString typed;
        double expected;
    } cases[] = {
        {"font height minus: 0, the default height as a file reads it", &TFrmTextProp::txtFontHeight,
         &TLabelText::FontHeight, "-", 4.92},
        {"font height", &TFrmTextProp::txtFontHeight, &TLabelText::FontHeight, "4.5", 4.5},
        {"font width blank", &TFrmTextProp::txtFontWidth, &TLabelText::FontWidth, "", 0},
        {"character spacing", &TFrmTextProp::txtCharSpace, &TLabelText::CharSpace, "0.8", 0.8},
        {"line spacing negative", &TFrmTextProp::txtLineSpace, &TLabelText::LineSpace, "-1.5", -1.5},
    };
    for (const auto &c : cases) {
        TTextFrameHarness h;
        h.item->SetFontHeight(Mm(3));
        h.item->SetFontWidth(Mm(2));
        h.item->SetCharSpace(Mm(1));
        h.item->SetLineSpace(Mm(1));
        TTextFrameHarness::Enter(h.frame.*c.edit, c.typed);
        EXPECT_EQ(((*h.item).*c.field)(), Mm(c.expected)) << c.id;
    }
}

// Picking row 6 stores its height of 9.841 mm, clears the font width to 0 and stores the row
// index. The height is shown through QLocale so the check holds under any decimal separator.
TEST(TextFrame, SizeListRowSetsHeightShownAndIndex)
{
    TTextFrameHarness h;
    h.item->SetFontWidth(Mm(2));
    h.frame.ckFontSize->setCurrentIndex(6);
    emit h.frame.ckFontSize->activated(6);
    EXPECT_EQ(h.frame.txtFontHeight->text(), QLocale().toString(9.841));
    EXPECT_EQ(h.frame.txtFontWidth->text(), "0");
    EXPECT_EQ(h.item->FontHeight(), Mm(9.841));
    EXPECT_EQ(h.item->FontWidth(), TFixed());
    EXPECT_EQ(h.item->FontSizeIndex(), 6);

    // Typing a height leaves the row alone.
    TTextFrameHarness::Enter(h.frame.txtFontHeight, "5");
    // Typing a height of 5 afterwards keeps index 6, both in the item and in the list.
    EXPECT_EQ(h.item->FontSizeIndex(), 6);
    EXPECT_EQ(h.frame.ckFontSize->currentIndex(), 6);
}

// Each row's caption holds a name and a point size, and row 17's height is 1.581 mm.
TEST(TextFrame, SizeListRowsAndAnIndexOutsideThem)
{
    TTextFrameHarness h;
    EXPECT_EQ(h.frame.ckFontSize->count(), kFontSizeRowCount);
    EXPECT_EQ(h.frame.ckFontSize->itemText(0), QStringLiteral("一英寸 72"));
    EXPECT_EQ(h.frame.ckFontSize->itemText(2), QStringLiteral("特号   54"));
    EXPECT_EQ(h.frame.ckFontSize->itemText(17), QStringLiteral("八号   4.5"));
    EXPECT_EQ(FontSizeRow(17).Height, Mm(1.581));

    // An index read from a file outside the list selects no row and no height comes of it.
    h.item->SetFontSizeIndex(25);
    h.item->SetFontHeight(Mm(3));
    h.frame.UpdateShow();
    EXPECT_EQ(h.frame.ckFontSize->currentIndex(), -1);
    emit h.frame.ckFontSize->activated(-1);
    EXPECT_EQ(h.item->FontHeight(), Mm(3));
    EXPECT_EQ(h.item->FontSizeIndex(), 25);
}

// The box is placed at 40 x 5. Turning between up/down and left/right swaps width and height and
// keeps the left and top edges. Turning within the same orientation keeps the box, and clicking
// the direction already in force changes nothing and repaints nothing.
TEST(TextFrame, DirectionButtonsExchangeTheBoxOnlyAcrossOrientations)
{
    TTextFrameHarness h;
    h.Place(10, 5, 40, 5);
    h.frame.UpdateShow();
    struct {
        const char *id;
        QToolButton *TFrmTextProp::*button;
        int charFace;
        TBox box;
        bool repainted;
    } steps[] = {
        {"up to left turns the box", &TFrmTextProp::btFontD_left, 1, {10, 5, 5, 40}, true},
        {"left to right keeps it", &TFrmTextProp::btFontD_right, 3, {10, 5, 5, 40}, true},
        {"right to down turns it back", &TFrmTextProp::btFontD_down, 2, {10, 5, 40, 5}, true},
        {"down again does nothing", &TFrmTextProp::btFontD_down, 2, {10, 5, 40, 5}, false},
    };
    for (const auto &s : steps) {
        // The spy is cleared for each step, so the count covers only that step's click.
        h.itemsChanged.clear();
        QTest::mouseClick(h.frame.*s.button, Qt::LeftButton);
        EXPECT_EQ(h.item->CharFace(), s.charFace) << s.id;
        ExpectBox(*h.item, s.box, s.id);
        EXPECT_EQ(h.itemsChanged.count(), s.repainted ? 1 : 0) << s.id;
        // Only the button of the direction in force looks pressed.
        for (auto button : {&TFrmTextProp::btFontD_up, &TFrmTextProp::btFontD_left, &TFrmTextProp::btFontD_down,
                            &TFrmTextProp::btFontD_right})
            EXPECT_EQ((h.frame.*button)->isChecked(), button == s.button) << s.id;
    }
}

TEST(TextFrame, AlignmentAndStyleButtonsFollowTheItem)
{
    TTextFrameHarness h;
    // Right horizontal alignment stores 2 and centred vertical alignment stores 1. The horizontal
    // buttons act as a group, so left is released when right is pressed.
    QTest::mouseClick(h.frame.btHAlign_right, Qt::LeftButton);
    QTest::mouseClick(h.frame.btVAlign_center, Qt::LeftButton);
    EXPECT_EQ(h.item->HAlign(), 2);
    EXPECT_EQ(h.item->VAlign(), 1);
    EXPECT_FALSE(h.frame.btHAlign_left->isChecked());
    EXPECT_TRUE(h.frame.btHAlign_right->isChecked());

    // Bold reads the weight the item has, not the button's toggled state.
    h.item->SetFontWeight(800);
    QTest::mouseClick(h.frame.btBold, Qt::LeftButton);
    // With the weight at 800, the first click drops it to 400 and releases the button. The second
    // click brings back 800.
    EXPECT_EQ(h.item->FontWeight(), 400);
    EXPECT_FALSE(h.frame.btBold->isChecked());
    QTest::mouseClick(h.frame.btBold, Qt::LeftButton);
    EXPECT_EQ(h.item->FontWeight(), 800);
    QTest::mouseClick(h.frame.btItalic, Qt::LeftButton);
    EXPECT_TRUE(h.item->Italic());
    EXPECT_TRUE(h.frame.btItalic->isChecked());
}

TEST(TextFrame, WrapAndAutomaticSizingExcludeEachOther)
{
    // The "before" columns set the item, and the other four give the switches expected after the
    // click. For example, "wrap on" starts with both autos on, and turns wrap on and auto width
    // off while auto height stays on.
    struct {
        const char *id;
        QCheckBox *TFrmTextProp::*box;
        bool wrapBefore, autoWidthBefore, autoHeightBefore;
        bool wrap, autoWidth, autoHeight, autoSmall;
    } cases[] = {
        {"wrap on turns auto width off", &TFrmTextProp::ckWordWrap, false, true, true, true, false, true, false},
        {"auto width on turns wrap off", &TFrmTextProp::cbAutoWidth, true, false, false, false, true, false, false},
        {"auto height alone", &TFrmTextProp::cbAutoHeight, true, false, false, true, false, true, false},
        {"shrink turns both autos off", &TFrmTextProp::cbAutoSmall, false, true, true, false, false, false, true},
    };
    for (const auto &c : cases) {
        TTextFrameHarness h;
        h.item->SetWordWrap(c.wrapBefore);
        h.item->SetAutoWidth(c.autoWidthBefore);
        h.item->SetAutoHeight(c.autoHeightBefore);
        // UpdateShow first, so the boxes show the preset states and the click toggles from them.
        h.frame.UpdateShow();
        QTest::mouseClick(h.frame.*c.box, Qt::LeftButton);
        EXPECT_EQ(h.item->WordWrap(), c.wrap) << c.id;
        EXPECT_EQ(h.item->AutoWidth(), c.autoWidth) << c.id;
        EXPECT_EQ(h.item->AutoHeight(), c.autoHeight) << c.id;
        EXPECT_EQ(h.item->AutoSmall(), c.autoSmall) << c.id;
        // The frame shows what the rules left.
        EXPECT_EQ(h.frame.ckWordWrap->isChecked(), c.wrap) << c.id;
        EXPECT_EQ(h.frame.cbAutoWidth->isChecked(), c.autoWidth) << c.id;
    }
}

// Under the lock, position, font, size-list, direction, alignment, style and automatic-sizing
// controls are disabled. Width, height and both spacings stay enabled, and unlocking enables the
// listed controls again.
TEST(TextFrame, LockDisablesPositionAndFontButNotSizeOrSpacing)
{
    TTextFrameHarness h;
    h.doc.FIsLock = true;
    h.frame.UpdateShow();
    const std::vector<QWidget *> locked = {
        h.frame.txtLeft,         h.frame.txtTop,         h.frame.txtFontName,   h.frame.txtFontHeight,
        h.frame.txtFontWidth,    h.frame.ckFontSize,     h.frame.ckWordWrap,    h.frame.btFontD_up,
        h.frame.btFontD_left,    h.frame.btFontD_down,   h.frame.btFontD_right, h.frame.btHAlign_left,
        h.frame.btHAlign_center, h.frame.btHAlign_right, h.frame.btVAlign_top,  h.frame.btVAlign_center,
        h.frame.btVAlign_bottom, h.frame.btBold,         h.frame.btItalic,      h.frame.btUnderLine,
        h.frame.cbAutoWidth,     h.frame.cbAutoHeight,   h.frame.cbAutoSmall,
    };
    for (QWidget *control : locked)
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    for (QWidget *control : {h.frame.txtWidth, h.frame.txtHeight, h.frame.txtCharSpace, h.frame.txtLineSpace})
        EXPECT_TRUE(control->isEnabled());

    h.doc.FIsLock = false;
    h.frame.UpdateShow();
    for (QWidget *control : locked)
        EXPECT_TRUE(control->isEnabled());
}

// Under the lock the drawn direction and alignment glyphs fade as the style fades the text
// of the disabled B, I and U buttons beside them; unlocked they are as dark as their ink.
TEST(TextFrame, LockedGlyphButtonsLookAsDisabledAsLockedLetterButtons)
{
    TTextFrameHarness h;
    // Shown and active, so grab() paints real pixels for the grey checks.
    h.ShowActive();
    // The darkest grey inside the button, away from the edges a checked button is drawn with.
    const auto darkest = [](QWidget *button) {
        const QImage image = button->grab().toImage();
        // Gray values go from 0 (black) to 255, so a smaller minimum means darker ink. A 4-pixel
        // border is skipped.
        int darkest = 255;
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 4; x < image.width() - 4; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        return darkest;
    };
    const std::vector<QToolButton *> glyphs = {
        h.frame.btFontD_up,      h.frame.btFontD_left,    h.frame.btFontD_down,   h.frame.btFontD_right,
        h.frame.btHAlign_left,   h.frame.btHAlign_center, h.frame.btHAlign_right, h.frame.btVAlign_top,
        h.frame.btVAlign_center, h.frame.btVAlign_bottom,
    };
    h.doc.FIsLock = true;
    h.frame.UpdateShow();
    // The locked Bold button is the reference. If its darkest grey is 160, every locked glyph must
    // stay at 136 or lighter, and every unlocked glyph must be darker than 96.
    const int disabledLetter = darkest(h.frame.btBold);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        ASSERT_FALSE(glyphs[i]->isEnabled()) << i;
        EXPECT_GE(darkest(glyphs[i]), disabledLetter - 24) << "glyph button " << i;
    }
    h.doc.FIsLock = false;
    h.frame.UpdateShow();
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_LT(darkest(glyphs[i]), disabledLetter - 64) << "glyph button " << i;
}

TEST(TextFrame, LeavingAnUnchangedEntryReappliesIt)
{
    TTextFrameHarness h;
    h.ShowActive();
    h.frame.txtLineSpace->setFocus();
    // Focus moves through the event loop, so the test waits for it before typing.
    ASSERT_TRUE(brxtest::WaitFor([&] { return h.frame.txtLineSpace->hasFocus(); }));
    h.frame.txtLineSpace->selectAll();
    QTest::keyClicks(h.frame.txtLineSpace, "1.5");
    // Return commits 1.5; the assertion makes sure it did before the item is changed behind the
    // frame.
    QTest::keyClick(h.frame.txtLineSpace, Qt::Key_Return);
    ASSERT_EQ(h.item->LineSpace(), Mm(1.5));
    // Changed behind the frame's back; the entry still shows 1.5, and the text has not
    // changed since Enter, so only leaving the entry can re-apply it.
    h.item->SetLineSpace(Mm(3));
    // Tab moves the focus away. The wait lets the focus-out reach the entry before the check.
    QTest::keyClick(h.frame.txtLineSpace, Qt::Key_Tab);
    ASSERT_TRUE(brxtest::WaitFor([&] { return !h.frame.txtLineSpace->hasFocus(); }));
    EXPECT_EQ(h.item->LineSpace(), Mm(1.5));
}

// One committed entry sets IsModified and gives exactly one items-changed and one ModifiedChanged
// signal. Undo then brings Left back to 10 with still one item in the document.
TEST(TextFrame, AnEditSetsTheModifiedFlagAndCanBeUndone)
{
    TTextFrameHarness h;
    QSignalSpy modified(&h.events, &TDesignEvents::ModifiedChanged);
    TTextFrameHarness::Enter(h.frame.txtLeft, "12.5");
    EXPECT_TRUE(h.doc.IsModified);
    EXPECT_EQ(h.itemsChanged.count(), 1);
    EXPECT_EQ(modified.count(), 1);
    ASSERT_TRUE(h.doc.CanUnDo());
    h.doc.UnDo();
    ASSERT_EQ(h.doc.FItems.size(), 1u);
    EXPECT_EQ(h.doc.FItems[0]->Left(), Mm(10));
}

TEST(TextFrame, ReapplyingTheShownValueIsNoEdit)
{
    TTextFrameHarness h;
    // Left is typed as 10, the value the item already has, and the font height is typed as its own
    // shown text. Neither counts as an edit.
    TTextFrameHarness::Enter(h.frame.txtLeft, "10");
    TTextFrameHarness::Enter(h.frame.txtFontHeight, h.frame.txtFontHeight->text());
    EXPECT_FALSE(h.doc.IsModified);
}

TEST(TextFrame, LoadingWritesNothingBackAndKeepsAFontNotInstalled)
{
    TTextFrameHarness h;
    const QString missingFont = QStringLiteral("宋体 not installed here");
    h.item->SetFontName(missingFont);
    h.item->SetFontSizeIndex(3);
    // Showing a name that is not installed keeps the name, both in the box and in the item, and
    // neither notifies nor marks the document.
    h.frame.UpdateShow();
    EXPECT_EQ(h.frame.txtFontName->currentText(), missingFont);
    EXPECT_EQ(h.item->FontName(), missingFont);
    EXPECT_EQ(h.itemsChanged.count(), 0);
    EXPECT_FALSE(h.doc.IsModified);

    // Typing a name is an edit of its own, committed as an entry is, not per keystroke.
    h.frame.txtFontName->setEditText(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(h.item->FontName(), missingFont);
    QTest::keyClick(h.frame.txtFontName->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(h.item->FontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(h.doc.IsModified);
}

// An entry's text goes in as the label file will give it back: a font name typed with blanks
// around it is taken without them, and the entry shows what the item took.
TEST(TextFrame, ATypedNameGoesInAsTheFileKeepsIt)
{
    TTextFrameHarness h;
    QLineEdit *entry = h.frame.txtFontName->lineEdit();
    // The focus goes to the line edit first, so the Return key is taken there as a user's would
    // be.
    entry->setFocus();
    h.frame.txtFontName->setEditText(QStringLiteral("  DejaVu Sans \t"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(h.item->FontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(entry->text(), QStringLiteral("DejaVu Sans"));
}

TEST(TextFrame, AnUnboundFrameIgnoresEveryControl)
{
    TTextFrameHarness h;
    // After Unbind, none of these inputs (an entry, a size pick, a direction click, the shrink
    // box) reaches the item, the modified flag or the spy.
    h.frame.Unbind();
    TTextFrameHarness::Enter(h.frame.txtLeft, "50");
    emit h.frame.ckFontSize->activated(0);
    QTest::mouseClick(h.frame.btFontD_left, Qt::LeftButton);
    QTest::mouseClick(h.frame.cbAutoSmall, Qt::LeftButton);
    ExpectBox(*h.item, {10, 5, 20, 5}, "unbound");
    EXPECT_FALSE(h.doc.IsModified);
    EXPECT_EQ(h.itemsChanged.count(), 0);
}

TEST(TextFrame, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TTextFrameTexts::Keys());
}

// The traditional type-size names are Chinese words: other languages show their own names,
// the points still lined up behind them; the shown list follows a change of language.
TEST(TextFrame, TheSizeNamesFollowTheLanguage)
{
    // clang-format off
    const struct {
        const char *file;
        int row;
        const char *shown;
    } cases[] = {
        {"chinese.txt",     0,  "一英寸 72"},
        {"chinese.txt",     10, "四号   14"},
        {"english.txt",     10, "No. 4  14"},
        {"english.txt",     0,  "1 inch 72"},
        {"portugal.txt",    11, "Peq. 4 12"},
        {"english.txt",     1,  "Giant  63"},
        {"Korean.txt",      10, "4호    14"},
        {"Traditional.txt", 10, "四號   14"},
    };
    // clang-format on
    for (const auto &c : cases) {
        // Each scope sets the language only for its case, so FontSizeRowText is read under that
        // file.
        brxtest::TLanguageScope language(QString::fromUtf8(c.file));
        EXPECT_EQ(FontSizeRowText(c.row), QString::fromUtf8(c.shown)) << c.file << " row " << c.row;
    }
    // The harness is built in the default language, which shows the Chinese captions, as the last
    // check expects.
    TTextFrameHarness h;
    {
        brxtest::TLanguageScope english(QStringLiteral("english.txt"));
        // UpdateMsg inside the English scope rebuilds the list's captions in English.
        h.frame.UpdateMsg();
        EXPECT_EQ(h.frame.ckFontSize->itemText(10), QStringLiteral("No. 4  14"));
    }
    // The scope has ended, and UpdateMsg shows the Chinese caption again, so leaving the scope
    // brings back the earlier language.
    h.frame.UpdateMsg();
    EXPECT_EQ(h.frame.ckFontSize->itemText(10), QStringLiteral("四号   14"));
}

TEST(TextFrame, EverySizeNameIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(FontSizeNameKeys());
}
