#include "designer/base/PrinterChoice.h"

#include "engine/document/LabelPrint.h"

bool ChoosePrinter(TLabelPrint &document, int row, const QString &name)
{
    if (row < 0)
        return false;
    if (row == 0) {
        // The name a file stored beside the default printer is kept: it is the printer the
        // file was made for, and nothing reads it while the default is chosen.
        if (document.FIsDefPrinter)
            return false;
        document.FIsDefPrinter = true;
        document.FPrinterName.clear();
        return true;
    }
    if (!document.FIsDefPrinter && document.FPrinterName == name)
        return false;
    document.FIsDefPrinter = false;
    document.FPrinterName = name;
    return true;
}
