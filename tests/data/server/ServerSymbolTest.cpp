// Linear symbols through the print server, from a real TCP client: a text whose check digit
// is wrong, or a symbol that could not print whole, gets "NG" naming the item and the reason
// and nothing reaches the printer; what is right prints and reads back as the text given.
#define ZX_USE_UTF8 1
#include <QDir>
#include <gtest/gtest.h>

#include "barcode/linear/EncodeJob.h"
#include "barcode/refusal/BarcodeRefusal.h"
#include "engine/binding/LabelSN.h"
#include "engine/foundation/GLang.h"
#include "engine/items/LabelBar1D.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/data/server/ServerTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZxingTestSupport.h"

using namespace srvtest;

namespace {

constexpr const char *kItemName = "SymbolUnderTest";

// A label file of `paperWidth` × 30 mm holding one linear symbol named kItemName, its text
// `text` (a parameter or a serial number may stand in it), and the serial number SN1.
struct TSymbolLabel {
    TbcBarcodeType Typ = bcCode128;
    QString Text = QStringLiteral("[#%Code%#]");
    double Left = 5;
    double Width = 60;
    bool PrintBetter = false;
    double PaperWidth = 100;
    QString SNCur = QStringLiteral("1");
    QString SNLast = QStringLiteral("99999999");
    int SNLen = 0;
};

void WriteSymbolLabel(const QString &path, const TSymbolLabel &recipe)
{
    TLabelPrint doc;
    doc.FPaperWidth = doc.FWidth = TFixed::FromDouble(recipe.PaperWidth);
    doc.FPaperHeight = doc.FHeight = TFixed::FromInt(30);
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Code"), QStringLiteral("1234")));
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN1"));
    sn->ValueFirst = QStringLiteral("1");
    sn->ValueCur = recipe.SNCur;
    sn->ValueLast = recipe.SNLast;
    sn->SNLen = recipe.SNLen;
    doc.AddSN(std::move(sn));
    auto bar = std::make_unique<TLabelBar1D>(&doc);
    bar->SetName(QLatin1String(kItemName));
    bar->SetBarcodeType(recipe.Typ);
    bar->SetText(recipe.Text);
    bar->SetShowText(false);
    bar->SetPrintBetter(recipe.PrintBetter);
    bar->SetLeft(TFixed::FromDouble(recipe.Left));
    bar->SetTop(TFixed::FromInt(5));
    bar->SetWidth(TFixed::FromDouble(recipe.Width));
    bar->SetHeight(TFixed::FromInt(15));
    doc.FItems.push_back(std::move(bar));
    doc.SaveToFile(path);
}

QByteArray Request(const QString &path, const QString &fields = {})
{
    return (QStringLiteral("{\"FILE_NAME\":\"%1\"").arg(path) + fields + QLatin1Char('}')).toUtf8();
}

// What a request printed: the pages of every job begun, each read by zxing-cpp.
struct TPrinted {
    int JobsBegun = 0;
    QStringList Read;
};

TPrinted Printed(const TRecordingPrintSystem &printers)
{
    TPrinted printed;
    for (const auto &job : printers.Jobs()) {
        if (job->Calls.contains(QStringLiteral("BeginDoc")))
            ++printed.JobsBegun;
        for (const QImage &page : job->Pages) {
            const ZXing::Result result = brxtest::ZxingReadImage(page, brxtest::ZxingHardHints());
            printed.Read << (result.isValid() ? QString::fromStdString(result.text()) : QStringLiteral("?"));
        }
    }
    return printed;
}

// A server printing on a 300 dpi recording printer, as the PDF queue prints.
struct TSymbolServer {
    explicit TSymbolServer(const QString &name) : printers(std::make_shared<TRecordingPrintSystem>())
    {
        printers->AddPrinter({QStringLiteral("Rec"), {}, 300});
        TPrintServerOptions options;
        options.Printers = printers;
        server = std::make_unique<TServerHarness>(brxtest::FreshDir(name), options);
    }
    std::shared_ptr<TRecordingPrintSystem> printers;
    std::unique_ptr<TServerHarness> server;
};

QByteArray Ng(const TBarcodeRefusal &refusal)
{
    return QStringLiteral("NG,%1:%2 (%3)")
        .arg(CurrentLang().Msg(&TGLang::sMsgBarcodeContentError), QLatin1String(kItemName), RefusalText(refusal))
        .toUtf8();
}

} // namespace

TEST(PrintServerSymbols, WrongCheckDigitAnswersNgAndPrintsNothing)
{
    struct TCase {
        TbcBarcodeType Typ;
        const char *Text;
        TBarcodeRefusal Refusal; // none: it prints
        const char *Read;        // what a scanner reads from the page
    };
    using R = TBarcodeReason;
    // clang-format off
    const TCase cases[] = {
        {bcCodeEAN13, "4006381333931", {}, "4006381333931"},
        {bcCodeEAN13, "4006381333932", {R::WrongCheckDigit, {"EAN13", "1", "2"}}, nullptr},
        {bcCodeEAN13, "400638133393", {}, "4006381333931"},
        {bcCodeEAN13, "40063813339310", {R::TooManyDigits, {"EAN13", "13", "14"}}, nullptr},
        {bcCodeEAN8, "96385074", {}, "96385074"},
        {bcCodeEAN8, "12345678", {R::WrongCheckDigit, {"EAN8", "0", "8"}}, nullptr},
        {bcCodeEAN8, "1234567", {}, "12345670"},
        {bcCodeUPC_A, "036000291452", {}, "036000291452"},
        {bcCodeUPC_A, "036000291450", {R::WrongCheckDigit, {"UPC_A", "2", "0"}}, nullptr},
        {bcCodeUPC_E0, "1234565", {}, "01234565"},
        {bcCodeUPC_E0, "1234560", {R::WrongCheckDigit, {"UPC_E0", "5", "0"}}, nullptr},
    };
    // clang-format on
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << SymbologyName(c.Typ).toStdString() << " " << c.Text);
        TSymbolServer s(QStringLiteral("server-symbols-check"));
        const QString path = s.server->File(QStringLiteral("check.qzd"));
        WriteSymbolLabel(path, {.Typ = c.Typ});
        const QByteArray reply = s.server->Ask(Request(path, QStringLiteral(",\"P_Code\":\"%1\"").arg(c.Text)));
        const TPrinted printed = Printed(*s.printers);
        if (c.Refusal.Refused()) {
            EXPECT_EQ(reply.toStdString(), Ng(c.Refusal).toStdString());
            EXPECT_EQ(printed.JobsBegun, 0);
            EXPECT_TRUE(printed.Read.isEmpty());
        } else {
            EXPECT_TRUE(reply.startsWith("OK,")) << reply.toStdString();
            EXPECT_EQ(printed.Read, QStringList{QLatin1String(c.Read)});
        }
    }
}

// An EAN-8 bound to an eight-digit serial number: 99999998 has the check digit 5, so it is
// refused rather than printed as 99999995, and the serial number stays where it was.
TEST(PrintServerSymbols, SerialNumberWithAWrongCheckDigitStopsTheRun)
{
    TSymbolServer s(QStringLiteral("server-symbols-serial"));
    const QString path = s.server->File(QStringLiteral("serial.qzd"));
    WriteSymbolLabel(
        path,
        {.Typ = bcCodeEAN8, .Text = QStringLiteral("[#&SN1&#]"), .SNCur = QStringLiteral("99999998"), .SNLen = 8});
    EXPECT_EQ(s.server->Ask(Request(path, QStringLiteral(",\"PRINT_COUNT\":2"))).toStdString(),
              Ng({TBarcodeReason::WrongCheckDigit, {"EAN8", "5", "8"}}).toStdString());
    EXPECT_EQ(Printed(*s.printers).JobsBegun, 0);
    EXPECT_EQ(SavedSN(path), QStringLiteral("99999998"));

    // From 99999995, whose check digit is right, one label prints; the next number's is
    // wrong, so the run stops there, having printed only what is right.
    EditLabel(path, [](TLabelPrint &doc, TRecordTable &) {
        doc.FindSN(QStringLiteral("SN1"))->ValueCur = QStringLiteral("99999995");
    });
    EXPECT_TRUE(s.server->Ask(Request(path, QStringLiteral(",\"PRINT_COUNT\":2"))).startsWith("NG,"));
    EXPECT_EQ(Printed(*s.printers).Read, QStringList{QStringLiteral("99999995")});
}

// The cases a user met: each answered OK with a cut or unreadable symbol. Now each is NG with
// its reason and nothing prints, while the same symbols given room print and read.
TEST(PrintServerSymbols, SymbolThatCannotPrintWholeAnswersNgAndPrintsNothing)
{
    using R = TBarcodeReason;
    const QString digits200(200, QLatin1Char('7'));
    const QString letters40(40, QLatin1Char('x'));
    struct TCase {
        const char *Id;
        TSymbolLabel Label;
        QString Text;
        TBarcodeRefusal Refusal;
    };
    const TCase cases[] = {
        {"200 digits of interleaved 2 of 5 need 119.2 mm from 5 mm on 100 mm paper",
         {.Typ = bcCode_2_5_interleaved, .Left = 5, .Width = 80, .PrintBetter = true},
         digits200,
         {R::PastLabelEdge, {"Interleaved 25", "24.3"}}},
        {"the same with room on 130 mm paper",
         {.Typ = bcCode_2_5_interleaved, .Left = 5, .Width = 80, .PrintBetter = true, .PaperWidth = 130},
         digits200,
         {}},
        {"40 letters of Code 128B in 30 mm from 60 mm spill past 100 mm",
         {.Typ = bcCode128B, .Left = 60, .Width = 30, .PrintBetter = true},
         letters40,
         {R::PastLabelEdge, {"Code128B", "0.3"}}},
        {"the same from 55 mm", {.Typ = bcCode128B, .Left = 55, .Width = 30, .PrintBetter = true}, letters40, {}},
        {"200 digits squeezed into 80 mm",
         {.Typ = bcCode_2_5_interleaved, .Left = 5, .Width = 80, .PrintBetter = false},
         digits200,
         {R::BarsTooNarrow, {"Interleaved 25", "119.3", "300", "80.0"}}},
        {"the same stretched over 238.5 mm: two dots a module",
         {.Typ = bcCode_2_5_interleaved, .Left = 5, .Width = 238.5, .PrintBetter = false, .PaperWidth = 250},
         digits200,
         {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Id);
        TSymbolServer s(QStringLiteral("server-symbols-whole"));
        const QString path = s.server->File(QStringLiteral("whole.qzd"));
        WriteSymbolLabel(path, c.Label);
        const QByteArray reply = s.server->Ask(Request(path, QStringLiteral(",\"P_Code\":\"%1\"").arg(c.Text)));
        const TPrinted printed = Printed(*s.printers);
        if (c.Refusal.Refused()) {
            EXPECT_EQ(reply.toStdString(), Ng(c.Refusal).toStdString());
            EXPECT_EQ(printed.JobsBegun, 0);
        } else {
            EXPECT_TRUE(reply.startsWith("OK,")) << reply.toStdString();
            EXPECT_EQ(printed.Read, QStringList{c.Text});
        }
    }
}
