// Print runs and previews with a picture or PDF item whose file cannot be read: the run stops
// before its first label with a message that names the item and the path, instead of
// printing the previous record's picture and reporting success.
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

#include "PictureTestSupport.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelPdf.h"
#include "engine/items/LabelPic.h"
#include "engine/table/DmBar.h"
#include "engine/table/PackedTable.h"
#include "platform/AppError.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/support/LargePictures.h"
#include "tests/support/TestSupport.h"

namespace {

class UnreadableSourceRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = brxtest::FreshDir(QStringLiteral("unreadable-source"));
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
        printers.AddPrinter({QStringLiteral("Office"), {}, 100, true, true});
        doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("file")));
    }

    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir + QLatin1Char('/') + name;
        brxtest::WriteAll(path, bytes);
        return path;
    }

    template <typename TItem> TItem &AddItem(const QString &name)
    {
        auto item = std::make_unique<TItem>(&doc);
        item->SetName(name);
        item->SetPathPara(QStringLiteral("file"));
        TItem &ref = *item;
        doc.FItems.push_back(std::move(item));
        return ref;
    }

    // The message a print run and a preview stop with; empty when they do not stop.
    QStringList RunErrors()
    {
        QStringList errors;
        QImage page;
        for (const auto &run : std::initializer_list<std::function<void()>>{
                 [&] { doc.Print(1, 2, false, printers); }, [&] { doc.Preview(1, 2, page, 0, printers); }}) {
            try {
                run();
                errors << QString();
            } catch (const EAppError &e) {
                errors << e.Message();
            }
        }
        return errors;
    }

    QString dir;
    TRecordTable table;
    TLabelPrint doc;
    TRecordingPrintSystem printers;
};

TEST_F(UnreadableSourceRun, PathsThatCannotBeReadStopTheRunNamingItemAndPath)
{
    const QByteArray png = pictest::Encode(pictest::HalfBlack(20, 20), "png");
    const QByteArray pdf = pictest::MakePdf({Qt::red}, QPageSize(QSizeF(60, 80), QPageSize::Millimeter));
    struct TCase {
        bool pdfItem;
        QString path;
    };
    const TCase cases[] = {
        {false, dir + QStringLiteral("/gone.png")},
        {false, Write(QStringLiteral("notapicture.png"), "plain text")},
        {false, dir}, // a folder
        {true, dir + QStringLiteral("/gone.pdf")},
        {true, Write(QStringLiteral("notapdf.pdf"), "%PDF-1.4 cut short")},
    };
    for (const TCase &c : cases) {
        doc.FItems.clear();
        TLabelBitmapItem &item = c.pdfItem ? static_cast<TLabelBitmapItem &>(AddItem<TLabelPdf>(QStringLiteral("Pdf2")))
                                           : AddItem<TLabelPic>(QStringLiteral("Picture2"));
        // The previous record's file printed; this record's cannot be read.
        doc.SetParaValue(QStringLiteral("file"),
                         Write(c.pdfItem ? QStringLiteral("ok.pdf") : QStringLiteral("ok.png"), c.pdfItem ? pdf : png));
        EXPECT_EQ(RunErrors(), QStringList({QString(), QString()})) << c.path.toStdString();
        const size_t jobs = printers.Jobs().size();
        doc.SetParaValue(QStringLiteral("file"), c.path);
        for (const QString &error : RunErrors()) {
            EXPECT_TRUE(error.contains(item.Name()) && error.contains(c.path)) << error.toStdString();
        }
        EXPECT_EQ(printers.Jobs().size(), jobs) << c.path.toStdString();
    }
}

TEST_F(UnreadableSourceRun, DrawnFirstAnUnreadablePathStillStopsTheRun)
{
    // The design surface draws the new record before it prints: a path it could not read
    // must not count as loaded, or the run would print the previous record's file.
    const QByteArray png = pictest::Encode(pictest::HalfBlack(20, 20), "png");
    const QByteArray pdf = pictest::MakePdf({Qt::red}, QPageSize(QSizeF(60, 80), QPageSize::Millimeter));
    struct TCase {
        bool pdfItem;
        QString path;
    };
    const TCase cases[] = {
        {false, Write(QStringLiteral("notapicture.png"), "plain text")},
        {true, Write(QStringLiteral("notapdf.pdf"), "%PDF-1.4 cut short")},
        {false, dir + QStringLiteral("/gone.png")},
    };
    for (const TCase &c : cases) {
        doc.FItems.clear();
        TLabelBitmapItem &item = c.pdfItem ? static_cast<TLabelBitmapItem &>(AddItem<TLabelPdf>(QStringLiteral("Pdf2")))
                                           : AddItem<TLabelPic>(QStringLiteral("Picture2"));
        doc.SetParaValue(QStringLiteral("file"),
                         Write(c.pdfItem ? QStringLiteral("ok.pdf") : QStringLiteral("ok.png"), c.pdfItem ? pdf : png));
        EXPECT_EQ(RunErrors(), QStringList({QString(), QString()})) << c.path.toStdString();
        const size_t jobs = printers.Jobs().size();
        doc.SetParaValue(QStringLiteral("file"), c.path);
        QImage surface(400, 300, QImage::Format_RGB32);
        for (int redraw = 0; redraw < 2; ++redraw) {
            QPainter painter(&surface);
            doc.DrawSelf(painter, 1, 0, 0);
        }
        for (const QString &error : RunErrors()) {
            EXPECT_TRUE(error.contains(item.Name()) && error.contains(c.path)) << error.toStdString();
        }
        EXPECT_EQ(printers.Jobs().size(), jobs) << c.path.toStdString();
    }
}

TEST_F(UnreadableSourceRun, DamagedStoredPdfLoadsButDoesNotPrint)
{
    const QString file = QStringLiteral("<LablePrint><Items><TLabelPdf><Name>Pdf1</Name><Width>20</Width>"
                                        "<Height>20</Height><Data>JVBERi0xLjQKYnJva2Vu</Data></TLabelPdf>"
                                        "</Items></LablePrint>");
    ASSERT_TRUE(doc.LoadFromString(file));
    ASSERT_EQ(doc.FItems.size(), 1u);
    const QStringList errors = RunErrors();
    for (const QString &error : errors)
        EXPECT_TRUE(error.contains(QLatin1String("Pdf1"))) << error.toStdString();
    EXPECT_NE(errors.front(), QString());
    EXPECT_TRUE(printers.Jobs().empty());
}

// A picture a path parameter names that is refused for its size stops the run with the
// message the designer gives for the same file, naming the size: never only "cannot read".
TEST_F(UnreadableSourceRun, APictureRefusedForItsSizeStopsTheRunNamingItsSize)
{
    QImage noise(2600, 2600, QImage::Format_Grayscale8);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.scanLine(y)[x] = uchar((x * 7919 + y * 104729) % 251);
    const QByteArray noisePng = pictest::Encode(noise, "png");
    const struct {
        const char *id;
        QString path;
    } cases[] = {
        {"101 megapixels", brxtest::LargePng(10100, 10000, QImage::Format_Mono)},
        {"a 30000 x 30000 bomb", brxtest::PngBomb(30000)},
        {"a header that claims more than the file holds",
         Write(QStringLiteral("cut.png"), noisePng.left(noisePng.size() / 2))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        doc.FItems.clear();
        AddItem<TLabelPic>(QStringLiteral("Pic1"));
        TLabelPic designer(&doc);
        QString why;
        ASSERT_FALSE(designer.LoadImageFromFile(c.path, &why));
        ASSERT_FALSE(why.isEmpty());
        doc.SetParaValue(QStringLiteral("file"), c.path);
        EXPECT_EQ(RunErrors(), QStringList({why, why}));
        EXPECT_TRUE(printers.Jobs().empty());
    }
}

// A picture stored in a label file that is too large (a file made by another program) still
// opens, as a damaged PDF page does, but printing it is refused naming its size: never a label
// printed without it.
TEST_F(UnreadableSourceRun, AStoredPictureRefusedForItsSizeLoadsButDoesNotPrint)
{
    const QString packed = StreamToPackedText(QByteArrayView(brxtest::ReadAll(brxtest::PngBomb(30000))));
    ASSERT_TRUE(doc.LoadFromString(QStringLiteral("<LablePrint><Items><TLabelPic><Name>Pic1</Name><Width>20</Width>"
                                                  "<Height>20</Height><FileType>png</FileType><Image>%1</Image>"
                                                  "</TLabelPic></Items></LablePrint>")
                                       .arg(packed)));
    ASSERT_EQ(doc.FItems.size(), 1u);
    const QString why =
        TPictureRefusal{TPictureRefusal::TReason::TooLarge, {30000, 30000}}.Message(QStringLiteral("Pic1"));
    EXPECT_EQ(RunErrors(), QStringList({why, why}));
    EXPECT_TRUE(printers.Jobs().empty());
}

} // namespace
