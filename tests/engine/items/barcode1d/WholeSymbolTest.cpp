// A linear symbol prints whole or not at all: the content check refuses one whose narrowest
// bar would be thinner than a dot at the resolution it is drawn at (the printer's while a
// run has one bound, else the document's), or whose bars would reach past its label's edge,
// and names the reason; the print loop and the preview stop on it, naming the item, before
// anything reaches the printer, and the design surface shows the same reason.
#include <QPainter>
#include <gtest/gtest.h>

#include "Bar1DTestSupport.h"
#include "barcode/refusal/BarcodeRefusal.h"
#include "engine/render/HelperPrint.h"
#include "platform/AppError.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/support/LanguageSupport.h"

namespace {

// A 100 × 30 mm label on paper of its size, at the document's 300 dpi.
class Bar1DWholeSymbol : public testing::Test {
protected:
    void SetUp() override
    {
        document.FDPI = 300;
        document.FPaperWidth = document.FWidth = TFixed::FromInt(100);
        document.FPaperHeight = document.FHeight = TFixed::FromInt(30);
    }

    TLabelBar1D &Add(TbcBarcodeType typ, const QString &text, const QRectF &mm, int rotation, bool printBetter)
    {
        auto item = std::make_unique<TLabelBar1D>(&document);
        item->SetBarcodeType(typ);
        item->SetText(text);
        item->SetRotation(rotation);
        item->SetPrintBetter(printBetter);
        item->SetShowText(false);
        item->SetLeft(TFixed::FromDouble(mm.left()));
        item->SetTop(TFixed::FromDouble(mm.top()));
        item->SetWidth(TFixed::FromDouble(mm.width()));
        item->SetHeight(TFixed::FromDouble(mm.height()));
        TLabelBar1D &added = *item;
        document.FItems.push_back(std::move(item));
        return added;
    }

    TLabelPrint document;
};

const QString kDigits200 = QString(200, QLatin1Char('7'));
const QString kDigits100 = QString(100, QLatin1Char('3'));
const QString kLetters40 = QString(40, QLatin1Char('x'));
const QString kLetters20 = QString(20, QLatin1Char('x'));

struct TWholeCase {
    const char *Id;
    TbcBarcodeType Typ;
    QString Text;
    QRectF Mm; // left, top, width, height
    int Rotation;
    bool PrintBetter;
    int PrinterDpi; // 0: no printer bound, so the document's 300 dpi
    TBarcodeRefusal Expected;
    // Whether a printed symbol reads: one stretched by a fraction of a dot a module prints
    // whole, but its narrow bars come out one or two dots, as wide as its wide ones.
    bool Reads = true;
};

// Interleaved 2 of 5 of 200 digits is 1408 modules, of 100 digits 708; Code 128B of 40
// letters is 475, of 20 letters 255, and Code 128 of "1234567890" 79.
std::vector<TWholeCase> WholeCases()
{
    using R = TBarcodeReason;
    const QString i25 = QStringLiteral("Interleaved 25");
    const QString b128 = QStringLiteral("Code128B");
    // clang-format off
    return {
        {"200 digits fitted to whole modules run 119.2 mm from 5 mm, past a 100 mm label",
         bcCode_2_5_interleaved, kDigits200, {5, 5, 80, 15}, 0, true, 0, {R::PastLabelEdge, {i25, "24.3"}}},
        {"200 digits squeezed into 80 mm: modules of 0.67 dots",
         bcCode_2_5_interleaved, kDigits200, {5, 5, 80, 15}, 0, false, 0, {R::BarsTooNarrow, {i25, "119.3", "300", "80.0"}}},
        {"40 letters fitted to whole modules from 60 mm end at 100.2 mm",
         bcCode128B, kLetters40, {60, 5, 30, 15}, 0, true, 0, {R::PastLabelEdge, {b128, "0.3"}}},
        {"20 letters from 60 mm fit", bcCode128B, kLetters20, {60, 5, 30, 15}, 0, true, 0, {}},
        {"100 digits in 80 mm: 1.3 dots a module at 300 dpi",
         bcCode_2_5_interleaved, kDigits100, {5, 5, 80, 15}, 0, false, 300, {}, false},
        {"the same on a 203 dpi printer: 0.9 dots a module",
         bcCode_2_5_interleaved, kDigits100, {5, 5, 80, 15}, 0, false, 203, {R::BarsTooNarrow, {i25, "88.6", "203", "80.0"}}},
        {"the same on a 600 dpi printer", bcCode_2_5_interleaved, kDigits100, {5, 5, 80, 15}, 0, false, 600, {}},
        {"100 digits in 45 mm: 0.75 dots a module at the document's 300 dpi",
         bcCode_2_5_interleaved, kDigits100, {5, 5, 45, 15}, 0, false, 0, {R::BarsTooNarrow, {i25, "60.0", "300", "45.0"}}},
        {"the same on a 600 dpi printer, which a run judges on its own dots",
         bcCode_2_5_interleaved, kDigits100, {5, 5, 45, 15}, 0, false, 600, {}, false},
        {"the 203 dpi printer's dots decide, not the document's 300 dpi",
         bcCode_2_5_interleaved, kDigits200, {5, 5, 80, 15}, 0, true, 203, {R::PastLabelEdge, {i25, "81.3"}}},
        {"turned a quarter, fitted from the bottom, reaching past the top",
         bcCode128B, kLetters20, {40, 5, 15, 5}, 1, true, 0, {R::PastLabelEdge, {b128, "11.6"}}},
        {"turned a quarter, too narrow along the height",
         bcCode128B, kLetters20, {40, 5, 15, 20}, 3, false, 0, {R::BarsTooNarrow, {b128, "21.6", "300", "20.0"}}},
        {"turned twice, fitted from the right, fits", bcCode128B, kLetters20, {60, 5, 30, 15}, 2, true, 0, {}},
        {"an item hanging 10 mm over the label's right edge",
         bcCode128, QStringLiteral("1234567890"), {90, 5, 20, 15}, 0, false, 0, {R::PastLabelEdge, {"Code128", "10.0"}}},
        {"an item hanging over the label's bottom edge",
         bcCode128, QStringLiteral("1234567890"), {10, 20, 20, 15}, 0, false, 0, {R::PastLabelEdge, {"Code128", "5.0"}}},
        {"an item touching the label's edges", bcCode128, QStringLiteral("1234567890"), {80, 15, 20, 15}, 0, false, 0, {}},
    };
    // clang-format on
}

} // namespace

TEST_F(Bar1DWholeSymbol, RefusedWhenThinnerThanADotOrPastTheLabel)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    for (const TWholeCase &c : WholeCases()) {
        SCOPED_TRACE(c.Id);
        document.FItems.clear();
        TLabelBar1D &bar = Add(c.Typ, c.Text, c.Mm, c.Rotation, c.PrintBetter);
        QString why;
        if (c.PrinterDpi > 0) {
            TRecordingPrintDevice printer({QStringLiteral("Rec"), {}, c.PrinterDpi}, std::make_shared<TRecordedJob>());
            TCurrentPrinterScope bound(printer);
            EXPECT_EQ(bar.CheckContent(&why), !c.Expected.Refused());
        } else {
            EXPECT_EQ(bar.CheckContent(&why), !c.Expected.Refused());
            // The design surface shows the reason printing gives.
            EXPECT_EQ(bar.DrawRefusal(), why);
        }
        EXPECT_EQ(why.toStdString(), RefusalText(c.Expected).toStdString());
    }
}

// The print loop and the preview check before anything reaches the printer: the run stops
// naming the item and the reason, no page is begun, and a symbol that fits still prints and
// reads.
TEST_F(Bar1DWholeSymbol, RunsStopBeforeThePrinterAndWhatFitsPrintsAndReads)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    for (const TWholeCase &c : WholeCases()) {
        SCOPED_TRACE(c.Id);
        document.FItems.clear();
        TLabelBar1D &bar = Add(c.Typ, c.Text, c.Mm, c.Rotation, c.PrintBetter);
        bar.SetName(QStringLiteral("LabelBar1D9"));
        TRecordingPrintSystem printers;
        printers.AddPrinter({QStringLiteral("Rec"), {}, c.PrinterDpi > 0 ? c.PrinterDpi : 300});
        if (c.Expected.Refused()) {
            const QString reason = RefusalText(c.Expected);
            for (const bool preview : {false, true}) {
                QString message;
                try {
                    if (preview) {
                        QImage page;
                        document.Preview(1, 1, page, 0, printers);
                    } else {
                        document.Print(1, 1, false, printers);
                    }
                } catch (const EAppError &error) {
                    message = error.Message();
                }
                EXPECT_TRUE(message.contains(QStringLiteral("LabelBar1D9"))) << message.toStdString();
                EXPECT_TRUE(message.contains(reason)) << message.toStdString();
            }
            for (const auto &job : printers.Jobs()) {
                EXPECT_FALSE(job->Calls.contains(QStringLiteral("BeginDoc")));
                EXPECT_TRUE(job->Pages.empty());
            }
        } else {
            ASSERT_NO_THROW(document.Print(1, 1, false, printers));
            ASSERT_NE(printers.LastJob(), nullptr);
            ASSERT_EQ(printers.LastJob()->Pages.size(), 1u);
            const QImage &page = printers.LastJob()->Pages.front();
            TbcBarcode engine;
            engine.SetTyp(c.Typ);
            engine.SetText(c.Text.toStdString());
            engine.SetChecksum(true);
            engine.MakeData();
            if (c.Reads) {
                const TZxingRead read = ZxingRead(page);
                EXPECT_TRUE(read.Found);
                EXPECT_EQ(read.Text, engine.TextReal());
            }
        }
    }
}
