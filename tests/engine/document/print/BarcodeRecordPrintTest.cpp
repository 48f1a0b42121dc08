// A label whose only item is a barcode bound to the record table: the document must see
// that it uses the table, so a run opens it, prints one symbol per record, caps the run at
// the records there are and writes every record's print count. Checked with the real QR and
// Code 128 items, read back by zxing-cpp.
#define ZX_USE_UTF8 1
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "engine/table/DmBar.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/support/ZxingTestSupport.h"

namespace {

std::unique_ptr<TLabelItem> QrItem(TLabelPrint *doc)
{
    auto item = std::make_unique<TLabelBar2D>(doc);
    item->FBarcodeType = bcCodeQR;
    item->SetLeft(TFixed::FromInt(5));
    item->SetTop(TFixed::FromInt(5));
    item->SetRight(TFixed::FromInt(25));
    item->SetBottom(TFixed::FromInt(25));
    return item;
}

std::unique_ptr<TLabelItem> Code128Item(TLabelPrint *doc)
{
    auto item = std::make_unique<TLabelBar1D>(doc);
    item->SetBarcodeType(bcCode128);
    item->SetShowText(false);
    item->SetLeft(TFixed::FromInt(5));
    item->SetTop(TFixed::FromInt(5));
    item->SetRight(TFixed::FromInt(45));
    item->SetBottom(TFixed::FromInt(20));
    return item;
}

} // namespace

TEST(BarcodeRecordPrint, OnlyABarcodeBoundToTheTableStillPrintsEveryRecord)
{
    const struct {
        const char *kind;
        std::unique_ptr<TLabelItem> (*make)(TLabelPrint *);
        ZXing::BarcodeFormat format;
    } kinds[] = {
        {"QR", QrItem, ZXing::BarcodeFormat::QRCode},
        {"Code 128", Code128Item, ZXing::BarcodeFormat::Code128},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.kind);
        TRecordTable table;
        DefineRecordFields(table);
        table.Open();
        for (const char *value : {"LOT-1", "LOT-2", "LOT-3"}) {
            table.Append();
            table.SetValue(QStringLiteral("field1"), QString::fromLatin1(value));
            table.Post();
        }
        table.First();
        TLabelPrint doc;
        doc.SetTable(&table);
        doc.FPaperWidth = doc.FWidth = TFixed::FromInt(50);
        doc.FPaperHeight = doc.FHeight = TFixed::FromInt(30);
        std::unique_ptr<TLabelItem> item = kind.make(&doc);
        item->SetText(QStringLiteral("[#(Field1)#]"));
        doc.AddItem(std::move(item));
        EXPECT_TRUE(doc.IsUseData());
        EXPECT_FALSE(doc.IsUseSqlData());
        EXPECT_FALSE(doc.IsUseTxtData());

        TRecordingPrintSystem printers;
        printers.AddPrinter({QStringLiteral("Office"), {}, 300, true, true});
        doc.Print(1, 10, false, printers); // capped at the three records
        const auto job = printers.LastJob();
        ASSERT_TRUE(job);
        ASSERT_EQ(job->Pages.size(), 3u);
        for (int record = 0; record < 3; ++record) {
            ZXing::DecodeHints hints = brxtest::ZxingHardHints();
            hints.setFormats(kind.format);
            const ZXing::Result read = brxtest::ZxingReadImage(job->Pages[record], hints);
            EXPECT_TRUE(read.isValid()) << "page " << record + 1;
            EXPECT_EQ(read.text(), "LOT-" + std::to_string(record + 1));
            EXPECT_EQ(table.ValueAt(record, TdmBar::kPrintCnt).toInt(), 1) << "record " << record + 1;
        }
    }
}
