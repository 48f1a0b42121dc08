// The designer as a user drives it on a real X server: the program's window opens a label
// file named at start, zooms in by key, previews two pages, prints three records by Ctrl+P
// and the quantity dialog to the cups-pdf queue; the PDF is read back (pages, texts, decoded
// barcodes) and the label file holds the serial-number progress.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include "designer/base/NumericEdits.h"
#include "designer/dialogs/FmPrintCountData.h"
#include "designer/main/FmMainDesign.h"
#include "designer/main/ZoomSteps.h"
#include "designer/preview/FmPreview.h"
#include "designer/surface/LabelDesign.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/items/LabelItemFactory.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/support/CupsTestSupport.h"
#include "tests/support/ZxingTestSupport.h"

using namespace brxtest;

namespace {

QString ScreenshotDir()
{
    const QString dir = QStringLiteral(BRX_BINARY_DIR "/tests/designer/main/screens/shots");
    QDir().mkpath(dir);
    return dir;
}

QImage Shot(QWidget &window, const QString &name)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300);
    QCoreApplication::processEvents();
    const QImage image = window.screen()->grabWindow(window.winId()).toImage();
    image.save(ScreenshotDir() + QLatin1Char('/') + name);
    return image;
}

// Shows each dialog for real, lets the test drive it with QTest, and waits until it closes.
struct TUserRunner : TScriptedRunner {
    std::function<void(QDialog &)> drive;
    int Exec(QDialog &dialog) override
    {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (drive)
            drive(dialog);
        EXPECT_TRUE(WaitFor([&] { return !dialog.isVisible(); }, 10000));
        return dialog.result();
    }
};

// The label: a serial number as text, in a Code 128 symbol and in a QR symbol.
QString WriteLabelFile(const QString &dir)
{
    TLabelPrint doc;
    doc.FPaperWidth = doc.FWidth = TFixed::FromInt(60);
    doc.FPaperHeight = doc.FHeight = TFixed::FromInt(40);
    doc.FIsDefPrinter = false;
    doc.FPrinterName = CupsQueueName();
    doc.FzoomRate = 0;
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("S"));
    sn->ValueCur = QStringLiteral("41");
    sn->ValueLast = QStringLiteral("999");
    sn->SNLen = 3;
    doc.AddSN(std::move(sn));
    const auto add = [&](const char *className, const QString &text, double l, double t, double w, double h) {
        TLabelItem *item = doc.AddItem(CreateLabelItem(QLatin1String(className), &doc));
        item->SetText(text);
        item->SetLeft(TFixed::FromDouble(l));
        item->SetTop(TFixed::FromDouble(t));
        item->SetWidth(TFixed::FromDouble(w));
        item->SetHeight(TFixed::FromDouble(h));
    };
    add("TLabelText", QStringLiteral("No. [#&S&#]"), 3, 2, 30, 8);
    add("TLabelBar1D", QStringLiteral("LBL[#&S&#]"), 3, 12, 34, 14);
    add("TLabelBar2D", QStringLiteral("QR-[#&S&#]"), 40, 12, 16, 16);
    const QString path = dir + QStringLiteral("/serial label.qzd");
    doc.SaveToFile(path);
    return path;
}

QImage RenderPage(const QString &pdf, int page)
{
    const QString prefix = FreshDir(QStringLiteral("e2e-ppm")) + QStringLiteral("/p%1").arg(page);
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace

TEST(MainWindowEndToEnd, ZoomPreviewAndPrintThroughCups)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    TProgramGlobals globals(QStringLiteral("e2e"), QStringLiteral("ENGLISH"));
    const QString file = WriteLabelFile(FreshDir(QStringLiteral("e2e-files")));
    const QString title = FixRandomJobTitle();
    TUserRunner runner;
    TScopedDialogRunner runnerScope(runner);
    TReports reports;

    // The file named at start, as the command line gives it split at its blank.
    TFmMainDesign window(TFmMainDesign::FileParameter(file.split(QLatin1Char(' '))));
    window.resize(1200, 800);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(window.HasFilePara());
    EXPECT_EQ(window.FileName(), file);
    const QImage started = Shot(window, QStringLiteral("01-started-fitted.png"));
    // Fitted to the design area the shown window settled on.
    const double fitted = window.aDesigner()->Zoom();
    // The menu bar in the theme colour, right of its last entry.
    const auto *bar = window.findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(QColor(started.pixel(bar->mapTo(&window, QPoint(bar->width() - 3, bar->height() / 2)))), ThemeColor());

    // Ctrl+= on the design surface: one step in, to the next whole percent.
    window.aDesigner()->setFocus();
    QTest::keyClick(window.aDesigner(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window.aDesigner()->Zoom(), (ZoomPercent(fitted) + 1) / 100.0);
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(window.aDesigner(), Qt::Key_Equal, Qt::ControlModifier);
    Shot(window, QStringLiteral("02-zoomed-in.png"));

    // Preview: 2 records on one-label pages, page through them, close without printing.
    runner.drive = [&](QDialog &dialog) {
        if (auto *counts = qobject_cast<TFmPrintCountData *>(&dialog)) {
            counts->txtRecordCount->setFocus();
            counts->txtRecordCount->selectAll();
            QTest::keyClicks(counts->txtRecordCount, QStringLiteral("2"));
            Shot(dialog, QStringLiteral("03-quantity-for-preview.png"));
            QTest::keyClick(counts->txtRecordCount, Qt::Key_Return);
        } else if (auto *preview = qobject_cast<TFmPreview *>(&dialog)) {
            preview->resize(900, 700);
            Shot(dialog, QStringLiteral("04-preview-page1.png"));
            EXPECT_EQ(preview->Label_PageIdx->text(), QStringLiteral("1/2"));
            preview->Action_Next->trigger();
            EXPECT_EQ(preview->Label_PageIdx->text(), QStringLiteral("2/2"));
            Shot(dialog, QStringLiteral("05-preview-page2.png"));
            preview->Action_Close->trigger();
        }
    };
    window.ActionPreview->trigger();
    EXPECT_EQ(runner.shown, QStringList({QStringLiteral("TFmPrintCountData"), QStringLiteral("TFmPreview")}));

    // Ctrl+P, three records, Enter.
    runner.shown.clear();
    runner.drive = [&](QDialog &dialog) {
        auto *counts = qobject_cast<TFmPrintCountData *>(&dialog);
        ASSERT_NE(counts, nullptr);
        counts->txtRecordCount->setFocus();
        counts->txtRecordCount->selectAll();
        QTest::keyClicks(counts->txtRecordCount, QStringLiteral("3"));
        QTest::keyClick(counts->txtRecordCount, Qt::Key_Return);
    };
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(runner.shown, QStringList{QStringLiteral("TFmPrintCountData")});
    EXPECT_TRUE(reports.messages.isEmpty()) << reports.messages.join(u'|').toStdString();
    SetClock({});
    Shot(window, QStringLiteral("06-after-print.png"));

    const QString pdf = WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << title.toStdString();
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_EQ(PdfPageCount(info), 3);
    EXPECT_NEAR(PdfPageSize(info).Width, 60, 0.5);
    EXPECT_NEAR(PdfPageSize(info).Height, 40, 0.5);
    EXPECT_EQ(PageTexts(SpooledDocument(pdf)), QStringList({"No. 041 LBL041", "No. 042 LBL042", "No. 043 LBL043"}));
    for (int page = 1; page <= 3; ++page) {
        const QString serial = QStringLiteral("%1").arg(40 + page, 3, 10, QLatin1Char('0'));
        const QImage image = RenderPage(pdf, page);
        ASSERT_FALSE(image.isNull());
        image.save(ScreenshotDir() + QStringLiteral("/07-printed-page%1.png").arg(page));
        const QImage left = image.copy(0, 0, image.width() * 39 / 60, image.height());
        const QImage right = image.copy(image.width() * 38 / 60, 0, image.width() * 22 / 60, image.height());
        ZXing::DecodeHints linear = ZxingHardHints();
        linear.setFormats(ZXing::BarcodeFormat::Code128);
        EXPECT_EQ(QString::fromStdWString(ZxingReadImage(left, linear).text()), QStringLiteral("LBL") + serial) << page;
        ZXing::DecodeHints qr = ZxingHardHints();
        qr.setFormats(ZXing::BarcodeFormat::QRCode);
        EXPECT_EQ(QString::fromStdWString(ZxingReadImage(right, qr).text()), QStringLiteral("QR-") + serial) << page;
    }

    // The label file carries the progress: the next print starts at 44.
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(file));
    ASSERT_NE(saved.FindSN(QStringLiteral("S")), nullptr);
    EXPECT_EQ(saved.FindSN(QStringLiteral("S"))->ValueCur, QStringLiteral("44"));
}
