// Linear symbols printed through the real CUPS queues, judged on the printer's own dots: the
// PDF queue (300 dpi) and the ZPL label printers at 203 and 300 dpi. A symbol that would be
// cut at the label's edge or drawn with bars thinner than a dot stops the run before a job
// exists; one that fits prints and reads in zxing-cpp and zbarimg.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "barcode/refusal/BarcodeRefusal.h"
#include "engine/foundation/GLang.h"
#include "engine/items/LabelBar1D.h"
#include "platform/AppError.h"
#include "tests/barcode/linear/LinearTestSupport.h"
#include "tests/support/CupsTestSupport.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZplTestSupport.h"

namespace {

using namespace brxtest;

struct TSymbol {
    TbcBarcodeType Typ;
    QString Text;
    double Left, Top, Width; // mm; every symbol is 12 mm high
    bool PrintBetter;
};

constexpr double kBarHeight = 12;

TLabelBar1D &AddSymbol(TLabelPrint &doc, const TSymbol &s)
{
    auto item = std::make_unique<TLabelBar1D>(&doc);
    item->SetName(QStringLiteral("Bar%1").arg(doc.FItems.size() + 1));
    item->SetBarcodeType(s.Typ);
    item->SetText(s.Text);
    item->SetShowText(false);
    item->SetPrintBetter(s.PrintBetter);
    item->SetLeft(TFixed::FromDouble(s.Left));
    item->SetTop(TFixed::FromDouble(s.Top));
    item->SetWidth(TFixed::FromDouble(s.Width));
    item->SetHeight(TFixed::FromDouble(kBarHeight));
    TLabelBar1D &added = *item;
    doc.FItems.push_back(std::move(item));
    return added;
}

void SetPaper(TLabelPrint &doc, double width, double height)
{
    doc.FPaperWidth = doc.FWidth = TFixed::FromDouble(width);
    doc.FPaperHeight = doc.FHeight = TFixed::FromDouble(height);
}

// The message of the run's refusal; empty when the run did not raise.
QString RunRefusal(TLabelPrint &doc, TPrintSystem &printers)
{
    try {
        doc.Print(1, 1, false, printers);
    } catch (const EAppError &error) {
        return error.Message();
    }
    return {};
}

QString Refusal(const QString &item, const TBarcodeRefusal &refusal)
{
    return QStringLiteral("%1:%2 (%3)")
        .arg(CurrentLang().Msg(&TGLang::sMsgBarcodeContentError), item, RefusalText(refusal));
}

// The band of `page` (at `dpi`) across the whole width around a symbol at `top` mm, with room
// above and below, as a scanner sees it.
QImage Band(const QImage &page, double top, int dpi)
{
    const double p = dpi / 25.4;
    return page.copy(QRect(0, int((top - 4) * p), page.width(), int((kBarHeight + 8) * p)));
}

// A picture with a white margin all round, so a symbol at the picture's edge keeps a quiet zone.
QImage WithMargin(const QImage &image, int margin)
{
    QImage framed(image.size() + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter painter(&framed);
    painter.drawImage(margin, margin, image);
    return framed;
}

// Both zxing-cpp and zbarimg read `text` from a picture of one symbol; zbarimg names the
// symbology before it (`zbarName`, "I2/5:").
void ExpectReads(const QImage &image, const QString &text, const std::string &zbarName)
{
    EXPECT_EQ(ZxingRead(image).Text, text.toStdString());
    EXPECT_EQ(ZbarRead(image), std::vector<std::string>{zbarName + text.toStdString()});
}

const QString kDigits200 = QString(200, QLatin1Char('7'));
const QString kDigits100 = QString(100, QLatin1Char('3'));
const QString kDigits40 = QString(40, QLatin1Char('5'));
const QString kLetters40 = QString(40, QLatin1Char('x'));

using R = TBarcodeReason;

} // namespace

using PrintedWholePdf = TCupsJobTest;

// The three symbols a user saw printed cut or unreadable on 100 mm paper and reported as
// printed: each run now stops naming the item and why, before the queue gets a job.
TEST_F(PrintedWholePdf, SymbolsThatCannotPrintWholeStopTheRun)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    const struct {
        const char *Id;
        TSymbol Symbol;
        TBarcodeRefusal Expected;
    } cases[] = {
        {"interleaved 2 of 5 of 200 digits needs 119 mm from 5 mm",
         {bcCode_2_5_interleaved, kDigits200, 5, 5, 80, true},
         {R::PastLabelEdge, {QStringLiteral("Interleaved 25"), QStringLiteral("24.3")}}},
        {"Code 128B of 40 letters from 60 mm spills past the paper",
         {bcCode128B, kLetters40, 60, 5, 30, true},
         {R::PastLabelEdge, {QStringLiteral("Code128B"), QStringLiteral("0.3")}}},
        {"200 digits squeezed into 80 mm: bars below one dot",
         {bcCode_2_5_interleaved, kDigits200, 5, 5, 80, false},
         {R::BarsTooNarrow,
          {QStringLiteral("Interleaved 25"), QStringLiteral("119.3"), QStringLiteral("300"), QStringLiteral("80.0")}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Id);
        doc.FItems.clear();
        SetPaper(doc, 100, 30);
        const TLabelBar1D &bar = AddSymbol(doc, c.Symbol);
        EXPECT_EQ(RunRefusal(doc, cups).toStdString(), Refusal(bar.Name(), c.Expected).toStdString());
    }
}

// The same symbols given room print on the PDF queue and read back from the PDF.
TEST_F(PrintedWholePdf, SymbolsWithRoomPrintAndRead)
{
    SetPaper(doc, 130, 70);
    const TSymbol symbols[] = {
        {bcCode_2_5_interleaved, kDigits200, 5, 5, 80, true},      // fitted to 1408 dots, 119.2 mm
        {bcCode128B, kLetters40, 55, 25, 30, true},                // 475 dots, ending at 95.2 mm
        {bcCode_2_5_interleaved, kDigits100, 5, 45, 119.9, false}, // 708 modules over 1416 dots
    };
    for (const TSymbol &s : symbols)
        AddSymbol(doc, s);
    ASSERT_EQ(RunRefusal(doc, cups), QString());
    const QString pdf = WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << title.toStdString();
    const QString prefix = FreshDir(QStringLiteral("printed-whole")) + QStringLiteral("/page");
    ASSERT_TRUE(
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix}));
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const std::string readable[] = {"I2/5:", "CODE-128:", "I2/5:"};
    for (size_t i = 0; i < std::size(symbols); ++i) {
        SCOPED_TRACE(symbols[i].Text.toStdString());
        ExpectReads(WithMargin(Band(page, symbols[i].Top, 300), 40), symbols[i].Text, readable[i]);
    }
}

class PrintedWholeZpl : public TCupsJobTest {
protected:
    // Prints the document on the ZPL queue of `dpi`; the page the printer received, or a null
    // image with `refusal` set when the run stopped.
    QImage PrintOnLabelPrinter(int dpi, QString *refusal)
    {
        EXPECT_TRUE(cups.PrinterNames().contains(ZplQueueName(dpi)))
            << "CUPS queue " << ZplQueueName(dpi).toStdString() << " is missing: run scripts/start-cups";
        TRawSocketPrinter printer;
        EXPECT_TRUE(printer.ListenAsQueue(dpi));
        doc.FPrinterName = ZplQueueName(dpi);
        *refusal = RunRefusal(doc, cups);
        if (!refusal->isEmpty())
            return {};
        const std::vector<QImage> graphics = DecodeZplGraphics(printer.ReceiveJob());
        return graphics.size() == 1 ? graphics.front() : QImage();
    }

    // Prints the document on the ZPL queue of `dpi`: it is not refused, and its one
    // interleaved 2 of 5 symbol reads as `text`.
    void ExpectPrintsAndReads(int dpi, const QString &text)
    {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        QString refusal;
        const QImage page = PrintOnLabelPrinter(dpi, &refusal);
        ASSERT_EQ(refusal, QString());
        ASSERT_FALSE(page.isNull());
        ExpectReads(WithMargin(page, 40), text, "I2/5:");
    }
};

// On a label printer the printer's dots decide: 100 digits fitted to whole dots are 708
// dots, 59.9 mm at 300 dpi but 88.6 mm at 203 dpi, so from 5 mm on an 80 mm label the same
// label prints and reads on the one printer and is refused on the other, never cut.
TEST_F(PrintedWholeZpl, ThePrinterResolutionDecides)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    SetPaper(doc, 80, 25);
    const TLabelBar1D &bar = AddSymbol(doc, {bcCode_2_5_interleaved, kDigits100, 5, 5, 40, true});
    // The designer, at the document's 300 dpi, has nothing to show but the symbol.
    EXPECT_TRUE(bar.CheckContent(nullptr));

    ExpectPrintsAndReads(300, kDigits100);

    QString refusal;
    EXPECT_TRUE(PrintOnLabelPrinter(203, &refusal).isNull());
    EXPECT_EQ(refusal.toStdString(),
              Refusal(bar.Name(), {R::PastLabelEdge, {QStringLiteral("Interleaved 25"), QStringLiteral("13.7")}})
                  .toStdString());
}

// A symbol with room at 203 dpi prints there with every module two whole dots and reads.
TEST_F(PrintedWholeZpl, SymbolWithRoomPrintsAt203DpiAndReads)
{
    SetPaper(doc, 90, 25);
    AddSymbol(doc, {bcCode_2_5_interleaved, kDigits40, 5, 5, 80, true}); // 288 modules, 576 dots
    ExpectPrintsAndReads(203, kDigits40);
}
