// The content check the print loop runs before every record, and the metafile export.
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

#include "barcode/twod/Barcode2DBase.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/items/LabelBar2D.h"
#include "platform/AppError.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// One row of the content table: the language file to load, a label for the trace, the symbology
// and text, whether the check passes, and the exact reason it must give (empty when it passes).
struct TContentCase {
    const char *language;
    const char *name;
    TbcBarcode2DType type;
    QString text;
    bool ok;
    QString error;
};

} // namespace

TEST(LabelBar2DCheck, CurrentSymbologyMustEncodeTheTextValue)
{
    // The reasons read in the chosen language, whichever encoder gives them.
    const TContentCase cases[] = {
        {"english.txt", "QR", bcCodeQR, QStringLiteral("https://example.com/标签"), true, {}},
        {"english.txt", "QR no version holds it", bcCodeQR, QString(8000, QLatin1Char('7')), false,
         QStringLiteral("The text is too big for QRCode")},
        {"english.txt", "Data Matrix", bcCodeDataMatrix, QStringLiteral("ABC 123"), true, {}},
        {"english.txt", "Data Matrix too long", bcCodeDataMatrix, QString(4000, QLatin1Char('x')), false,
         QStringLiteral("The text is too big for DataMatrix")},
        {"Korean.txt", "Data Matrix code page without the characters", bcCodeDataMatrix, QStringLiteral("标签"), false,
         QStringLiteral("텍스트에 코드 페이지 1251에 없는 문자가 있습니다")},
        {"english.txt", "PDF417", bcCodePDF417, QStringLiteral("PDF417 text"), true, {}},
        {"english.txt", "PDF417 empty", bcCodePDF417, QString(), false,
         QStringLiteral("The text is empty: PDF417 barcodes need a text")},
        {"english.txt", "PDF417 too big", bcCodePDF417, QString(5000, QLatin1Char('x')), false,
         QStringLiteral("The text is too big for PDF417")},
        {"Korean.txt", "PDF417 too big", bcCodePDF417, QString(5000, QLatin1Char('x')), false,
         QStringLiteral("텍스트가 너무 길어 PDF417 바코드에 들어가지 않습니다")},
        {"portugal.txt", "PDF417 empty", bcCodePDF417, QString(), false,
         QStringLiteral("O texto está vazio: um código PDF417 precisa de texto")},
    };
    for (const TContentCase &c : cases) {
        // The trace names both the language and the case, since the same case name appears under
        // several languages.
        SCOPED_TRACE(testing::Message() << c.language << ", " << c.name);
        // The language stays loaded only for this case, so the reasons come out in that language.
        const brxtest::TLanguageScope language{QLatin1String(c.language)};
        TLabelPrint doc;
        TLabelBar2D item(&doc);
        item.FBarcodeType = c.type;
        item.SetText(c.text);
        // Twice: an encoder that failed once must fail again, not fall back on the
        // symbol it built before.
        for (int i = 0; i < 2; ++i) {
            // The string is fresh on each round, so a reason left from the first call cannot
            // satisfy the second.
            QString error;
            EXPECT_EQ(item.CheckContent(&error), c.ok);
            EXPECT_EQ(error.toStdString(), c.error.toStdString());
        }
    }
}

TEST(LabelBar2DCheck, DataMatrixTextItsCodePageLacksFails)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    item.FBarcodeType = bcCodeDataMatrix;
    item.SetText(QStringLiteral("标签"));
    QString error;
    // With the item's code page unchanged, the two Chinese characters cannot be encoded, so the
    // check fails and gives a reason.
    EXPECT_FALSE(item.CheckContent(&error));
    EXPECT_FALSE(error.isEmpty());
    item.FDMCodePage = 936; // Simplified Chinese
    // The same text passes once the code page holds its characters, without the text being set
    // again.
    EXPECT_TRUE(item.CheckContent(&error));
}

// The document's check asks every item; the item checks the expanded text, not the typed one.
TEST(LabelBar2DCheck, DocumentRefusesTheRunNamingTheItem)
{
    TLabelPrint doc;
    // A parameter named Code with an empty value. The item's text refers to it, so its expanded
    // text is empty.
    auto para = std::make_unique<TLabelPara>();
    para->Name = QStringLiteral("Code");
    para->Value = QString();
    doc.AddPara(std::move(para));
    auto owned = std::make_unique<TLabelBar2D>(&doc);
    owned->FBarcodeType = bcCodePDF417;
    owned->SetText(QStringLiteral("[#%Code%#]"));
    TLabelItem *item = doc.AddItem(std::move(owned));

    QString name, error;
    // The document check fails and reports both the refusing item's name and the PDF417 empty-text
    // reason.
    EXPECT_FALSE(doc.CheckBarcodeErr(&name, &error));
    EXPECT_EQ(name, item->Name());
    EXPECT_EQ(error, RefusalText({TBarcodeReason::EmptyText, {QStringLiteral("PDF417")}}));

    doc.SetParaValue(QStringLiteral("Code"), QStringLiteral("4711"));
    // The item's expanded text is brought up to date with the new value 4711 before the document
    // is checked again.
    item->UpdateTextValue();
    EXPECT_TRUE(doc.CheckBarcodeErr(&name, &error));
}

namespace {

// Record types of the enhanced metafile records we look for.
constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEllipse = 42;

// Walks the records in order. Each record starts with a 32-bit little-endian type and a 32-bit
// size that includes those 8 bytes, and the size moves pos to the next record.
int CountRecords(const QByteArray &emf, quint32 type)
{
    int count = 0;
    for (qsizetype pos = 0; pos + 8 <= emf.size();) {
        const quint32 t = qFromLittleEndian<quint32>(emf.constData() + pos);
        const quint32 size = qFromLittleEndian<quint32>(emf.constData() + pos + 4);
        // A size under 8 cannot hold its own header, and a size of 0 would never advance, so the
        // walk stops there.
        if (size < 8)
            break;
        count += t == type;
        pos += size;
    }
    return count;
}

// The expected ellipse count is one for each dark module of the encoded symbol.
int DarkModules(const TbcBarcode2DBase &symbol)
{
    int n = 0;
    for (int r = 0; r < symbol.ModuleRows(); ++r)
        for (int c = 0; c < symbol.ModuleColumns(); ++c)
            n += symbol.IsDark(r, c);
    return n;
}

} // namespace

TEST(LabelBar2DCheck, MetafileHoldsOneEllipsePerDarkModuleOfTheCurrentText)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("bar2d-emf"));
    // PDF417 is left out here because its export writes nothing, as the next test checks.
    for (TbcBarcode2DType type : {bcCodeQR, bcCodeDataMatrix}) {
        SCOPED_TRACE(int(type));
        TLabelPrint doc;
        TLabelBar2D item(&doc);
        item.FBarcodeType = type;
        // Never drawn: the export must not write the symbol of an earlier text.
        item.SetText(QStringLiteral("record 0042"));
        // One file per symbology, named by the type's number.
        const QString file = dir + QStringLiteral("/%1.emf").arg(int(type));
        EXPECT_TRUE(item.SaveSymbolToMetaFile(file));
        const QByteArray emf = brxtest::ReadAll(file);
        // The 88 bytes cover the header fields read below: the record type at offset 0 and the "
        // EMF" signature at offset 40.
        ASSERT_GE(emf.size(), 88);
        EXPECT_EQ(qFromLittleEndian<quint32>(emf.constData()), kEmrHeader);
        EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
        // The export encoded the current text, so the symbol whose dark modules are counted below
        // belongs to that text.
        EXPECT_EQ(item.ObjBarcode->Text(), QStringLiteral("record 0042"));
        EXPECT_EQ(CountRecords(emf, kEmrEllipse), DarkModules(*item.ObjBarcode->Barcode2DBaseObj()));
    }
}

TEST(LabelBar2DCheck, MetafileIsNotWrittenForPdf417NorForAFailedText)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("bar2d-emf-none"));
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    item.FBarcodeType = bcCodePDF417;
    // A PDF417 item exports nothing: the call reports failure and leaves no file.
    EXPECT_FALSE(item.SaveSymbolToMetaFile(dir + QStringLiteral("/pdf.emf")));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/pdf.emf")));

    item.FBarcodeType = bcCodeDataMatrix;
    item.SetText(QStringLiteral("good"));
    EXPECT_TRUE(item.SaveSymbolToMetaFile(dir + QStringLiteral("/good.emf")));
    item.SetText(QStringLiteral("标签"));
    // Text the Data Matrix code page lacks raises an error instead of returning false. No file may
    // be left behind, even after an earlier good export from the same item.
    EXPECT_THROW(item.SaveSymbolToMetaFile(dir + QStringLiteral("/bad.emf")), EAppError);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/bad.emf")));
}

// A symbol whose stored settings would leave it empty (a module size of 0 or less from an
// edited or foreign file, an item without area) is refused like content the encoder refuses:
// the run stops before its first label with the reason, never a blank label and "completed".
TEST(LabelBar2DCheck, SymbolThatWouldPrintEmptyIsRefusedByTheRun)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    struct {
        const char *id;
        TbcBarcode2DType type;
        int pdfWidth, pdfHeight;
        int itemWidth, itemHeight;
        QString reason; // empty: the run prints
    } cases[] = {
        {"PDF417 as stored by the designer", bcCodePDF417, 2, 8, 20, 10, {}},
        {"PDF417 module width 0", bcCodePDF417, 0, 8, 20, 10,
         QStringLiteral("The module size of 0 x 8 pixels would print an empty barcode: both must be at least 1")},
        {"PDF417 module width below 0", bcCodePDF417, -2, 8, 20, 10,
         QStringLiteral("The module size of -2 x 8 pixels would print an empty barcode: both must be at least 1")},
        {"PDF417 row height 0", bcCodePDF417, 2, 0, 20, 10,
         QStringLiteral("The module size of 2 x 0 pixels would print an empty barcode: both must be at least 1")},
        {"QR without width", bcCodeQR, 2, 8, 0, 10,
         QStringLiteral("The item's width or height is not above 0: the barcode would print empty")},
        {"Data Matrix of negative height", bcCodeDataMatrix, 2, 8, 10, -5,
         QStringLiteral("The item's width or height is not above 0: the barcode would print empty")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        // Print jobs are recorded here, and the test reads them through Jobs().
        TRecordingPrintSystem printers;
        printers.AddPrinter({QStringLiteral("Office"), {}, 300, true, true});
        auto owned = std::make_unique<TLabelBar2D>(&doc);
        owned->FBarcodeType = c.type;
        owned->FPDFPixelWidth = c.pdfWidth;
        // The PDF417 module sizes are set in every case, including QR and Data Matrix; only the
        // PDF417 cases' reasons depend on them.
        owned->FPDFPixelHeight = c.pdfHeight;
        owned->SetText(QStringLiteral("4711"));
        owned->SetWidth(TFixed::FromInt(c.itemWidth));
        owned->SetHeight(TFixed::FromInt(c.itemHeight));
        doc.AddItem(std::move(owned))->SetName(QStringLiteral("Code1"));

        QString error;
        // The document check alone already refuses: it passes exactly when no reason is expected,
        // and the null pointer skips returning the item's name.
        EXPECT_EQ(doc.CheckBarcodeErr(nullptr, &error), c.reason.isEmpty());
        EXPECT_EQ(error.toStdString(), c.reason.toStdString());
        QImage page;
        const auto print = [&] {
            doc.Print(1, 1, false, printers);
            // This is reached only when printing does not raise, so the one-job expectation
            // applies only to the cases that print.
            EXPECT_EQ(printers.Jobs().size(), 1u) << "a job";
        };
        const auto preview = [&] { doc.Preview(1, 1, page, 0, printers); };
        // The message a refused run raises: the language's content-error text, then ":Code1 (",
        // the reason and ")", for example "…:Code1 (The item's width or height is not above 0: the
        // barcode would print empty)".
        const QString refused =
            CurrentLang().sMsgBarcodeContentError + QStringLiteral(":Code1 (") + c.reason + QLatin1Char(')');
        // Printing and preview must refuse alike. A run that does not raise leaves the message
        // empty, which is what the printing cases expect.
        for (const std::function<void()> &run : {std::function<void()>(print), std::function<void()>(preview)}) {
            QString message;
            try {
                run();
            } catch (const EAppError &e) {
                message = e.Message();
            }
            EXPECT_EQ(message.toStdString(), c.reason.isEmpty() ? std::string() : refused.toStdString());
        }
        if (!c.reason.isEmpty()) {
            // A refused run must stop before its first label, so no job reaches the printer.
            EXPECT_TRUE(printers.Jobs().empty()) << "nothing printed";
        }
    }
}
