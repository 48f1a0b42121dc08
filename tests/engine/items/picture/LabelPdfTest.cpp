// The PDF item: PDFs written by QPdfWriter (and one A4 page written by hand), the first
// page only, the label file, damaged data and files that are no PDF.
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "PictureTestSupport.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/XmlNode.h"
#include "engine/items/LabelPdf.h"
#include "platform/AppError.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using pictest::DarkPixels;

// Converts millimetres to the TFixed values that the item's size setters and getters use, so every
// size in these tests reads in millimetres.
TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

// One empty page with a MediaBox of exactly A4 in points (QPdfWriter rounds to whole points).
QByteArray A4Pdf()
{
    // The MediaBox is 595.2756 by 841.8898 points, a height to width ratio of about 1.41421, which
    // the sync test below depends on.
    return pictest::HandWrittenPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.2756 841.8898] >>"});
}

// The test is true if any pixel that is not fully transparent is strongly red with little green.
// The tests use it to tell whether the red second page of a PDF was drawn anywhere.
bool HasReddish(const QImage &image)
{
    // Converting to ARGB32 first makes qAlpha meaningful for any source format, so the transparent
    // white of an item bitmap is never counted.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) > 0 && qRed(p) > 128 && qGreen(p) < 100)
                return true;
        }
    return false;
}

class LabelPdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own folder named after the test, so the files the tests write never
        // collide.
        dir = brxtest::FreshDir(QStringLiteral("pdf-") +
                                QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // 254 dots per inch is 10 pixels per millimetre, so a 6 x 8 mm item renders at 60 x 80
        // pixels.
        doc.FDPI = 254;
        // This is a two-page 60 x 80 mm PDF built from black and red. The tests find black on the
        // first page's left half, and they treat any red as a sign that the second page leaked in.
        twoPages = pictest::MakePdf({Qt::black, Qt::red}, QPageSize(QSizeF(60, 80), QPageSize::Millimeter));
    }

    // Writes the bytes into the test's folder and returns the full path, ready for
    // LoadImageFromFile.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir + QLatin1Char('/') + name;
        brxtest::WriteAll(path, bytes);
        return path;
    }

    // A 6 x 8 mm item showing the first page of `twoPages`.
    std::unique_ptr<TLabelPdf> PageItem()
    {
        auto item = std::make_unique<TLabelPdf>(&doc);
        // This loads from a real file, so the item takes the file path, not just bytes.
        item->LoadImageFromFile(Write(QStringLiteral("two.pdf"), twoPages));
        // The size is set relative to Left and Top, so the item keeps its default position at (10,
        // 10) mm. 6 x 8 mm keeps the page's 60:80 proportions.
        item->SetRight(item->Left() + Mm(6));
        item->SetBottom(item->Top() + Mm(8));
        return item;
    }

    QString dir;
    TLabelPrint doc;
    QByteArray twoPages;
};

// The test pins the defaults of a new item and the exact order of the elements Save2Node writes.
// Any change to that order fails here.
TEST_F(LabelPdfTest, CreateDefaultsAndTheElementsWrittenInOrder)
{
    TLabelPdf item(&doc);
    EXPECT_EQ(item.ClassName(), QStringLiteral("TLabelPdf"));
    EXPECT_EQ(item.ItemRect(), QRectF(QPointF(10, 10), QPointF(20, 20)));
    EXPECT_TRUE(item.IsRegularRect);
    // No bytes have been loaded yet, so no document is open.
    EXPECT_FALSE(item.IsOpen());
    TXmlDocument xml(QStringLiteral("TLabelPdf"));
    item.Save2Node(xml.Root());
    QStringList names;
    for (const TXmlNode &child : xml.Root().Elements())
        names << child.Name();
    EXPECT_EQ(names, QStringList({"Name", "Left", "Top", "Width", "Height", "Order", "Selected", "IsJustShow",
                                  "PathPara", "PathParaValue", "Data", "Angle", "IsBlack"}));
}

TEST_F(LabelPdfTest, A4PageSyncedAtAWidthOf70_71GetsAHeightOf100)
{
    TLabelPdf item(&doc);
    item.LoadFromBytes(A4Pdf());
    // 70.71 mm times the A4 ratio of about 1.41421 is roughly 99.999, which the test expects to
    // come out as exactly Mm(100).
    item.SetWidth(Mm(70.71));
    item.SyncHeight();
    EXPECT_EQ(item.Height(), Mm(100));
    item.SetHeight(Mm(200));
    // Going the other way, 200 mm divided by 1.41421 is about 141.42 mm.
    item.SyncWidth();
    EXPECT_EQ(item.Width(), Mm(141.42));
}

TEST_F(LabelPdfTest, OnlyTheFirstPageIsShownAndPrinted)
{
    auto item = PageItem();
    item->GenScreenBits();
    // At 10 pixels per millimetre the 6 x 8 mm item gives exactly 60 x 80 pixels.
    ASSERT_EQ(item->bits.size(), QSize(60, 80));
    // The rectangles keep two pixels clear of each edge and of the middle, so anti-aliased borders
    // do not affect the counts.
    EXPECT_EQ(DarkPixels(item->bits, QRect(2, 2, 26, 76)), 26 * 76); // the page's black left half
    EXPECT_EQ(DarkPixels(item->bits, QRect(32, 2, 26, 76)), 0);
    EXPECT_EQ(item->bits.pixel(45, 40), 0x00FFFFFFu); // the page's white is transparent
    // No red anywhere proves that the second page was never rendered onto the screen bitmap.
    EXPECT_FALSE(HasReddish(item->bits));
    // 100 x 48 pixels is the default 50 x 24 mm paper at the 2 pixels per millimetre passed to
    // PrintSelf.
    QImage paper(100, 48, QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        item->PrintSelf(painter, TFixed(), TFixed(), 2, 2);
    }
    EXPECT_FALSE(HasReddish(paper));
    // The item at (10, 10) mm lands at (20, 20) pixels and spans 12 x 16 pixels. Its black left
    // half is 6 x 16 = 96 pixels, and the threshold of more than 80 leaves room for soft edges.
    EXPECT_GT(DarkPixels(paper, QRect(20, 20, 6, 16)), 80);
}

TEST_F(LabelPdfTest, AVeryLongItemIsRenderedWithEachSideCapped)
{
    // 1 mm by ten metres at 10 pixels a millimetre: few pixels in all, but a strip far
    // longer than anything the renderer should be asked for. It keeps its proportions.
    auto item = PageItem();
    item->SetRight(item->Left() + Mm(1));
    // At 10 pixels per millimetre this asks for 10 x 100000 pixels.
    item->SetBottom(item->Top() + Mm(10000));
    item->GenScreenBits();
    ASSERT_FALSE(item->bits.isNull());
    // The long side must end up between 2^14 and 2^15 pixels.
    EXPECT_LE(item->bits.height(), 32768);
    EXPECT_GE(item->bits.height(), 16384);
    EXPECT_GE(item->bits.width(), 1);
    // Keeping the 1:10000 proportions, a height of 32768 gives a width of about 3.3, so 1 to 4
    // pixels is accepted.
    EXPECT_LE(item->bits.width(), 4);
}

TEST_F(LabelPdfTest, AHugeItemIsRenderedWithinTheAreaCap)
{
    // A metre square at 10 pixels a millimetre: rendered whole it would take seconds and
    // hundreds of megabytes on every load; an A4 page at 300 dpi still renders whole.
    auto item = PageItem();
    // Uncapped, this would be 10000 x 10000 = 10^8 pixels.
    item->SetRight(item->Left() + Mm(1000));
    item->SetBottom(item->Top() + Mm(1000));
    item->GenScreenBits();
    ASSERT_FALSE(item->bits.isNull());
    // The area cap is 2^24 = 16,777,216 pixels, which a 4096 x 4096 square fills exactly.
    EXPECT_LE(qint64(item->bits.width()) * item->bits.height(), qint64(1) << 24);
    EXPECT_EQ(item->bits.width(), item->bits.height());
    // The 99 per cent floor proves the cap is used almost fully, not undershot by a wide margin.
    EXPECT_GT(qint64(item->bits.width()) * item->bits.height(), (qint64(1) << 24) * 99 / 100);
}

TEST_F(LabelPdfTest, RenderingAgreesWithPoppler)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The test fails rather than skips when the tool is absent, so the comparison cannot pass
    // unnoticed.
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm is missing: scripts/install-deps installs poppler-utils";
    const QByteArray pdf = pictest::MakePdf({Qt::black}, QPageSize(QSizeF(60, 80), QPageSize::Millimeter));
    const QString file = Write(QStringLiteral("one.pdf"), pdf);
    QProcess process;
    // -scale-to-x and -scale-to-y force exactly 60 x 80 pixels, matching the item at 10 pixels per
    // millimetre. -singlefile writes poppler.png without a page number in the name.
    process.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
                             QStringLiteral("60"), QStringLiteral("-scale-to-y"), QStringLiteral("80"), file,
                             dir + QStringLiteral("/poppler")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QImage poppler(dir + QStringLiteral("/poppler.png"));
    ASSERT_EQ(poppler.size(), QSize(60, 80));

    TLabelPdf item(&doc);
    item.LoadImageFromFile(file);
    item.SetWidth(Mm(6));
    item.SetHeight(Mm(8));
    item.GenScreenBits();
    // The item's white is transparent, so its bitmap is flattened before comparing gray levels
    // with the opaque PNG.
    const QImage ours = pictest::Flatten(item.bits);
    int differing = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x)
            differing += (qGray(ours.pixel(x, y)) < 128) != (qGray(poppler.pixel(x, y)) < 128);
    EXPECT_LE(differing, 80); // at most an edge column of difference
}

TEST_F(LabelPdfTest, SavedAndLoadedShowsTheSamePageWithItsBytesUnchanged)
{
    auto item = PageItem();
    // Every setting is given a non-default value, so any field lost in the round trip shows up
    // after reloading.
    item->FAngle = 1;
    item->FIsBlack = true;
    item->FIsJustShow = true;
    item->SetPathPara(QStringLiteral("file"));
    item->FPathParaValue = QStringLiteral("/somewhere/x.pdf");
    item->GenScreenBits();
    const QByteArray saved = pictest::SaveItem(*item);

    TXmlDocument xml;
    ASSERT_TRUE(xml.LoadFromBytes(saved));
    const QStringList lines =
        xml.Root().vecGetSonValue(QStringLiteral("Data"), QString()).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 1);
    // The first line has 76 characters, the MIME line length.
    EXPECT_EQ(lines.first().size(), 76);
    EXPECT_EQ(QByteArray::fromBase64(lines.join(QString()).toLatin1()), twoPages); // not compressed

    TLabelPdf loaded(&doc);
    pictest::LoadItem(loaded, saved);
    EXPECT_EQ(loaded.Bytes(), twoPages);
    EXPECT_TRUE(loaded.IsOpen());
    EXPECT_EQ(loaded.FAngle, 1);
    EXPECT_TRUE(loaded.FIsBlack);
    EXPECT_TRUE(loaded.FIsJustShow);
    EXPECT_EQ(loaded.FPathPara, QStringLiteral("file"));
    EXPECT_EQ(loaded.FPathParaValue, QStringLiteral("/somewhere/x.pdf"));
    // Loading renders the screen bitmap at once.
    EXPECT_EQ(loaded.bits, item->bits);
    // Saving the loaded item gives the same bytes, so load followed by save is lossless for this
    // item.
    EXPECT_EQ(pictest::SaveItem(loaded), saved);
}

TEST_F(LabelPdfTest, FileThatIsNoPdfChangesNothingAndIsReported)
{
    auto item = PageItem();
    item->GenScreenBits();
    const QImage before = item->bits;
    // There are three kinds of failure: a text file, a path that does not exist, and the first
    // half of a valid PDF.
    for (const QString &file : {Write(QStringLiteral("notes.pdf"), "just text"), dir + QStringLiteral("/missing.pdf"),
                                Write(QStringLiteral("half.pdf"), twoPages.left(twoPages.size() / 2))}) {
        // Each failure throws, yet leaves the earlier bytes, the open document and the rendered
        // page exactly as they were.
        EXPECT_THROW(item->LoadImageFromFile(file), EAppError) << file.toStdString();
        EXPECT_EQ(item->Bytes(), twoPages);
        EXPECT_TRUE(item->IsOpen());
        item->GenScreenBits();
        EXPECT_EQ(item->bits, before);
    }
}

// Loading from a label file behaves differently from loading a file. It never throws; the item
// stays closed, shows a blank bitmap, and keeps the stored bytes so that saving writes them back.
TEST_F(LabelPdfTest, DamagedDataStillLoadsShowsNothingAndKeepsItsBytes)
{
    struct Case {
        const char *name;
        QByteArray data; // the text of "Data"
    };
    const QByteArray half = twoPages.left(twoPages.size() / 2);
    const Case cases[] = {
        {"cut short", half.toBase64()},
        {"not a PDF", QByteArray("plain text").toBase64()},
        {"not Base64", QByteArray("@@==##")},
    };
    for (const Case &c : cases) {
        TXmlDocument xml(QStringLiteral("TLabelPdf"));
        // The size is given, so the blank bitmap has a real size to check.
        xml.Root().vecSetSonValue(QStringLiteral("Width"), QStringLiteral("6"));
        xml.Root().vecSetSonValue(QStringLiteral("Height"), QStringLiteral("8"));
        xml.Root().vecSetSonValue(QStringLiteral("Data"), QString::fromLatin1(c.data));
        TLabelPdf item(&doc);
        // A throw here would stop loading the whole label, which is why none is allowed.
        ASSERT_NO_THROW(pictest::LoadItem(item, xml.SaveToBytes())) << c.name;
        EXPECT_FALSE(item.IsOpen()) << c.name;
        EXPECT_EQ(DarkPixels(item.bits, item.bits.rect()), 0) << c.name;
        TXmlDocument again(QStringLiteral("TLabelPdf"));
        item.Save2Node(again.Root());
        const QByteArray kept =
            QByteArray::fromBase64(again.Root().vecGetSonValue(QStringLiteral("Data"), {}).toLatin1());
        // The expected value is the same decode of the stored text, so the item writes back
        // whatever it read, even text that is not Base64.
        EXPECT_EQ(kept, QByteArray::fromBase64(c.data)) << c.name;
    }
}

TEST_F(LabelPdfTest, JustShownPdfPrintsNothing)
{
    auto item = PageItem();
    item->FIsJustShow = true;
    QImage paper(200, 200, QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        item->PrintSelf(painter, TFixed(), TFixed(), 2, 2);
        // All four print directions are tried, since each has its own entry point.
        item->PrintSelf90(painter, TFixed(), TFixed(), 2, 2);
        item->PrintSelf180(painter, TFixed(), TFixed(), 2, 2);
        item->PrintSelf270(painter, TFixed(), TFixed(), 2, 2);
    }
    EXPECT_EQ(DarkPixels(paper, paper.rect()), 0);
}

TEST_F(LabelPdfTest, PathParameterLoadsPdfsAndRefusesWhatCannotBeUsed)
{
    // The cases name what went wrong in the English words of the delivered language file.
    const brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    // The log is written into the test's folder, and the global pointer is swapped so the item's
    // messages land there. The old pointer is restored before the file is read.
    TLog log(dir);
    TLog *previous = gLog;
    gLog = &log;
    auto item = PageItem();
    item->SetName(QStringLiteral("Pdf7"));
    // The parameter must exist in the document before the item is bound to it by name.
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("file")));
    item->SetPathPara(QStringLiteral("file"));
    const QByteArray allRed = pictest::MakePdf({Qt::red}, QPageSize(QSizeF(60, 80), QPageSize::Millimeter));
    // The lambda sets the record's value and then prints; PrintSelf is where the item reads the
    // parameter and loads its file.
    auto printed = [&](const QString &value) {
        doc.SetParaValue(QStringLiteral("file"), value);
        QImage paper(100, 48, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        item->PrintSelf(painter, TFixed(), TFixed(), 2, 2);
        // The painter is ended before the image is returned, so all drawing is finished on the
        // copy that is handed back.
        painter.end();
        return paper;
    };
    // An all-red page proves that the parameter's file was printed, not the two-page PDF the item
    // started with.
    EXPECT_TRUE(HasReddish(printed(Write(QStringLiteral("red.pdf"), allRed))));
    // A file that is no PDF, or is not there, never prints the previous record's page: the
    // run stops with the item and the path, and the item keeps the page it had.
    for (const QString &unusable : {Write(QStringLiteral("text.pdf"), "no pdf"), dir + QStringLiteral("/gone.pdf")}) {
        try {
            printed(unusable);
            // This line is reached only if printing an unusable file did not throw.
            ADD_FAILURE() << unusable.toStdString() << " printed";
        } catch (const EAppError &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("Pdf7")) && e.Message().contains(unusable))
                << e.Message().toStdString();
        }
    }
    // After both failures, the item still holds the last good PDF, the red one.
    EXPECT_EQ(item->Bytes(), allRed);
    gLog = previous;
    const QString text = QString::fromUtf8(brxtest::ReadAll(log.GetFileName()));
    // Both kinds of failure are logged. The second check is the same missing-file text the picture
    // item logs.
    EXPECT_TRUE(text.contains(QStringLiteral("cannot be opened as a PDF document")));
    EXPECT_TRUE(text.contains(QStringLiteral("该图像文件不存在")));
}

TEST_F(LabelPdfTest, CopyKeepsSettingsAndBytes)
{
    auto item = PageItem();
    item->FAngle = 3;
    item->FIsBlack = true;
    item->SetPathPara(QStringLiteral("file"));
    const auto copied = item->Copy();
    auto *copy = dynamic_cast<TLabelPdf *>(copied.get());
    ASSERT_NE(copy, nullptr);
    // A copy is placed 5 mm right of and below the original.
    EXPECT_EQ(copy->ItemRect(), item->ItemRect().translated(5, 5));
    EXPECT_EQ(copy->Bytes(), twoPages);
    EXPECT_TRUE(copy->IsOpen());
    EXPECT_EQ(copy->FAngle, 3);
    EXPECT_TRUE(copy->FIsBlack);
    EXPECT_EQ(copy->FPathPara, QStringLiteral("file"));
    copy->GenScreenBits();
    item->GenScreenBits();
    // The copy renders the same page as the original from its copied bytes.
    EXPECT_EQ(copy->bits, item->bits);
}

} // namespace
