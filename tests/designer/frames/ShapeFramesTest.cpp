// The line and shape frames offscreen: caps, pen entries, fill, the lock and the texts,
// also from a language file whose cap list is shorter than the list.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "designer/frames/ShapeFrameTexts.h"
#include "engine/foundation/GLang.h"
#include "tests/designer/frames/FrameHarness.h"
#include "tests/support/LanguageSupport.h"

using brxtest::Mm;
using brxtest::TLineFrameHarness;
using brxtest::TRectFrameHarness;

namespace {

// setCurrentIndex alone does not emit activated, the signal a user's pick raises, so it is emitted
// by hand to make the change look like a pick.
void Choose(QComboBox *list, int row)
{
    list->setCurrentIndex(row);
    emit list->activated(row);
}

// On the box itself: a frame that was never shown has not laid its short caption out.
void ClickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

// With the start cap at 2, picking row 8 of the end-cap list must set only CapEnd. The dash and
// pen-style lists store the row picked as it is, and any of these picks marks the document
// modified.
TEST(LineFrame, ArrowAnchorEndsOnlyTheEnd)
{
    TLineFrameHarness h;
    h.item->SetCapStart(2);
    // The row is looked up by its built-in caption, and the assertion pins it at 8, so the later
    // checks against 8 test the pick rather than a shifted list.
    const int arrow = h.frame.cmbCapEnd->findText(QStringLiteral("箭头锚点"));
    ASSERT_EQ(arrow, 8);
    Choose(h.frame.cmbCapEnd, arrow);
    EXPECT_EQ(h.item->CapEnd(), 8);
    EXPECT_EQ(h.item->CapStart(), 2);
    Choose(h.frame.cmbCapDash, 2);
    EXPECT_EQ(h.item->CapDash(), 2);
    Choose(h.frame.cmbPenStyle, 3);
    EXPECT_EQ(h.item->PenStyle(), 3);
    EXPECT_TRUE(h.doc.IsModified);
}

// Every case starts from 0.5 mm. A lone minus, a negative number or a blank entry leaves 0.5, zero
// is taken, and a comma reads as the decimal separator, so "1,25" gives 1.25. The line width and
// the shape radius get the same text.
TEST(ShapeFrames, PenWidthAndRadiusTakeNumbersOfZeroOrMore)
{
    struct {
        const char *id;
        QString typed;
        double expected; // from 0.5
    } cases[] = {
        {"a width", "0.8", 0.8}, {"zero", "0", 0},   {"a lone minus", "-", 0.5},
        {"negative", "-1", 0.5}, {"blank", "", 0.5}, {"comma", "1,25", 1.25},
    };
    // Fresh harnesses for each case, so each one starts again from 0.5 mm rather than from the
    // last case's result.
    for (const auto &c : cases) {
        TLineFrameHarness line;
        line.item->SetLineWidth(Mm(0.5));
        brxtest::TTextFrameHarness::Enter(line.frame.txtLineWidth, c.typed);
        EXPECT_EQ(line.item->LineWidth(), Mm(c.expected)) << "line " << c.id;

        TRectFrameHarness rect;
        rect.item->SetRadius(Mm(0.5));
        brxtest::TTextFrameHarness::Enter(rect.frame.txtRadius, c.typed);
        EXPECT_EQ(rect.item->Radius(), Mm(c.expected)) << "radius " << c.id;
    }
}

TEST(ShapeFrame, FillBoxFollowsTheBoundShape)
{
    TRectFrameHarness h;
    // A second shape, unfilled, next to the harness's filled one. Rebinding to it and calling
    // UpdateShow must clear the box, and the clicks that follow must reach this item, not the
    // first.
    TLabelRect *unfilled = static_cast<TLabelRect *>(h.doc.AddItem(std::make_unique<TLabelRect>(&h.doc)));
    unfilled->SetIsFill(false);
    h.item->SetIsFill(true);
    h.frame.Bind(h.doc, h.item);
    h.frame.UpdateShow();
    EXPECT_TRUE(h.frame.cbIsFill->isChecked());
    h.frame.Bind(h.doc, unfilled);
    h.frame.UpdateShow();
    EXPECT_FALSE(h.frame.cbIsFill->isChecked());

    ClickBox(h.frame.cbIsFill);
    EXPECT_TRUE(unfilled->IsFill());
    Choose(h.frame.cmbShape, 2);
    EXPECT_EQ(unfilled->RectShape(), 2);
}

// With FIsLock set, UpdateShow disables every listed position, size and pen control. The fill box
// stays enabled and still toggles the item.
TEST(ShapeFrames, LockCoversEveryControlButTheFillBox)
{
    TLineFrameHarness line;
    line.doc.FIsLock = true;
    line.frame.UpdateShow();
    for (QWidget *control : std::initializer_list<QWidget *>{
             line.frame.txtLeft, line.frame.txtTop, line.frame.txtWidth, line.frame.txtHeight, line.frame.txtLineWidth,
             line.frame.cmbPenStyle, line.frame.cmbCapStart, line.frame.cmbCapEnd, line.frame.cmbCapDash})
        EXPECT_FALSE(control->isEnabled()) << "line " << control->metaObject()->className();

    TRectFrameHarness rect;
    rect.doc.FIsLock = true;
    rect.frame.UpdateShow();
    for (QWidget *control : std::initializer_list<QWidget *>{
             rect.frame.txtLeft, rect.frame.txtTop, rect.frame.txtWidth, rect.frame.txtHeight, rect.frame.txtLineWidth,
             rect.frame.cmbPenStyle, rect.frame.cmbShape, rect.frame.txtRadius})
        EXPECT_FALSE(control->isEnabled()) << "shape " << control->metaObject()->className();
    EXPECT_TRUE(rect.frame.cbIsFill->isEnabled());
    // The starting fill state is read first, so the check holds whichever way the box starts.
    const bool filled = rect.item->IsFill();
    ClickBox(rect.frame.cbIsFill);
    EXPECT_EQ(rect.item->IsFill(), !filled);
}

// The file names only two start caps and one dash. After UpdateMsg those rows take its captions,
// the rows past them keep the built-in captions, and the end-cap list picked at row 8 stays on row
// 8.
TEST(LineFrame, AShorterCapListKeepsTheBuiltInRowsItDoesNotReach)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("short.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Language><PropertyLine>"
              "<CapStartItem>Flat</CapStartItem><CapStartItem>Square</CapStartItem>"
              "<CapDashItem>Flat</CapDashItem></PropertyLine></Language>\r\n");
    out.close();
    TGLang lang;
    ASSERT_TRUE(lang.LoadFile(file));
    TGLang *saved = gLang;
    // gLang is swapped only around building the frame and calling UpdateMsg. It is put back before
    // any check, so the global language is unchanged afterwards.
    gLang = &lang;
    TLineFrameHarness h;
    Choose(h.frame.cmbCapEnd, 8);
    h.frame.UpdateMsg();
    gLang = saved;
    EXPECT_EQ(h.frame.cmbCapStart->itemText(1), QStringLiteral("Square"));
    // The end-cap list shows "Square" too, so it takes its captions from the CapStartItem list.
    EXPECT_EQ(h.frame.cmbCapEnd->itemText(1), QStringLiteral("Square"));
    EXPECT_EQ(h.frame.cmbCapStart->itemText(8), QStringLiteral("箭头锚点"));
    EXPECT_EQ(h.frame.cmbCapDash->itemText(0), QStringLiteral("Flat"));
    EXPECT_EQ(h.frame.cmbCapDash->itemText(2), QStringLiteral("三角形"));
    EXPECT_EQ(h.frame.cmbCapEnd->currentIndex(), 8);
}

TEST(ShapeFrames, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TLineFrameTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TShapeFrameTexts::Keys());
}

TEST(LineFrame, EveryDeliveredLanguageNamesEveryCap)
{
    for (const char *file : {"chinese.txt", "english.txt", "Traditional.txt", "Korean.txt", "portugal.txt"}) {
        TGLang lang;
        ASSERT_TRUE(lang.LoadFile(brxtest::DeliveredLanguageFile(QString::fromLatin1(file))));
        const TLangSection section = lang.Section(QStringLiteral("PropertyLine"));
        // The lists start as 9 and 3 empty strings, and ApplyList fills them from the file. An
        // empty string left over means the file names fewer caps or dashes than the list holds.
        QStringList caps(9, QString()), dashes(3, QString());
        section.ApplyList(QStringLiteral("CapStartItem"), caps);
        section.ApplyList(QStringLiteral("CapDashItem"), dashes);
        EXPECT_FALSE(caps.contains(QString())) << file;
        EXPECT_FALSE(dashes.contains(QString())) << file;
    }
}
