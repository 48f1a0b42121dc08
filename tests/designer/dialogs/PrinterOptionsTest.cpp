// The printer options window is wide enough for a title bar to show its caption whole, the
// printer's name in it, in every language: the same width a message box takes for its title.
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/MsgBox.h"
#include "designer/dialogs/FmPrinterOptions.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/support/LanguageSupport.h"

TEST(PrinterOptions, TheWindowIsAsWideAsItsTitleNeeds)
{
    TRecordingPrintSystem printers;
    const char *names[] = {"Lp", "Zebra ZD421 Thermal Transfer Printer, Warehouse 3, Dock B", "仓库三号门的标签打印机"};
    for (const char *file : {"chinese.txt", "english.txt", "portugal.txt", "Korean.txt", "Traditional.txt"}) {
        const brxtest::TLanguageScope language{QString::fromUtf8(file)};
        for (const char *name : names) {
            printers.AddPrinter({QString::fromUtf8(name), {}, 203});
            TFmPrinterOptions dialog;
            dialog.SetPrinter(printers, QString::fromUtf8(name));
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            EXPECT_GE(dialog.width(), TitleBarWidth(dialog.windowTitle()))
                << file << ": " << dialog.windowTitle().toStdString();
        }
    }
}
