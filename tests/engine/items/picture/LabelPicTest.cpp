// The picture item: loading, rendering in four directions on screen and paper, the path
// parameter, sizing and the label file.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

#include "PictureTestSupport.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/XmlNode.h"
#include "engine/items/LabelPic.h"
#include "platform/AppError.h"
#include "tests/support/TestSupport.h"

namespace {

using pictest::DarkPixels;
using pictest::DataBytes;
using pictest::DataFile;

// Converts millimetres to the TFixed values the item's geometry uses.
TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

class LabelPicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a folder named after itself, so written files never collide.
        dir = brxtest::FreshDir(QStringLiteral("pic-") +
                                QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        doc.FDPI = 254; // 10 pixels per millimetre on the screen
    }

    // A picture file in the test's folder.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        // The full path is returned for LoadImageFromFile.
        const QString path = dir + QLatin1Char('/') + name;
        brxtest::WriteAll(path, bytes);
        return path;
    }

    // A 10 x 4 mm item at (10, 10) showing a picture whose left half is black and right
    // half yellow.
    std::unique_ptr<TLabelPic> HalfBlackItem()
    {
        auto item = std::make_unique<TLabelPic>(&doc);
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT. On
        // failure the test still continues with an empty item.
        EXPECT_TRUE(item->LoadImageFromFile(
            Write(QStringLiteral("half.png"), pictest::Encode(pictest::HalfBlack(20, 20), "png"))));
        // The default rectangle starts at (10, 10) mm, so right 20 and bottom 14 make the item 10
        // x 4 mm.
        item->SetRight(Mm(20));
        item->SetBottom(Mm(14));
        return item;
    }

    QString dir;
    TLabelPrint doc;
};

// The test pins a new item's defaults and the exact order of the elements Save2Node writes.
TEST_F(LabelPicTest, CreateDefaultsAndTheElementsWrittenInOrder)
{
    TLabelPic item(&doc);
    EXPECT_EQ(item.ItemRect(), QRectF(QPointF(10, 10), QPointF(20, 20)));
    EXPECT_TRUE(item.IsRegularRect);
    EXPECT_TRUE(item.CanSizingLeftTop && item.CanSizingLeftBottom && item.CanSizingRightTop &&
                item.CanSizingRightBottom);
    EXPECT_TRUE(item.Picture().IsEmpty());
    EXPECT_EQ(item.ClassName(), QStringLiteral("TLabelPic"));

    TXmlDocument xml(QStringLiteral("TLabelPic"));
    item.Save2Node(xml.Root());
    QStringList names;
    for (const TXmlNode &child : xml.Root().Elements())
        names << child.Name();
    EXPECT_EQ(names, QStringList({"Name", "Left", "Top", "Width", "Height", "Order", "Selected", "IsJustShow",
                                  "PathPara", "PathParaValue", "FileType", "Image", "Angle", "IsBlack"}));
    // Even an empty picture writes this fixed Image text, which is compared literally.
    EXPECT_EQ(xml.Root().vecGetSonValue(QStringLiteral("Image"), QString()), QStringLiteral("eJwDAAAAAAE="));
}

TEST_F(LabelPicTest, ReadDefaultsAndOddValues)
{
    struct Case {
        const char *xml;
        int angle;
        bool black;
        bool justShow;
    };
    // Reading these cases: Angle 5 becomes 1 and -1 becomes 3, so the angle wraps modulo 4, while
    // a non-number becomes 0. Only "1" sets IsBlack, and "true" leaves it false. A damaged Image
    // gives an empty picture.
    const Case cases[] = {
        {"<TLabelPic/>", 0, false, false},
        {"<TLabelPic><Angle>5</Angle><IsBlack>true</IsBlack><IsJustShow>1</IsJustShow></TLabelPic>", 1, false, true},
        {"<TLabelPic><Angle>-1</Angle><IsBlack>1</IsBlack></TLabelPic>", 3, true, false},
        {"<TLabelPic><Angle>x</Angle><FileType>png</FileType><Image>@@damaged@@</Image></TLabelPic>", 0, false, false},
    };
    for (const Case &c : cases) {
        TLabelPic item(&doc);
        // The fields are set to non-default values first, so each case shows that reading resets
        // absent or bad values instead of keeping the old ones.
        item.FAngle = 2;
        item.FIsBlack = true;
        pictest::LoadItem(item, QByteArray(c.xml));
        EXPECT_EQ(item.FAngle, c.angle) << c.xml;
        EXPECT_EQ(item.FIsBlack, c.black) << c.xml;
        EXPECT_EQ(item.FIsJustShow, c.justShow) << c.xml;
        EXPECT_TRUE(item.Picture().IsEmpty()) << c.xml;
        EXPECT_TRUE(item.FPathPara.isEmpty() && item.FPathParaValue.isEmpty()) << c.xml;
    }
}

TEST_F(LabelPicTest, OutsidePicturesRoundTripByteForByte)
{
    // One picture in five formats must each survive save and load byte for byte and still render
    // readably.
    for (const char *name : {"qr.png", "qr.jpg", "qr.gif", "qr.bmp", "qr.emf"}) {
        const QString file = QLatin1String(name);
        TLabelPic item(&doc);
        ASSERT_TRUE(item.LoadImageFromFile(DataFile(file))) << name;
        // The expected type is the text after the first dot, for example "png" from "qr.png".
        const QString type = file.section(QLatin1Char('.'), 1);
        EXPECT_EQ(item.FFileType, type);
        const QByteArray saved = pictest::SaveItem(item);

        TLabelPic loaded(&doc);
        pictest::LoadItem(loaded, saved);
        EXPECT_EQ(loaded.FFileType, type);
        // The stored bytes are the file's own bytes; nothing is re-encoded.
        EXPECT_EQ(loaded.Picture().Bytes(), DataBytes(file)) << name;
        EXPECT_EQ(pictest::SaveItem(loaded), saved) << name;
        // 25.2 mm is 252 pixels at 10 pixels per millimetre, large enough for ReadQr to decode the
        // code.
        loaded.SetRight(loaded.Left() + Mm(25.2));
        loaded.SetBottom(loaded.Top() + Mm(25.2));
        loaded.GenScreenBits();
        EXPECT_EQ(pictest::ReadQr(loaded.bits), "Brindomex picture") << name;
    }
}

TEST_F(LabelPicTest, SvgDrawingsKeepTheirTextThroughTheLabelFile)
{
    // zint's SVG: the text comes back as the label file keeps values, which is the same XML
    // for any SVG reader (line breaks as CR LF, no blanks around it).
    TLabelPic item(&doc);
    ASSERT_TRUE(item.LoadImageFromFile(DataFile(QStringLiteral("qr.svg"))));
    EXPECT_EQ(item.FFileType, QStringLiteral("svg"));
    // An SVG is held as a drawing, not as picture bytes, so Picture() stays empty.
    EXPECT_EQ(item.Picture().Bytes(), QByteArray());
    TLabelPic loaded(&doc);
    pictest::LoadItem(loaded, pictest::SaveItem(item));
    // The expected text is the file trimmed, with LF turned into CR LF, the form in which the
    // label file keeps values.
    QString expected = QString::fromUtf8(DataBytes(QStringLiteral("qr.svg"))).trimmed();
    expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    EXPECT_EQ(SvgToText(loaded.Svg()), expected);
    // The SVG's own size, 84 x 84, comes through the round trip.
    EXPECT_EQ(loaded.Svg().Size(), QSizeF(84, 84));
    loaded.SetRight(loaded.Left() + Mm(25.2));
    loaded.SetBottom(loaded.Top() + Mm(25.2));
    loaded.GenScreenBits();
    EXPECT_EQ(pictest::ReadQr(loaded.bits), "Brindomex picture");

    // Text already in that form comes back byte for byte, also from the picture store.
    const QString storeText = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">\r\n"
                                             "<rect width=\"10\" height=\"10\"/>\r\n</svg>");
    TLabelPic fromStore(&doc);
    // The text is set directly, with no file involved.
    fromStore.SetSvgText(storeText);
    TLabelPic again(&doc);
    pictest::LoadItem(again, pictest::SaveItem(fromStore));
    EXPECT_EQ(again.FFileType, QStringLiteral("svg"));
    // Comparing UTF-8 bytes makes this a byte-for-byte check, not just equal characters.
    EXPECT_EQ(SvgToText(again.Svg()).toUtf8(), storeText.toUtf8());
}

TEST_F(LabelPicTest, MislabelledFileShowsAndIsStoredUnderItsRealType)
{
    TLabelPic item(&doc);
    // JPEG bytes are saved under a .png name. The type is taken from the content, not the
    // extension.
    ASSERT_TRUE(item.LoadImageFromFile(Write(QStringLiteral("photo.png"), DataBytes(QStringLiteral("qr.jpg")))));
    EXPECT_EQ(item.FFileType, QStringLiteral("jpg"));
    item.SetRight(item.Left() + Mm(25.2));
    item.SetBottom(item.Top() + Mm(25.2));
    TLabelPic loaded(&doc);
    pictest::LoadItem(loaded, pictest::SaveItem(item));
    loaded.GenScreenBits();
    EXPECT_EQ(pictest::ReadQr(loaded.bits), "Brindomex picture");

    // An SVG under a raster extension is an SVG drawing.
    TLabelPic svg(&doc);
    ASSERT_TRUE(svg.LoadImageFromFile(Write(QStringLiteral("drawing.png"), DataBytes(QStringLiteral("qr.svg")))));
    EXPECT_EQ(svg.FFileType, QStringLiteral("svg"));
}

TEST_F(LabelPicTest, FailedLoadChangesNothingNotEvenTheFileType)
{
    TLabelPic item(&doc);
    ASSERT_TRUE(item.LoadImageFromFile(DataFile(QStringLiteral("qr.gif"))));
    // These are short bytes that do not decode as a whole image.
    const QString broken = Write(QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8 cut short"));
    const QString text = Write(QStringLiteral("notes.png"), QByteArray("just some text"));
    // There are four failures, including a path that is a folder, not a file.
    for (const QString &file : {broken, text, dir + QStringLiteral("/missing.bmp"), dir}) {
        EXPECT_FALSE(item.LoadImageFromFile(file)) << file.toStdString();
        // A failed load leaves both the type and the bytes of the earlier GIF untouched.
        EXPECT_EQ(item.FFileType, QStringLiteral("gif"));
        EXPECT_EQ(item.Picture().Bytes(), DataBytes(QStringLiteral("qr.gif")));
    }
}

TEST_F(LabelPicTest, ScreenBitmapTurnsWithTheItem)
{
    // The item is 10 x 4 mm on the label; at 1 pixel per millimetre the bitmap is 10 x 4
    // whatever the turn, and the picture's black left half lands on the side the turn
    // takes it to.
    struct Case {
        int angle;
        QRect black;
        QRect light;
    };
    // With the 10 x 4 pixel bitmap, angle 1 puts black on rows 2 to 3, angle 2 on columns 5 to 9,
    // and angle 3 on rows 0 to 1.
    const Case cases[] = {
        {0, QRect(0, 0, 5, 4), QRect(5, 0, 5, 4)},
        {1, QRect(0, 2, 10, 2), QRect(0, 0, 10, 2)}, // counter-clockwise: left goes to the bottom
        {2, QRect(5, 0, 5, 4), QRect(0, 0, 5, 4)},
        {3, QRect(0, 0, 10, 2), QRect(0, 2, 10, 2)},
    };
    for (const Case &c : cases) {
        auto item = HalfBlackItem();
        item->FAngle = c.angle;
        // A scale of 1.0 renders one pixel per millimetre into the item's screen bitmap.
        item->GenBits(c.angle, item->bits, 1.0);
        ASSERT_EQ(item->bits.size(), QSize(10, 4)) << "angle " << c.angle;
        EXPECT_EQ(DarkPixels(item->bits, c.black), c.black.width() * c.black.height()) << "angle " << c.angle;
        EXPECT_EQ(DarkPixels(item->bits, c.light), 0) << "angle " << c.angle;
        // The light side keeps the exact yellow, so the picture is not blended or scaled in
        // colour.
        EXPECT_EQ(item->bits.pixel(c.light.topLeft()), QColor(Qt::yellow).rgb()) << "angle " << c.angle;
    }
}

TEST_F(LabelPicTest, BlackAndWhiteDropsLightColours)
{
    auto item = HalfBlackItem();
    item->FIsBlack = true;
    item->GenBits(0, item->bits, 1.0);
    // In black and white the bitmap becomes 1-bit monochrome.
    ASSERT_EQ(item->bits.format(), QImage::Format_Mono);
    // It is flattened onto cyan, so whatever the mono bitmap leaves transparent shows as cyan.
    const QImage flat = pictest::Flatten(item->bits, Qt::cyan);
    EXPECT_EQ(flat.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(flat.pixel(8, 1), QColor(Qt::cyan).rgb()); // yellow became white, which is transparent
}

TEST_F(LabelPicTest, DrawSelfStretchesTheBitmapAndWhiteShowsWhatLiesBeneath)
{
    TLabelPic item(&doc);
    QImage source = pictest::HalfBlack(20, 20);
    // The picture's right half is painted white, so the test can check that white lets the canvas
    // show through.
    QPainter(&source).fillRect(10, 0, 10, 20, Qt::white);
    ASSERT_TRUE(item.LoadImageFromFile(Write(QStringLiteral("bw.png"), pictest::Encode(source, "png"))));
    item.SetRight(Mm(20));
    item.SetBottom(Mm(14));
    QImage canvas(300, 200, QImage::Format_RGB32);
    canvas.fill(Qt::cyan);
    {
        QPainter painter(&canvas);
        // The x offset of 1 mm shifts the whole item one millimetre to the right.
        item.DrawSelf(painter, Mm(1), Mm(0), 1.0, true);
    }
    // (10 + 1) mm .. (20 + 1) mm across, 10 .. 14 mm down, at 10 pixels per millimetre.
    EXPECT_EQ(DarkPixels(canvas, QRect(110, 100, 50, 40)), 50 * 40);
    EXPECT_EQ(canvas.pixel(200, 120), QColor(Qt::cyan).rgb());
    // The black half is the only dark area anywhere on the canvas.
    EXPECT_EQ(DarkPixels(canvas, QRect(0, 0, 300, 200)), 50 * 40);
}

TEST_F(LabelPicTest, TurnedItemOnATurnedLabelPrintsTurnedTwiceAtFullResolution)
{
    auto item = HalfBlackItem();
    item->FAngle = 1; // the picture shows turned counter-clockwise: its black half at the bottom
    // Printing runs at 2 pixels per millimetre.
    const double dx = 2;
    // The default paper is 50 x 24 mm; turned by one quarter turn it is 48 x 100 pixels.
    QImage paper(48, 100, QImage::Format_RGB32);
    paper.fill(Qt::cyan);
    {
        QPainter painter(&paper);
        item->PrintSelf90(painter, TFixed(), TFixed(), dx, dx);
    }
    // The item (20, 20)-(40, 28) turned inside 100 x 48: x 20 .. 28, y 60 .. 80; the label's
    // bottom is the paper's right, so the black half is the right one.
    EXPECT_EQ(item->bitsP.size(), QSize(8, 20));
    EXPECT_EQ(DarkPixels(paper, QRect(24, 60, 4, 20)), 4 * 20);
    // The left half of the item on paper is the yellow half.
    EXPECT_EQ(paper.pixel(21, 70), QColor(Qt::yellow).rgb());
    EXPECT_EQ(DarkPixels(paper, QRect(0, 0, 48, 100)), 4 * 20);
    // Just left of the item, the paper is untouched.
    EXPECT_EQ(paper.pixel(19, 70), QColor(Qt::cyan).rgb());
}

TEST_F(LabelPicTest, EveryPrintDirectionPlacesTheItemInThePaperArea)
{
    auto item = HalfBlackItem();
    const double dx = 1;
    struct Case {
        int turns;
        QSize paper;
        QRect rect; // where the item lands
    };
    // The item at (10, 10) mm, 10 x 4, at 1 pixel per millimetre: one turn puts it at y = 50 - 20
    // = 30, two turns at x = 50 - 20 = 30, and three turns at x = 24 - 14 = 10.
    const Case cases[] = {
        {0, QSize(50, 24), QRect(10, 10, 10, 4)},
        {1, QSize(24, 50), QRect(10, 30, 4, 10)},
        {2, QSize(50, 24), QRect(30, 10, 10, 4)},
        {3, QSize(24, 50), QRect(10, 10, 4, 10)},
    };
    using TPrint = void (TLabelItem::*)(QPainter &, TFixed, TFixed, double, double);
    // The member-function pointers are indexed by the number of quarter turns, so one loop covers
    // all four directions.
    const TPrint prints[] = {&TLabelItem::PrintSelf, &TLabelItem::PrintSelf90, &TLabelItem::PrintSelf180,
                             &TLabelItem::PrintSelf270};
    for (const Case &c : cases) {
        QImage paper(c.paper, QImage::Format_RGB32);
        paper.fill(Qt::cyan);
        {
            QPainter painter(&paper);
            (item.get()->*prints[c.turns])(painter, TFixed(), TFixed(), dx, dx);
        }
        int covered = 0;
        for (int y = 0; y < paper.height(); ++y)
            for (int x = 0; x < paper.width(); ++x)
                if (paper.pixel(x, y) != QColor(Qt::cyan).rgb()) {
                    ++covered;
                    // Every changed pixel must lie inside the expected rectangle.
                    EXPECT_TRUE(c.rect.contains(x, y)) << "turns " << c.turns << " at " << x << "," << y;
                }
        // The covered count equals the rectangle's area, so the item fills its place exactly.
        EXPECT_EQ(covered, c.rect.width() * c.rect.height()) << "turns " << c.turns;
        // 20 is half of the 40 pixels.
        EXPECT_EQ(DarkPixels(paper, c.rect), 20) << "turns " << c.turns; // half of it is black
    }
}

TEST_F(LabelPicTest, JustShownPicturesAppearOnScreenOnly)
{
    auto item = HalfBlackItem();
    item->FIsJustShow = true;
    QImage canvas(500, 300, QImage::Format_RGB32);
    canvas.fill(Qt::cyan);
    {
        QPainter painter(&canvas);
        item->PrintSelf(painter, TFixed(), TFixed(), 4, 4);
        item->PrintSelf90(painter, TFixed(), TFixed(), 4, 4);
        item->PrintSelf180(painter, TFixed(), TFixed(), 4, 4);
        item->PrintSelf270(painter, TFixed(), TFixed(), 4, 4);
    }
    EXPECT_EQ(DarkPixels(canvas, canvas.rect()), 0);
    // When the item is shown only, printing does not even render a print bitmap.
    EXPECT_TRUE(item->bitsP.isNull());
    {
        QPainter painter(&canvas);
        item->DrawSelf(painter, TFixed(), TFixed(), 1.0, false);
    }
    // The same item still draws on screen.
    EXPECT_GT(DarkPixels(canvas, canvas.rect()), 0);
}

// Routes the global log into a file in the given folder for as long as the object lives.
class LogCapture {
public:
    explicit LogCapture(const QString &folder) : FLog(folder), FPrevious(gLog) { gLog = &FLog; }
    // The old log is restored on destruction, so an ASSERT that returns early still puts it back.
    ~LogCapture() { gLog = FPrevious; }
    QStringList Lines() const
    {
        // The log is split at CR LF with empty parts skipped, so a trailing line break does not
        // count as a line.
        return QString::fromUtf8(brxtest::ReadAll(FLog.GetFileName()))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private:
    TLog FLog;
    TLog *FPrevious;
};

TEST_F(LabelPicTest, PathParameterPrintsEachRecordsFileAndRefusesMissingOnes)
{
    QImage allBlack(20, 20, QImage::Format_RGB32);
    allBlack.fill(Qt::black);
    const QString half = Write(QStringLiteral("a.png"), pictest::Encode(pictest::HalfBlack(20, 20), "png"));
    const QString black = Write(QStringLiteral("b.bmp"), pictest::Encode(allBlack, "bmp"));
    // The parameter must exist in the document before the item is bound to it by name.
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("pic")));
    TLabelPic item(&doc);
    item.SetName(QStringLiteral("Picture3"));
    item.SetRight(Mm(20));
    item.SetBottom(Mm(14));
    item.SetPathPara(QStringLiteral("pic"));
    LogCapture log(dir);

    // Per record: the parameter's value and how much of the 10 x 4 pixel item prints dark.
    // A file that is not there stops the run (naming the item and the path) rather than
    // print the previous record's picture; a later record with a file prints it.
    struct Record {
        QString value;
        int dark;
    };
    // At 1 pixel per millimetre the item is 10 x 4 = 40 pixels. The half-black file prints 20 dark
    // pixels, the black one 40, and the missing one 0.
    const Record records[] = {{half, 20}, {black, 40}, {dir + QStringLiteral("/gone.png"), 0}, {half, 20}};
    int expectedLogLines = 0;
    for (const Record &r : records) {
        doc.SetParaValue(QStringLiteral("pic"), r.value);
        // Whether a record's file is missing is decided from disk, not from the list.
        const bool missing = !QFile::exists(r.value);
        // Each record prints twice, so a missing file must fail both times, and the second print
        // of a present file must not rely on the first.
        for (int copy = 0; copy < 2; ++copy) {
            QImage paper(50, 24, QImage::Format_RGB32);
            paper.fill(Qt::white);
            {
                QPainter painter(&paper);
                try {
                    item.PrintSelf(painter, TFixed(), TFixed(), 1, 1);
                    EXPECT_FALSE(missing) << r.value.toStdString() << " printed";
                } catch (const EAppError &e) {
                    EXPECT_TRUE(missing) << e.Message().toStdString();
                    EXPECT_TRUE(e.Message().contains(QLatin1String("Picture3")) && e.Message().contains(r.value))
                        << e.Message().toStdString();
                }
            }
            // Even when printing throws, the paper stays free of dark pixels.
            EXPECT_EQ(DarkPixels(paper, paper.rect()), r.dark) << r.value.toStdString();
            // One log line is expected per failed print.
            if (missing)
                ++expectedLogLines;
        }
        if (!missing) {
            // The item takes the parameter's value only when the file loads.
            EXPECT_EQ(item.FPathParaValue, r.value);
        }
    }
    // The last record reset the value to the half-black file after the missing one.
    EXPECT_EQ(item.FPathParaValue, half);
    const QStringList lines = log.Lines();
    EXPECT_EQ(lines.size(), expectedLogLines);
    // Every log line is the missing-file message.
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral("该图像文件不存在"))) << line.toStdString();
}

TEST_F(LabelPicTest, PrintBitmapFollowsAFileTheScreenLoaded)
{
    auto item = HalfBlackItem();
    QImage paper(50, 24, QImage::Format_RGB32);
    auto print = [&] {
        // The paper is repainted white on each run, so counts never add up across runs.
        paper.fill(Qt::white);
        QPainter painter(&paper);
        item->PrintSelf(painter, TFixed(), TFixed(), 1, 1);
    };
    print();
    EXPECT_EQ(DarkPixels(paper, paper.rect()), 20);

    // The screen meets the new value first; the print must not keep the old picture.
    QImage allBlack(20, 20, QImage::Format_RGB32);
    allBlack.fill(Qt::black);
    // The parameter is created with the all-black file as its value.
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("pic"),
                                             Write(QStringLiteral("black.png"), pictest::Encode(allBlack, "png"))));
    item->SetPathPara(QStringLiteral("pic"));
    QImage screen(300, 200, QImage::Format_RGB32);
    {
        QPainter painter(&screen);
        // Drawing on screen loads the black file first. The print that follows must not reuse the
        // print bitmap of the half-black picture.
        item->DrawSelf(painter, TFixed(), TFixed(), 1.0, false);
    }
    print();
    EXPECT_EQ(DarkPixels(paper, paper.rect()), 40);

    // Likewise a change of settings between two runs.
    item->FIsBlack = true;
    // Rotate2 turns the item, so its rectangle becomes 4 x 10 mm.
    item->Rotate2();
    print();
    // The print bitmap was regenerated: monochrome and 4 x 10 pixels at 1 pixel per millimetre.
    EXPECT_EQ(item->bitsP.format(), QImage::Format_Mono);
    EXPECT_EQ(item->bitsP.size(), QSize(4, 10));
}

TEST_F(LabelPicTest, RotatingFourTimesRestoresAngleAndRectangle)
{
    auto item = HalfBlackItem();
    const QRectF start = item->ItemRect();
    // Rotate lowers the angle by one, wrapping from 0 to 3, and swaps width and height about the
    // same top-left corner.
    item->Rotate();
    EXPECT_EQ(item->FAngle, 3);
    EXPECT_EQ(item->ItemRect(), QRectF(10, 10, 4, 10));
    // 4 x 10 mm at 10 pixels per millimetre gives 40 x 100 pixels.
    EXPECT_EQ(item->bits.size(), QSize(40, 100)); // rendered again at 10 pixels per millimetre
    for (int i = 0; i < 3; ++i)
        item->Rotate();
    EXPECT_EQ(item->FAngle, 0);
    EXPECT_EQ(item->ItemRect(), start);
    // Rotate2 turns the other way, raising the angle by one.
    item->Rotate2();
    EXPECT_EQ(item->FAngle, 1);
    for (int i = 0; i < 3; ++i)
        item->Rotate2();
    EXPECT_EQ(item->FAngle, 0);
    EXPECT_EQ(item->ItemRect(), start);
}

TEST_F(LabelPicTest, SyncFollowsThePicturesProportionsAsShown)
{
    TLabelPic item(&doc);
    ASSERT_TRUE(item.LoadImageFromFile(
        Write(QStringLiteral("wide.png"), pictest::Encode(pictest::HalfBlack(300, 100), "png"))));
    item.SetHeight(Mm(10));
    // A height of 10 mm gives a width of 30 mm, and a width of 45 mm then gives a height of 15 mm.
    item.SyncWidth();
    EXPECT_EQ(item.Width(), Mm(30));
    item.SetWidth(Mm(45));
    item.SyncHeight();
    EXPECT_EQ(item.Height(), Mm(15));

    item.FAngle = 1; // turned, the picture is three times as high as wide: r = 0.3333
    item.SetHeight(Mm(30));
    item.SyncWidth();
    // The ratio is taken as 0.3333, not 1/3, so 30 mm gives 9.999 mm, not 10.
    EXPECT_EQ(item.Width(), Mm(9.999));

    TLabelPic svg(&doc);
    // The SVG's declared 200 x 100 sets its proportions to 2:1.
    svg.SetSvgText(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\"/>"));
    svg.SetWidth(Mm(20));
    svg.SyncHeight();
    EXPECT_EQ(svg.Height(), Mm(10));

    TLabelPic empty(&doc);
    // With no picture there is no ratio, and syncing leaves the default rectangle as it was.
    empty.SyncHeight();
    empty.SyncWidth();
    EXPECT_EQ(empty.ItemRect(), QRectF(QPointF(10, 10), QPointF(20, 20)));
}

TEST_F(LabelPicTest, CopyKeepsEverySettingAndThePicture)
{
    auto item = HalfBlackItem();
    item->SetName(QStringLiteral("Picture1"));
    item->SetOrder(3);
    item->SetSelected(true);
    item->FIsJustShow = true;
    item->FAngle = 2;
    item->FIsBlack = true;
    item->SetPathPara(QStringLiteral("pic"));
    item->FPathParaValue = QStringLiteral("/x.png");
    // The item is saved before copying, so the test can show that Copy leaves the original
    // unchanged.
    const QByteArray before = pictest::SaveItem(*item);

    const auto copied = item->Copy();
    auto *copy = dynamic_cast<TLabelPic *>(copied.get());
    ASSERT_NE(copy, nullptr);
    // The copy is offset by 5 mm each way and starts unselected.
    EXPECT_EQ(copy->ItemRect(), item->ItemRect().translated(5, 5));
    EXPECT_FALSE(copy->Selected());
    EXPECT_EQ(copy->Name(), item->Name());
    EXPECT_EQ(copy->Order(), 3);
    EXPECT_TRUE(copy->FIsJustShow);
    EXPECT_EQ(copy->FAngle, 2);
    EXPECT_TRUE(copy->FIsBlack);
    EXPECT_EQ(copy->FPathPara, QStringLiteral("pic"));
    EXPECT_EQ(copy->FPathParaValue, QStringLiteral("/x.png"));
    EXPECT_EQ(copy->FFileType, QStringLiteral("png"));
    EXPECT_EQ(copy->Picture().Bytes(), item->Picture().Bytes());
    EXPECT_EQ(pictest::SaveItem(*item), before);
}

TEST_F(LabelPicTest, StopSizingRendersTheScreenBitmapAtTheNewSize)
{
    auto item = HalfBlackItem();
    item->GenScreenBits();
    // 10 x 4 mm at 10 pixels per millimetre gives 100 x 40 pixels.
    EXPECT_EQ(item->bits.size(), QSize(100, 40));
    item->StartSizing(Mm(20), Mm(14));
    // Dragging the right-bottom corner from (20, 14) to (25, 16) mm makes the item 15 x 6 mm.
    item->SizingRightBottom(Mm(25), Mm(16));
    QImage canvas(300, 200, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        item->DrawSelf(painter, TFixed(), TFixed(), 1.0, false); // while dragging: stretched only
    }
    // While sizing, the bitmap is not rendered again.
    EXPECT_EQ(item->bits.size(), QSize(100, 40));
    item->StopSizing();
    // StopSizing renders at the new 15 x 6 mm: 150 x 60 pixels.
    EXPECT_EQ(item->bits.size(), QSize(150, 60));
}

} // namespace
