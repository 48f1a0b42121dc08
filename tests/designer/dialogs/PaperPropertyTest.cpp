// The paper and label setup dialog: filling from the document, templates and the printer
// boundary that switches their list, the preview's redraws, and what OK stores or refuses.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/NumericEdits.h"
#include "designer/dialogs/FmPaperProperty.h"
#include "engine/document/LabelPrint.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/designer/dialogs/DialogAnswers.h"
#include "tests/support/LanguageSupport.h"

namespace {

// Three installed printers, the label maker's among them.
struct TPrinters {
    TPrinters()
    {
        auto system = std::make_shared<TRecordingPrintSystem>();
        system->AddPrinter({QStringLiteral("BrindomexPDF"), {}, 300});
        system->AddPrinter({QStringLiteral("QuedlinoPrinter"), {}, 203});
        system->AddPrinter({QStringLiteral("Office"), {}, 600});
        SetCurrentPrintSystem(system);
    }
    ~TPrinters() { SetCurrentPrintSystem({}); }
};

int Entry(const TFmPaperProperty &dialog, const char *printer)
{
    return dialog.cbbPrinter->findText(QString::fromUtf8(printer));
}

QString Sizes(const TFmPaperProperty &dialog)
{
    return dialog.edtPaperWidth->text() + QLatin1Char('x') + dialog.edtPaperHeight->text() + QLatin1Char('/') +
           dialog.edtLabelWidth->text() + QLatin1Char('x') + dialog.edtLabelHeight->text() + QLatin1Char('/') +
           dialog.edtLeft->text();
}

void TypeAndEnter(QLineEdit *edit, const char *text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

TEST(PaperProperty, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TPaperPropertyTexts::Keys());
}

TEST(PaperProperty, TheQuedlinoBoundarySwitchesTheTemplateList)
{
    TPrinters printers;
    TLabelPrint doc;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    EXPECT_EQ(dialog.cbbPrinter->currentIndex(), 0);
    EXPECT_EQ(dialog.cbbPapers->count(), 27);

    // clang-format off
    const struct {
        const char *id;
        const char *printer;
        int templates;
        const char *sizes; // after the change
        bool autoWidth;
    } steps[] = {
        {"to the label maker: its list, 6 mm applied", "QuedlinoPrinter", 12, "20x6/20x6/0",  true},
        {"back to another printer: the general list",  "BrindomexPDF",    27, "80x60/76x60/2", false},
        {"between two other printers: nothing moves",   "Office",          27, "80x60/76x60/2", false},
    };
    // clang-format on
    for (const auto &s : steps) {
        dialog.cbbPrinter->setCurrentIndex(Entry(dialog, s.printer));
        emit dialog.cbbPrinter->activated(dialog.cbbPrinter->currentIndex());
        EXPECT_EQ(dialog.cbbPapers->count(), s.templates) << s.id;
        EXPECT_EQ(Sizes(dialog), QString::fromUtf8(s.sizes)) << s.id;
        EXPECT_EQ(dialog.chkAutoWidth->isChecked(), s.autoWidth) << s.id;
    }
}

TEST(PaperProperty, ATemplateFillsTheControlsAndThePreview)
{
    TPrinters printers;
    TLabelPrint doc;
    doc.FRotateAngle = 2;
    doc.FDPI = 203;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    emit dialog.cbbPapers->activated(17); // "A4纸4枚标签 - 100*145"
    EXPECT_EQ(Sizes(dialog), QStringLiteral("210x297/100x145/4"));
    EXPECT_EQ(dialog.edtColumnCount->value(), 2);
    EXPECT_EQ(dialog.edtRowCount->value(), 2);
    // Rotation and resolution are not the template's.
    EXPECT_TRUE(dialog.rbAngle[2]->isChecked());
    EXPECT_EQ(dialog.edtDPI->text(), QStringLiteral("203"));
    EXPECT_EQ(dialog.PreviewImage(), DrawPaperPreview(dialog.Layout(), QSize(260, 260)));
    EXPECT_EQ(dialog.lblPaperSize->text(), QStringLiteral("纸张大小: 210.00 mm x 297.00 mm"));
    // Nothing reaches the document before OK.
    EXPECT_EQ(doc.FColumnCount, 1);

    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(doc.FPaperIndex, 17);
    EXPECT_EQ(doc.FColumnCount, 2);
    EXPECT_EQ(doc.FWidth, TFixed::FromInt(100));
    EXPECT_EQ(doc.FRotateAngle, 2);
    TFmPaperProperty reopened;
    reopened.SetLabel(doc);
    EXPECT_EQ(reopened.cbbPapers->currentIndex(), 17);
}

TEST(PaperProperty, ThePreviewRedrawsOnEnterOnlyAndNeedsAPaper)
{
    TPrinters printers;
    TLabelPrint doc;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    dialog.show();
    const QImage first = dialog.PreviewImage();
    ASSERT_FALSE(first.isNull());

    dialog.edtLabelWidth->setText(QStringLiteral("20"));
    EXPECT_EQ(dialog.PreviewImage(), first); // typed, not entered
    TypeAndEnter(dialog.edtLabelWidth, "20.5");
    const QImage entered = dialog.PreviewImage();
    EXPECT_NE(entered, first);
    EXPECT_EQ(entered, DrawPaperPreview(dialog.Layout(), QSize(260, 260)));

    TypeAndEnter(dialog.edtPaperWidth, "0");
    EXPECT_EQ(dialog.PreviewImage(), entered);
}

TEST(PaperProperty, OkStoresWhatThePrintCanUseAndRefusesTheRest)
{
    TPrinters printers;
    // clang-format off
    const struct {
        const char *id;
        const char *dpi, *labelWidth;
        int columns;
        const char *message; // "" when stored
        int storedDpi;
    } cases[] = {
        {"empty resolution is 200",   "",    "46", 1, "",               200},
        {"a resolution",              "600", "46", 1, "",               600},
        {"resolution 0",              "0",   "46", 1, "DPI必须大于0",     0},
        {"no columns",                "300", "46", 0, "列数必须大于0",    0},
        {"a label of no width",       "300", "0",  1, "标签宽度必须大于0", 0},
        {"a label that is not a number", "300", "-", 1, "标签宽度必须大于0", 0},
    };
    // clang-format on
    for (const auto &c : cases) {
        TLabelPrint doc;
        doc.FIsDefPrinter = false;
        doc.FPrinterName = QStringLiteral("office"); // letter case does not matter
        brxtest::TDialogAnswers answers;
        TFmPaperProperty dialog;
        dialog.SetLabel(doc);
        EXPECT_EQ(dialog.cbbPrinter->currentText(), QStringLiteral("Office")) << c.id;
        dialog.edtDPI->setText(QString::fromUtf8(c.dpi));
        dialog.edtLabelWidth->setText(QString::fromUtf8(c.labelWidth));
        dialog.edtColumnCount->setValue(c.columns);
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        const bool refused = *c.message != 0;
        EXPECT_EQ(answers.errors, refused ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.id;
        EXPECT_EQ(dialog.result(), refused ? QDialog::Rejected : QDialog::Accepted) << c.id;
        EXPECT_EQ(doc.FDPI, refused ? 300 : c.storedDpi) << c.id;
        // OK names the printer as installed; a refusal leaves the document's spelling.
        EXPECT_EQ(doc.FPrinterName, refused ? QStringLiteral("office") : QStringLiteral("Office")) << c.id;
        EXPECT_FALSE(doc.FIsDefPrinter) << c.id;
    }
}

TEST(PaperProperty, AStoredTemplatePastTheShownListChoosesNoneAndIsKept)
{
    TPrinters printers;
    TLabelPrint doc;
    doc.FIsDefPrinter = false;
    doc.FPrinterName = QStringLiteral("QuedlinoPrinter");
    doc.FPaperIndex = 20; // made for the general list of 27
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    EXPECT_EQ(dialog.cbbPapers->count(), 12);
    EXPECT_EQ(dialog.cbbPapers->currentIndex(), -1);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(doc.FPaperIndex, 20);
}

TEST(PaperProperty, SyncTakesTheChosenPrintersResolution)
{
    TPrinters printers;
    TLabelPrint doc;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    dialog.cbbPrinter->setCurrentIndex(Entry(dialog, "QuedlinoPrinter"));
    QTest::mouseClick(dialog.btnSyncDPI, Qt::LeftButton);
    EXPECT_EQ(dialog.edtDPI->text(), QStringLiteral("203"));
    dialog.cbbPrinter->setCurrentIndex(0); // the default printer: the first one installed
    QTest::mouseClick(dialog.btnSyncDPI, Qt::LeftButton);
    EXPECT_EQ(dialog.edtDPI->text(), QStringLiteral("300"));
}

TEST(PaperProperty, PrinterPropertiesOpenThePrintDialogOfTheChosenPrinter)
{
    TPrinters printers;
    TLabelPrint doc;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    brxtest::TDialogAnswers answers;
    answers.Then([](QDialog &shown) {
        EXPECT_NE(dynamic_cast<QPrintDialog *>(&shown), nullptr);
        shown.reject();
    });
    dialog.cbbPrinter->setCurrentIndex(Entry(dialog, "Office"));
    QTest::mouseClick(dialog.btnPrinterProperty, Qt::LeftButton);
    EXPECT_EQ(SelectedPrinterName(), QStringLiteral("Office"));
    // The label maker has a tool of its own instead: no print dialog runs for it.
    dialog.cbbPrinter->setCurrentIndex(Entry(dialog, "QuedlinoPrinter"));
    QTest::mouseClick(dialog.btnPrinterProperty, Qt::LeftButton);
    EXPECT_EQ(answers.ran.size(), 1);
    EXPECT_TRUE(answers.errors.isEmpty());
    SetSelectedPrinterName(QString());
}
