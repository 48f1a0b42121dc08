// The dialogs as a person sees them, on a real X server: the parameter list and its editor,
// the serial-number list and its editor, the picture store on two categories. Each
// screenshot is kept beside the tests and compared within a tolerance.
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/dialogs/FmImageStore.h"
#include "designer/dialogs/FmPaperProperty.h"
#include "designer/dialogs/FmParas.h"
#include "designer/dialogs/FmPrinterOptions.h"
#include "designer/dialogs/FmSNList.h"
#include "designer/dialogs/content/ContentPickers.h"
#include "designer/dialogs/content/FmContent.h"
#include "designer/dialogs/content/GridPicker.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelText.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/ScreenshotSupport.h"

namespace {

// The widget is matched against the picture kept under `name`, within the tolerance
// ExpectLikeKeptScreenshot allows; Latin-1 is enough because every name passed here is plain
// ASCII.
void Compare(QWidget &window, const char *name)
{
    brxtest::ExpectLikeKeptScreenshot(window, QString::fromLatin1(name));
}

// A document with two parameters and two serial numbers, one of them hexadecimal.
void FillDocument(TLabelPrint &doc)
{
    // The order of AddSN matters further down: row 1 of the loaded serial-number rows is the
    // second one added, "Box".
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("参数1"), QStringLiteral("1234567890")));
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Batch"), QStringLiteral("B-2026-12")));
    // Only the name and last value are set here; every other field keeps the TLabelSN default.
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("序号1"));
    sn->ValueLast = QStringLiteral("99999");
    doc.AddSN(std::move(sn));
    auto hex = std::make_unique<TLabelSN>(QStringLiteral("Box"));
    hex->Style = 1;
    hex->Prefix = QStringLiteral("BX-");
    hex->SNLen = 4;
    hex->ValueFirst = QStringLiteral("A0");
    hex->ValueLast = QStringLiteral("FFFF");
    hex->ValueCur = QStringLiteral("A3");
    hex->LastJump4 = true;
    doc.AddSN(std::move(hex));
}

} // namespace

TEST(DialogScreens, ListsEditorsAndPictureStore)
{
    // Each test stops unless the xcb platform is in use, because pictures drawn by another
    // platform plugin would not match the kept ones.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    TLabelPrint doc;
    FillDocument(doc);
    {
        TFmParas paras;
        paras.SetList(doc);
        Compare(paras, "dialogs-paras.png");
        TFmParaEdit editor;
        editor.SetRow({QStringLiteral("Batch"), QStringLiteral("B-2026-12")}, false);
        Compare(editor, "dialogs-para-edit.png");
    }
    {
        TFmSNList list;
        list.SetList(doc);
        Compare(list, "dialogs-sn-list.png");
        TFmSNEdit editor;
        TSNRows rows;
        // The editor gets its row through TSNRows loaded from the document, so rows().at(1) is
        // "Box" with its prefix, length and three values all filled in.
        rows.Load(doc);
        editor.SetRow(rows.Rows().at(1), false);
        Compare(editor, "dialogs-sn-edit.png");
    }
    TFmImageStore store;
    Compare(store, "dialogs-image-store-01.png");
    store.hide();
    store.ChooseCategory(13);
    store.lstPicture->setCurrentRow(3);
    Compare(store, "dialogs-image-store-14.png");
}

TEST(DialogScreens, PaperSetupOnATwoByTwoTemplate)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    // A recording print system with a single printer is made current, so the paper dialog's
    // printer list shows that printer and no real ones.
    auto system = std::make_shared<TRecordingPrintSystem>();
    system->AddPrinter({QStringLiteral("BrindomexPDF"), {}, 300});
    SetCurrentPrintSystem(system);
    TLabelPrint doc;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    dialog.ChooseTemplate(17);
    Compare(dialog, "dialogs-paper.png");
    // Clears the current print system so later tests do not inherit it.
    SetCurrentPrintSystem({});
}

// A thermal printer's own options, as Printer properties shows them, in English.
TEST(DialogScreens, PrinterOptionsOfAThermalPrinter)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    // Only PrinterOptions is overridden. It ignores the printer name and always returns the same
    // three options, each with its key, label, choices and default key.
    struct TThermal : TRecordingPrintSystem {
        QList<TPrinterOption> PrinterOptions(const QString &) const override
        {
            return {{QStringLiteral("Resolution"),
                     QStringLiteral("Resolution"),
                     {{QStringLiteral("203dpi"), QStringLiteral("203 dpi")},
                      {QStringLiteral("300dpi"), QStringLiteral("300 dpi")}},
                     QStringLiteral("203dpi")},
                    {QStringLiteral("MediaType"),
                     QStringLiteral("Media Type"),
                     {{QStringLiteral("Thermal"), QStringLiteral("Thermal Transfer Media")},
                      {QStringLiteral("Direct"), QStringLiteral("Direct Thermal Media")}},
                     QStringLiteral("Direct")},
                    {QStringLiteral("Darkness"),
                     QStringLiteral("Darkness"),
                     {{QStringLiteral("-1"), QStringLiteral("Printer Default")},
                      {QStringLiteral("15"), QStringLiteral("15")}},
                     QStringLiteral("-1")}};
        }
    } system;
    // The scope is declared before the dialog, so it is destroyed after it: the dialog is built,
    // drawn and torn down in English.
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    TFmPrinterOptions options;
    // The name does not need to be one of the system's printers, because PrinterOptions answers
    // the same for any name.
    options.SetPrinter(system, QStringLiteral("BrindomexZPL203"));
    Compare(options, "dialogs-printer-options.png");
}

TEST(DialogScreens, ContentEditorAndADatePicker)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    TLabelPrint doc;
    // The document owns the item, and the pointer returned stays valid while `doc` lives.
    auto *item = doc.AddItem(std::make_unique<TLabelText>(&doc));
    // The text has two lines split by CR LF and uses the names Batch and 序号1 from FillDocument,
    // although this document was never filled.
    item->SetText(QStringLiteral("Lot [#%Batch%#]\r\nNo. [#&序号1&#]  [#@yyyy-mm-dd@#]"));
    TFmContent editor;
    editor.SetObj(*item);
    Compare(editor, "dialogs-content.png");

    TGridPicker picker;
    picker.SetTexts(QStringLiteral("增加日期时间"),
                    {QStringLiteral("格式"), QStringLiteral("当前值"), QStringLiteral("说明")}, QStringLiteral("确定"),
                    QStringLiteral("取消"));
    // A fixed date and time keep the picker's value column the same on every run, so the kept
    // picture can match.
    picker.SetRows(DateCodeRows(QDateTime(QDate(2025, 12, 31), QTime(8, 30, 5))));
    // It opens at a share of the screen, which differs between X servers: the kept picture is
    // taken at one size.
    picker.resize(560, 420);
    Compare(picker, "dialogs-date-picker.png");
}
