// The picture and reverse-video frames offscreen: aspect, quarter turns, the path
// parameter through the picker, the lock and the texts. The PDF frame is the picture
// frame's twin over the same item operations.
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "designer/frames/BitmapFrameTexts.h"
#include "tests/designer/frames/FrameHarness.h"
#include "tests/support/LanguageSupport.h"

using brxtest::Mm;
using brxtest::TPicFrameHarness;

namespace {

// A picture item 20 x 10 mm at (10, 5) showing a 400 x 100 pixel picture.
struct TWidePicture : TPicFrameHarness {
    // Holds the picture file for the fixture's whole life. QTemporaryDir removes it when the
    // fixture is destroyed.
    QTemporaryDir dir;
    // The source is 400 x 100 pixels, so its aspect is 4 to 1. The box is placed at 20 x 10 mm,
    // which does not match that aspect.
    TWidePicture()
    {
        const QString file = dir.filePath(QStringLiteral("wide.png"));
        QImage source(400, 100, QImage::Format_RGB32);
        source.fill(Qt::darkBlue);
        EXPECT_TRUE(source.save(file));
        EXPECT_TRUE(item->LoadImageFromFile(file));
        Place(10, 5, 20, 10);
        frame.UpdateShow();
    }
};

} // namespace

// The buttons rebuild one side from the other using the source's 4 to 1 aspect. bt1 keeps the 10
// mm height, giving width 10 x 4 = 40 mm. bt2 keeps the 20 mm width, giving height 20 / 4 = 5 mm.
TEST(PictureFrame, AspectButtonsFollowTheSource)
{
    struct {
        const char *id;
        QToolButton *TFrmBitmapProp::*button;
        double width, height;
    } cases[] = {
        {"width from height", &TFrmBitmapProp::bt1, 40, 10},
        {"height from width", &TFrmBitmapProp::bt2, 20, 5},
    };
    for (const auto &c : cases) {
        TWidePicture h;
        QTest::mouseClick(h.frame.*c.button, Qt::LeftButton);
        EXPECT_EQ(h.item->Width(), Mm(c.width)) << c.id;
        EXPECT_EQ(h.item->Height(), Mm(c.height)) << c.id;
        EXPECT_EQ(h.frame.txtWidth->text(), ShowLength(Mm(c.width))) << c.id;
        EXPECT_TRUE(h.doc.IsModified) << c.id;
    }
}

// With no picture loaded, the harness's 20 x 5 mm box stays. The document is not marked modified.
TEST(PictureFrame, AspectWithoutASourceChangesNothing)
{
    TPicFrameHarness h;
    QTest::mouseClick(h.frame.bt1, Qt::LeftButton);
    QTest::mouseClick(h.frame.bt2, Qt::LeftButton);
    EXPECT_EQ(h.item->Width(), Mm(20));
    EXPECT_EQ(h.item->Height(), Mm(5));
    EXPECT_FALSE(h.doc.IsModified);
}

TEST(PictureFrame, QuarterTurnsComeBackToTheStart)
{
    struct {
        const char *id;
        std::vector<QPushButton * TFrmBitmapProp::*> clicks;
    } cases[] = {
        {"four right", {&TFrmBitmapProp::bt3, &TFrmBitmapProp::bt3, &TFrmBitmapProp::bt3, &TFrmBitmapProp::bt3}},
        {"right then left", {&TFrmBitmapProp::bt3, &TFrmBitmapProp::bt4}},
    };
    for (const auto &c : cases) {
        TWidePicture h;
        // A single bt3 click turns FAngle from 0 to 3 and swaps the box to 10 x 20 mm, so the
        // width entry reads 10.
        QTest::mouseClick(h.frame.bt3, Qt::LeftButton);
        EXPECT_EQ(h.item->FAngle, 3) << c.id;
        EXPECT_EQ(h.frame.txtWidth->text(), QStringLiteral("10")) << c.id;
        // The item is reset directly, not through the frame, so each case starts from angle 0 and
        // a 20 x 10 mm box.
        h.item->FAngle = 0;
        h.Place(10, 5, 20, 10);
        for (auto button : c.clicks)
            QTest::mouseClick(h.frame.*button, Qt::LeftButton);
        EXPECT_EQ(h.item->FAngle, 0) << c.id;
        EXPECT_EQ(h.item->Width(), Mm(20)) << c.id;
        EXPECT_EQ(h.item->Height(), Mm(10)) << c.id;
    }
}

// The picker is handed the frame's own document. Its answer is stored as the path parameter and
// shown in the entry. An empty answer still counts as asking (asked reaches 2) but keeps LogoFile.
TEST(PictureFrame, PathParameterComesFromThePicker)
{
    TWidePicture h;
    std::optional<QString> answer = QStringLiteral("LogoFile");
    int asked = 0;
    h.frame.SetParameterPicker([&](TLabelPrint &document) {
        EXPECT_EQ(&document, &h.doc);
        ++asked;
        return answer;
    });
    QTest::mouseClick(h.frame.ButtonSelectPara, Qt::LeftButton);
    EXPECT_EQ(h.item->FPathPara, QStringLiteral("LogoFile"));
    EXPECT_EQ(h.frame.txtPathPara->text(), QStringLiteral("LogoFile"));
    answer.reset();
    QTest::mouseClick(h.frame.ButtonSelectPara, Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(h.item->FPathPara, QStringLiteral("LogoFile"));
}

TEST(PictureFrame, LockLeavesTurningColourAndPathUsable)
{
    TWidePicture h;
    h.doc.FIsLock = true;
    h.frame.UpdateShow();
    // A lock freezes position, size, both aspect buttons and ckIsJustShow, while the turns, the
    // colour check and the parameter picker stay usable.
    for (QWidget *control :
         std::initializer_list<QWidget *>{h.frame.txtLeft, h.frame.txtTop, h.frame.txtWidth, h.frame.txtHeight,
                                          h.frame.bt1, h.frame.bt2, h.frame.ckIsJustShow})
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    for (QWidget *control :
         std::initializer_list<QWidget *>{h.frame.bt3, h.frame.bt4, h.frame.ckIsBlack, h.frame.ButtonSelectPara})
        EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
    // Clicks 6 px from the left at mid-height, not at the widget centre QTest uses when no point
    // is given.
    QTest::mouseClick(h.frame.ckIsBlack, Qt::LeftButton, {}, QPoint(6, h.frame.ckIsBlack->height() / 2));
    EXPECT_TRUE(h.item->FIsBlack);
}

// Width stays at 20 mm, so a left of 12.5 puts the right edge at 32.5. The entry -1 is refused, so
// the height stays at 5 mm.
TEST(ConvertFrame, PositionAndSizeOnly)
{
    brxtest::TConvertFrameHarness h;
    brxtest::TTextFrameHarness::Enter(h.frame.txtLeft, "12.5");
    brxtest::TTextFrameHarness::Enter(h.frame.txtHeight, "-1");
    EXPECT_EQ(h.item->Left(), Mm(12.5));
    EXPECT_EQ(h.item->Right(), Mm(32.5));
    EXPECT_EQ(h.item->Height(), Mm(5));
    h.doc.FIsLock = true;
    h.frame.UpdateShow();
    EXPECT_FALSE(h.frame.txtWidth->isEnabled());
}

// Both frames' key sets are checked, the picture texts and the reverse-video texts.
TEST(BitmapFrames, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TImageFrameTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TReverseFrameTexts::Keys());
}
