// Pages drawn on the recorder and played by the writer's thread onto a PDF printer come out
// as the same pages drawn straight onto the printer: the two files are rasterised by poppler
// and must agree pixel for pixel, and their text must read the same. The scene uses what
// labels use (text laid out by the painter and glyph runs, turned and clipped, bars as
// rectangle lists, paths, pictures) and state that must carry across save, restore and a
// new page.
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <gtest/gtest.h>

#include "platform/print/PageRecorder.h"
#include "platform/print/PageWriter.h"
#include "tests/support/TestSupport.h"

namespace {

std::unique_ptr<QPrinter> PdfPrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setResolution(300);
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(QSizeF(80, 50), QPageSize::Millimeter));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return printer;
}

TRawFontRecipe SansRecipe()
{
    return {QStringLiteral("sans"), [] {
                QFont font(QStringLiteral("DejaVu Sans"));
                font.setPixelSize(64);
                return QRawFont::fromFont(font);
            }};
}

void DrawPage(QPainter &p, int page)
{
    p.setRenderHint(QPainter::Antialiasing, page == 1);
    // Bars as one list of rectangles, under a translation.
    p.save();
    p.translate(40, 40);
    std::vector<QRectF> bars;
    for (int i = 0; i < 30; ++i)
        bars.emplace_back(i * 12 + (i % 3) * 2, 0, 4 + (i % 4) * 2, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRects(bars.data(), int(bars.size()));
    p.restore();

    // Text laid out by the painter, with an underline, then turned a quarter.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(36 + page * 4);
    font.setUnderline(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(40, 220), QStringLiteral("Lot 4711 – ÄÖ page %1").arg(page));
    p.save();
    p.translate(900, 60);
    p.rotate(90);
    font.setUnderline(false);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QPointF(0, 0), QStringLiteral("turned"));
    p.restore();

    // A glyph run clipped to a rectangle, inside a clip that is then widened by restore.
    p.save();
    p.setClipRect(QRect(30, 250, 600, 200));
    p.save();
    p.setClipRect(QRect(30, 250, 200, 60), Qt::IntersectClip);
    p.fillRect(QRect(0, 0, 1000, 1000), QColor(200, 200, 200));
    p.restore();
    const QRawFont raw = SansRecipe().Make();
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("Glyphs 123"));
    QList<QPointF> positions;
    qreal x = 0;
    for (const QPointF &advance : raw.advancesForGlyphIndexes(glyphs)) {
        positions << QPointF(x, 0);
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    p.translate(60, 330);
    p.setPen(QColor(20, 20, 120));
    DrawGlyphRunAnywhere(p, run, SansRecipe());
    p.restore();

    // Shapes: a dashed ellipse, a closed path, a polyline, a picture and a pixmap.
    p.setPen(QPen(Qt::black, 5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(650, 300, 200, 120));
    QPainterPath path;
    path.moveTo(700, 450);
    path.cubicTo(760, 380, 820, 520, 880, 450);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawPath(path);
    const QPointF line[] = {{40, 500}, {140, 560}, {240, 500}, {340, 560}};
    p.setPen(QPen(Qt::black, 3));
    p.drawPolyline(line, 4);
    QImage image(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int xx = 0; xx < 8; ++xx)
            image.setPixel(xx, y, (xx + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    p.drawImage(QRectF(400, 480, 80, 80), image);
    p.drawPixmap(QRectF(500, 480, 80, 80), QPixmap::fromImage(image), QRectF(0, 0, 8, 8));
    p.setOpacity(0.5);
    p.fillRect(QRect(600, 480, 80, 80), Qt::black);
    // Left as it is: the next page starts with this opacity on both painters.
}

QString ToolOutput(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(60000) && process.exitCode() == 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList Rasterised(const QString &pdf, const QString &prefix)
{
    ToolOutput(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"), pdf, prefix});
    QStringList pages;
    for (int n = 1; n <= 2; ++n)
        pages << prefix + QStringLiteral("-%1.pgm").arg(n);
    return pages;
}

} // namespace

TEST(PageRecorder, PagesPlayedOnTheWritersThreadMatchPagesDrawnStraight)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("page-recorder"));
    const QString straightPdf = dir + QStringLiteral("/straight.pdf");
    const QString playedPdf = dir + QStringLiteral("/played.pdf");
    {
        const auto printer = PdfPrinter(straightPdf);
        QPainter painter(printer.get());
        DrawPage(painter, 1);
        printer->newPage();
        DrawPage(painter, 2);
    }
    {
        const auto printer = PdfPrinter(playedPdf);
        QPainter painter(printer.get());
        TPageRecorder recorder(*printer);
        ASSERT_EQ(recorder.devType(), printer->devType());
        ASSERT_EQ(recorder.width(), printer->width());
        ASSERT_EQ(recorder.logicalDpiY(), printer->logicalDpiY());
        QPainter drawing(&recorder);
        TPageWriter writer(painter, [&] { return printer->newPage(); });
        DrawPage(drawing, 1);
        ASSERT_TRUE(writer.Submit(recorder.TakePage(), true));
        DrawPage(drawing, 2);
        ASSERT_TRUE(writer.Submit(recorder.TakePage(), false));
        ASSERT_TRUE(writer.End([&](bool failed) {
            EXPECT_FALSE(failed);
            painter.end();
        }));
    }
    const QStringList straight = Rasterised(straightPdf, dir + QStringLiteral("/straight"));
    const QStringList played = Rasterised(playedPdf, dir + QStringLiteral("/played"));
    for (int i = 0; i < 2; ++i) {
        const QImage a(straight[i]);
        const QImage b(played[i]);
        ASSERT_FALSE(a.isNull()) << i;
        EXPECT_EQ(a, b) << "page " << i + 1;
    }
    const QString straightText = ToolOutput(QStringLiteral("pdftotext"), {straightPdf, QStringLiteral("-")});
    EXPECT_TRUE(straightText.contains(QStringLiteral("Glyphs 123"))) << straightText.toStdString();
    EXPECT_TRUE(straightText.contains(QStringLiteral("ÄÖ page 2"))) << straightText.toStdString();
    EXPECT_EQ(ToolOutput(QStringLiteral("pdftotext"), {playedPdf, QStringLiteral("-")}), straightText);
}

TEST(PageRecorder, AFailedNewPageStopsTheWritingAndIsReported)
{
    QImage target(200, 200, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    TPageRecorder recorder(target);
    QPainter drawing(&recorder);
    int newPages = 0;
    TPageWriter writer(painter, [&] { return ++newPages < 2; });
    bool lastDrawn = false;
    drawing.fillRect(QRect(0, 0, 10, 10), Qt::black);
    EXPECT_TRUE(writer.Submit(recorder.TakePage(), true));
    drawing.fillRect(QRect(10, 0, 10, 10), Qt::black);
    writer.Submit(recorder.TakePage(), true); // its new page fails
    drawing.fillRect(QRect(20, 0, 10, 10), Qt::black);
    // Once the failure is known, nothing more is taken; the ending still runs, told of it.
    writer.Submit(recorder.TakePage(), false);
    bool toldFailed = false;
    EXPECT_FALSE(writer.End([&](bool failed) {
        toldFailed = failed;
        lastDrawn = target.pixelColor(25, 5) == Qt::black;
        painter.end();
    }));
    EXPECT_TRUE(toldFailed);
    EXPECT_FALSE(lastDrawn);
    EXPECT_EQ(newPages, 2);
}
