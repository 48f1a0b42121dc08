// The label file's "Global" section: every page and run setting survives a save and a load.
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/Utils.h"
#include "tests/engine/document/TestItem.h"

namespace {

TFixed Length(const char *text)
{
    return StrToFixed(QLatin1String(text));
}

// Every value of the section, so two documents can be compared as a whole.
QStringList GlobalValues(const TLabelPrint &d)
{
    return {QString::number(d.FPaperIndex),
            FixedToStr(d.FPaperWidth),
            FixedToStr(d.FPaperHeight),
            QString::number(d.FDPI),
            FixedToStr(d.FWidth),
            FixedToStr(d.FHeight),
            BoolToStr01(d.FAutoWidth),
            BoolToStr01(d.FAutoHeight),
            QString::number(d.FRowCount),
            QString::number(d.FColumnCount),
            FixedToStr(d.FLeft),
            FixedToStr(d.FTop),
            FixedToStr(d.FColumnMargin),
            FixedToStr(d.FRowMargin),
            QString::number(d.FRotateAngle),
            BoolToStr01(d.FIsDefPrinter),
            d.FPrinterName,
            BoolToStr01(d.FIsLock),
            BoolToStr01(d.FIsLockRepeatCnt),
            BoolToStr01(d.FIsPrintRect),
            QString::number(d.FDataPrintPos1),
            QString::number(d.FDataMoveStep1),
            QString::number(d.FDataPrintOnce1),
            BoolToStr01(d.FdataAutoImport1),
            d.FdataImportFile1,
            BoolToStr01(d.FdataIgnoreFirsLine1),
            QString::number(d.FdataLastModiDate1, 'f', 6),
            QString::number(d.FzoomRate)};
}

} // namespace

TEST(GlobalSection, EveryValueSurvivesSaveAndLoad)
{
    // Each value differs from both the new document's and the missing element's default.
    TLabelPrint written;
    written.FPaperIndex = 7;
    written.FPaperWidth = Length("101.5");
    written.FPaperHeight = Length("77.25");
    written.FDPI = 203;
    written.FWidth = Length("48.5");
    written.FHeight = Length("30.125");
    written.FAutoWidth = true;
    written.FAutoHeight = true;
    written.FRowCount = 3;
    written.FColumnCount = 2;
    written.FLeft = Length("1.5");
    written.FTop = Length("2.5");
    written.FColumnMargin = Length("3.5");
    written.FRowMargin = Length("4.5");
    written.FRotateAngle = 3;
    written.FIsDefPrinter = false;
    written.FPrinterName = QStringLiteral("Zebra 条码");
    written.FIsLock = true;
    written.FIsLockRepeatCnt = true;
    written.FIsPrintRect = true;
    written.FDataPrintPos1 = 1;
    written.FDataMoveStep1 = 4;
    written.FDataPrintOnce1 = 1;
    written.FdataAutoImport1 = true;
    written.FdataImportFile1 = QStringLiteral("/data/行.xlsx");
    written.FdataIgnoreFirsLine1 = true;
    written.FdataLastModiDate1 = 45123.25;
    written.FzoomRate = 150;
    // The label sizes itself to its items when loaded: an item whose extent gives it the size
    // it has, 5 mm past the item.
    written.FItems.push_back(std::make_unique<TTestItem>(0, 0, 43.5, 25.125));

    TLabelPrint read;
    ASSERT_TRUE(read.LoadFromString(written.SaveToString()));
    EXPECT_EQ(GlobalValues(read), GlobalValues(written));
}
