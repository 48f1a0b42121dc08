// No value of a label holds U+0000: the XML parser would end it there, so "A1-7" followed by a
// NUL and "01" would print and save as "A1-7" without a word. A file that spells one is
// refused whole; a document that holds one (a value pasted or set from outside) is refused by
// the check the loader, the save and the commit path run, naming the value and what it
// belongs to, and nothing is written.
#include <functional>
#include <gtest/gtest.h>

#include "engine/binding/LabelSN.h"
#include "engine/document/LabelPrint.h"
#include "engine/document/PageValues.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelText.h"
#include "platform/AppError.h"
#include "tests/engine/document/FileDoc.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

const QString kNul(QChar(0));

QString HoldsNul(const char *value, const char *of)
{
    return QStringLiteral("%1 of %2 holds the character U+0000, which a label file cannot keep")
        .arg(QLatin1String(value), QLatin1String(of));
}

} // namespace

TEST(NulValue, AFileThatSpellsOneIsRefusedAndChangesNothing)
{
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    const QString dir = brxtest::FreshDir(QStringLiteral("nul-file"));
    const QString path = dir + QStringLiteral("/lot.qzd");
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LablePrint><Paras><TLabelPara>"
                            "<Name>Lot</Name><Value>A1-7&#0;01</Value></TLabelPara></Paras></LablePrint>";
    brxtest::WriteAll(path, file);
    TFileDoc d;
    d.doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Keep"), QStringLiteral("me")));
    const QString before = d.doc.SaveToString();
    try {
        d.doc.LoadFromFile(path);
        ADD_FAILURE() << "the file was loaded";
    } catch (const EAppError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The element \"Value\" holds the character reference &#0; at byte 98: it "
                                              "stands for the character U+0000, which no value can hold"));
    }
    EXPECT_EQ(d.doc.SaveToString(), before);
    EXPECT_EQ(brxtest::ReadAll(path), file);
}

TEST(NulValue, ADocumentHoldingOneIsRefusedNamingWhere)
{
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    using TPut = std::function<void(TLabelPrint &)>;
    const struct {
        const char *id;
        TPut put;
        QString refusal;
    } cases[] = {
        {"a parameter's value",
         [](TLabelPrint &d) { d.SetParaValue(QStringLiteral("Lot"), QStringLiteral("A1-7") + kNul + "01"); },
         HoldsNul("Value", "Lot")},
        {"a text's line",
         [](TLabelPrint &d) {
             TLabelItem *text = d.AddItem(std::make_unique<TLabelText>(&d));
             text->SetName(QStringLiteral("Text1"));
             text->SetText(QStringLiteral("B2") + kNul + QStringLiteral("01"));
         },
         HoldsNul("Text", "Text1")},
        {"an unnamed barcode's text, named by its kind",
         [](TLabelPrint &d) {
             auto bar = std::make_unique<TLabelBar1D>(&d);
             bar->SetText(QStringLiteral("12") + kNul);
             d.FItems.push_back(std::move(bar));
         },
         HoldsNul("Text", "TLabelBar1D")},
        {"a serial number's first value",
         [](TLabelPrint &d) {
             auto sn = std::make_unique<TLabelSN>(QStringLiteral("S1"));
             sn->ValueFirst = QStringLiteral("0") + kNul;
             d.FSNs.push_back(std::move(sn));
         },
         HoldsNul("ValueFirst", "S1")},
        {"a scan setting", [](TLabelPrint &d) { d.FLabelScanSet.Prefix = kNul + QStringLiteral("P"); },
         HoldsNul("Prefix", "LabelScanSet")},
        {"the printer's name", [](TLabelPrint &d) { d.FPrinterName = QStringLiteral("Zebra") + kNul; },
         HoldsNul("PrinterName", "Global")},
    };
    const QString path = brxtest::FreshDir(QStringLiteral("nul-save")) + QStringLiteral("/kept.qzd");
    for (const auto &c : cases) {
        TFileDoc d;
        d.doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Lot"), QStringLiteral("A1-7")));
        d.doc.SaveToFile(path);
        const QByteArray kept = brxtest::ReadAll(path);
        c.put(d.doc);
        try {
            CheckDocumentValues(d.doc);
            ADD_FAILURE() << c.id << ": the document was taken";
        } catch (const EValueOutOfRange &e) {
            EXPECT_EQ(e.Message(), c.refusal) << c.id;
        }
        // Nor is it saved, cut or whole, over a file that opens today.
        EXPECT_THROW(d.doc.SaveToFile(path), EValueOutOfRange) << c.id;
        EXPECT_EQ(brxtest::ReadAll(path), kept) << c.id;
    }
}
