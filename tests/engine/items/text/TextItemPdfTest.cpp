// Text printed into a PDF is real text: a reader gets the words back, and the page looks as
// the same print does on an image.
#include <gtest/gtest.h>

#include "tests/engine/items/text/TextItemSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

namespace {

using namespace textitem;

const QString kLine1 = QString::fromUtf8("Brindomex 条码 Label 123");
// Qt writes the lowest code point of a glyph into a PDF font's text map, and the CJK faces
// share the glyphs of many common ideographs (一, 二, 日, 门 ...) with the Kangxi radicals,
// which then come back as the radicals. These lines stay clear of them.
const QString kLine2 = QString::fromUtf8("第三条 Line 2");

// Prints the item with the given turn onto one 300 dpi PDF page of the document's paper.
void PrintToPdf(TLabelText &item, const TLabelPrint &doc, int turn, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    const QSizeF paper(doc.FPaperWidth.ToDouble(), doc.FPaperHeight.ToDouble());
    writer.setPageSize(QPageSize(turn % 2 ? paper.transposed() : paper, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    using TPrint = void (TLabelText::*)(QPainter &, TFixed, TFixed, double, double);
    const TPrint prints[] = {&TLabelText::PrintSelf, &TLabelText::PrintSelf90, &TLabelText::PrintSelf180,
                             &TLabelText::PrintSelf270};
    (item.*prints[turn])(painter, TFixed(), TFixed(), kPrinterDotsPerMm, kPrinterDotsPerMm);
}

QString RunTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class TextItemPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *tool : {"pdftotext", "pdftoppm"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                << tool << " is missing: scripts/install-deps installs poppler-utils";
        doc.FPaperWidth = Mm(80);
        doc.FPaperHeight = Mm(72);
        item.SetLeft(Mm(3));
        item.SetTop(Mm(4));
        item.SetText(kLine1 + "\r\n" + kLine2);
        item.SetFontHeight(Mm(5));
        item.SetLineSpace(Mm(1));
        item.ChangeSizeByFontSize();
        dir = brxtest::FreshDir("textitem-pdf");
    }

    TLabelPrint doc;
    TLabelText item{&doc};
    QString dir;
};

// Latin and Chinese, upright and turned with the label, in the faces of label files: the
// PDF's text layer gives the lines back in order.
TEST_F(TextItemPdf, PrintedTextCanBeExtracted)
{
    struct TCase {
        const char *face;
        int charFace;
        int turn;
        bool italic;
    };
    const TCase cases[] = {
        {"微软雅黑", 0, 0, false}, {"宋体", 0, 0, true},      {"Arial", 0, 0, false},
        {"微软雅黑", 0, 1, false}, {"微软雅黑", 2, 0, false}, {"Arial", 3, 2, true},
    };
    for (const TCase &c : cases) {
        item.SetFontName(QString::fromUtf8(c.face));
        item.SetCharFace(c.charFace);
        item.SetItalic(c.italic);
        item.ChangeSizeByFontSize();
        item.Offset(Mm(3) - item.Left(), Mm(4) - item.Top());
        const QString pdf = dir + QString("/%1-%2-%3.pdf").arg(c.charFace).arg(c.turn).arg(c.italic);
        PrintToPdf(item, doc, c.turn, pdf);
        const QString text = RunTool("pdftotext", {pdf, "-"}).simplified();
        EXPECT_TRUE(text.contains(kLine1)) << c.face << " " << c.charFace << " " << text.toStdString();
        EXPECT_TRUE(text.contains(kLine2)) << c.face << " " << c.charFace << " " << text.toStdString();
        // A reader orders lines that run up or down the page its own way.
        if ((c.charFace + c.turn) % 2 == 0) {
            EXPECT_LT(text.indexOf(kLine1), text.indexOf(kLine2)) << c.face;
        }
    }
}

// What a PDF viewer shows is what the image print shows: the page rasterised at 300 dpi
// matches the same print on a 300 dpi image within a pixel.
TEST_F(TextItemPdf, PdfPageLooksLikeTheImagePrint)
{
    struct TCase {
        const char *face;
        int charFace;
        int turn;
        bool italic, underline;
        double fontWidth, charSpace;
    };
    const TCase cases[] = {
        {"微软雅黑", 0, 0, false, false, 0, 0},
        {"Arial", 0, 0, true, true, 0, 0.3},
        {"宋体", 1, 0, true, false, 0, 0},
        {"微软雅黑", 0, 3, false, false, 1.5, 0.2},
        {"Times New Roman", 2, 1, false, true, 0, 0},
    };
    for (const TCase &c : cases) {
        item.SetFontName(QString::fromUtf8(c.face));
        item.SetCharFace(c.charFace);
        item.SetItalic(c.italic);
        item.SetUnderLine(c.underline);
        item.SetFontWidth(Mm(c.fontWidth));
        item.SetCharSpace(Mm(c.charSpace));
        item.ChangeSizeByFontSize();
        item.Offset(Mm(3) - item.Left(), Mm(4) - item.Top());
        const QString pdf = dir + QString("/look-%1.pdf").arg(&c - cases);
        PrintToPdf(item, doc, c.turn, pdf);
        const QString png = pdf.chopped(4);
        RunTool("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", pdf, png});
        const QImage viewed = QImage(png + ".png").convertToFormat(QImage::Format_RGB32);
        const QImage printed = RenderPrint(item, doc, c.turn);
        // The viewer rounds the page's size its own way; the text lies well inside both.
        ASSERT_LE((viewed.size() - printed.size()).width(), 2) << c.face;
        ASSERT_LE((viewed.size() - printed.size()).height(), 2) << c.face;
        const QRect common = QRect(QPoint(), viewed.size()) & QRect(QPoint(), printed.size());
        const QImage a = printed.copy(common), b = viewed.copy(common);
        ASSERT_TRUE(InkBox(a).isValid());
        // Two rasterisers shade edges differently; the ink must agree within a pixel.
        EXPECT_EQ(InkMissingWithinOnePixel(a, b), 0) << c.face << " case " << (&c - cases);
        EXPECT_EQ(InkMissingWithinOnePixel(b, a), 0) << c.face << " case " << (&c - cases);
        const QRect inkA = InkBox(a), inkB = InkBox(b);
        EXPECT_LE((inkA.topLeft() - inkB.topLeft()).manhattanLength(), 2) << c.face << " case " << (&c - cases);
        EXPECT_LE((inkA.bottomRight() - inkB.bottomRight()).manhattanLength(), 2) << c.face << " case " << (&c - cases);
    }
}

} // namespace
