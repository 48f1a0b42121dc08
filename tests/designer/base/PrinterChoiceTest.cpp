// The paper frame and the label properties write a printer choice the same way: the first
// entry is the default printer, whose caption (in the chosen language) never goes into the
// file, and choosing what is in force changes nothing, not even a name a file kept beside
// the default printer.
#include <gtest/gtest.h>

#include "designer/base/PrinterChoice.h"
#include "engine/document/LabelPrint.h"

TEST(PrinterChoice, WritesTheChoiceAndNothingWhenItIsInForce)
{
    const struct {
        const char *id;
        bool isDefault;
        const char *name;
        int row;
        const char *entry;
        bool changed, toDefault;
        const char *toName;
    } cases[] = {
        {"the default again keeps the file's name", true, "Default printer", 0, "Default printer", false, true,
         "Default printer"},
        {"the default chosen, no caption stored", false, "Zebra", 0, "Default printer", true, true, ""},
        {"a named printer", true, "", 2, "Zebra", true, false, "Zebra"},
        {"the same named printer", false, "Zebra", 2, "Zebra", false, false, "Zebra"},
        {"no entry chosen", false, "Gone", -1, "", false, false, "Gone"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        doc.FIsDefPrinter = c.isDefault;
        doc.FPrinterName = QString::fromUtf8(c.name);
        EXPECT_EQ(ChoosePrinter(doc, c.row, QString::fromUtf8(c.entry)), c.changed);
        EXPECT_EQ(doc.FIsDefPrinter, c.toDefault);
        EXPECT_EQ(doc.FPrinterName, QString::fromUtf8(c.toName));
    }
}
