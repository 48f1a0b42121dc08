/*
 * Checks the manual builder: GuideSection cuts one heading's section out of Markdown, and
 * WriteManualPdf turns Markdown with pictures into PDF files. The PDFs are read back with the
 * pdftotext, pdfimages and pdfinfo command-line tools through brxtest::ToolOutput, so the checks
 * see text, page count and embedded pictures as a reader would. The last test takes the guide
 * section from the repository's README.md and holds the manuals the build wrote against it.
 */
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/manual/ManualPdf.h"
#include "platform/AppError.h"
#include "tests/support/CupsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

const QString kHeading = QStringLiteral("A first label in five minutes");

QStringList BuiltManuals()
{
    // The same guide under two file names in the build's app folder; the last test expects their
    // bytes to be equal.
    return {QStringLiteral(BRX_BINARY_DIR "/app/Brindomex条码打印软件_用户手册V2.0.pdf"),
            QStringLiteral(BRX_BINARY_DIR "/app/Brindomex_User_Manual_V2.0.pdf")};
}

// Text of every page as one string: NFKC folds the ligature, and simplified() turns each run of
// whitespace, line breaks included, into one space, so a phrase broken across lines still matches.
QString PdfText(const QString &pdf)
{
    // Compatibility forms: the PDF's fonts set "fi" as one ligature glyph.
    return brxtest::ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

// The horizontal resolution of every picture in the PDF, from pdfimages -list (two heading
// lines, then one line per picture whose 13th column is x-ppi).
QList<int> PdfImageResolutions(const QString &pdf)
{
    const QStringList lines =
        brxtest::ToolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    QList<int> resolutions;
    // mid(2) skips the two heading lines; the empty piece after the final newline fails the column
    // count check.
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        // Only rows whose type column reads "image" count, so masks listed as rows of their own
        // are not taken as pictures.
        if (columns.size() > 12 && columns[2] == QLatin1String("image"))
            resolutions << columns[12].toInt();
    }
    return resolutions;
}

} // namespace

// The cases fix the rules: the section ends before the next "##" heading while a "###" stays
// inside, code fences hide headings in either direction, a missing heading gives an empty string,
// and CRLF becomes LF.
TEST(ManualGuideSection, TakesTheHeadingsSectionUpToTheNextOne)
{
    struct {
        const char *id;
        const char *markdown;
        const char *expected;
    } cases[] = {
        {"middle", "# T\n## Before\nb\n## A first label in five minutes\nx\n### sub\ny\n## After\nz\n",
         "## A first label in five minutes\nx\n### sub\ny"},
        {"last section", "## A first label in five minutes\nx\n", "## A first label in five minutes\nx\n"},
        {"missing", "## Other\nx\n", ""},
        {"a heading in a code block is text",
         "## A first label in five minutes\n```\n## not a heading\n```\nx\n## Next\n",
         "## A first label in five minutes\n```\n## not a heading\n```\nx"},
        {"a quoted heading in a code block does not start it", "```\n## A first label in five minutes\n```\n", ""},
        {"CRLF line ends", "## A first label in five minutes\r\nx\r\n## Next\r\n",
         "## A first label in five minutes\nx"},
    };
    // A section at the end keeps its final newline; one cut before a following heading ends
    // without it.
    for (const auto &c : cases)
        EXPECT_EQ(GuideSection(QString::fromUtf8(c.markdown), kHeading), QString::fromUtf8(c.expected)) << c.id;
}

TEST(ManualPdf, AMissingPictureIsAnErrorNotAnEmptyPlace)
{
    const QString folder = brxtest::FreshDir(QStringLiteral("manual-missing"));
    const QString pdf = folder + QStringLiteral("/m.pdf");
    // No picture file exists at that path, so writing must throw EAppError instead of leaving a
    // gap.
    EXPECT_THROW(WriteManualPdf(QStringLiteral("# M\n\n![shot](nowhere.png)\n"), folder, QStringLiteral("M"), {pdf}),
                 EAppError);
}

TEST(ManualPdf, PicturesWiderThanThePageAreScaledToFit)
{
    const QString folder = brxtest::FreshDir(QStringLiteral("manual-wide"));
    QImage wide(3000, 300, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    ASSERT_TRUE(wide.save(folder + QStringLiteral("/wide.png")));
    const QString pdf = folder + QStringLiteral("/m.pdf");
    WriteManualPdf(QStringLiteral("# Wide\n\n![wide](wide.png)\n\nAfter the picture.\n"), folder,
                   QStringLiteral("Wide"), {pdf});
    const QString info = brxtest::ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    // One page: the scaled picture and the line after it fit together.
    EXPECT_EQ(brxtest::PdfPageCount(info), 1) << info.toStdString();
    // 3000 pixels over the 170 mm of text are 448 per inch; not scaled, the picture would
    // keep its 96 per inch and run 31 inches off the page.
    const QList<int> resolutions = PdfImageResolutions(pdf);
    ASSERT_EQ(resolutions.size(), 1);
    EXPECT_NEAR(resolutions[0], 448, 2);
    EXPECT_TRUE(PdfText(pdf).contains(QLatin1String("After the picture."))) << PdfText(pdf).toStdString();
}

TEST(ManualPdf, TheBuildWritesTheGuideUnderBothNamesBesideTheProgram)
{
    const QString readme = QString::fromUtf8(brxtest::ReadAll(QStringLiteral(BRX_SOURCE_DIR "/README.md")));
    const QString guide = GuideSection(readme, kHeading);
    ASSERT_FALSE(guide.isEmpty()) << "README.md has no section " << kHeading.toStdString();
    // Counts "![alt](" openings, one per Markdown picture in the section.
    const int pictures = int(guide.count(QRegularExpression(QStringLiteral("!\\[[^]]*\\]\\("))));
    for (const QString &pdf : BuiltManuals()) {
        ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        const QString info = brxtest::ToolOutput(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QLatin1String("Brindomex User Manual V2.0"))) << info.toStdString();
        EXPECT_GE(brxtest::PdfPageCount(info), 2) << info.toStdString();
        const QString text = PdfText(pdf);
        for (const char *words : {"A first label in five minutes", "Print server", "make run"})
            EXPECT_TRUE(text.contains(QLatin1String(words))) << pdf.toStdString() << ": " << words;
        // Each manual must embed exactly one picture per Markdown picture.
        EXPECT_EQ(PdfImageResolutions(pdf).size(), pictures) << pdf.toStdString();
    }
    EXPECT_EQ(brxtest::ReadAll(BuiltManuals()[0]), brxtest::ReadAll(BuiltManuals()[1]));
}
