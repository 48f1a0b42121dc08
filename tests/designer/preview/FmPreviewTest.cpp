// The preview window offscreen: page counts and paging, the records capped by the source,
// the scale's steps and the fit on resizing, printing from the preview.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/DialogRunner.h"
#include "designer/preview/FmPreview.h"
#include "designer/preview/PreviewSteps.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/DocumentTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelItemFactory.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"
#include "tests/support/DesignInvariants.h"
#include "tests/support/LanguageSupport.h"

using namespace brxtest;

namespace {

struct TPreviewFixture {
    explicit TPreviewFixture(const QString &name) : globals(name), printers(RecordingPrinters()), scope(printers)
    {
        doc.FPrinterName = QStringLiteral("Recorder");
        doc.FIsDefPrinter = false;
    }
    // Paper and label alike, in millimetres.
    void SetPage(int width, int height)
    {
        doc.FPaperWidth = doc.FWidth = TFixed::FromInt(width);
        doc.FPaperHeight = doc.FHeight = TFixed::FromInt(height);
    }
    void AddRecords(int n)
    {
        QStringList values;
        for (int i = 0; i < n; ++i)
            values << QString::number(i + 1);
        AddRecords(values);
        TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
        text->SetText(QStringLiteral("[#(Field1)#]"));
    }
    // Rows whose field1 holds `values`, the first one current.
    void AddRecords(const QStringList &values)
    {
        TRecordTable &table = globals.module->qrData;
        for (const QString &value : values) {
            table.Append();
            table.SetValue(QStringLiteral("field1"), value);
            table.Post();
        }
        table.First();
    }
    TProgramGlobals globals;
    std::shared_ptr<TRecordingPrintSystem> printers;
    TScopedPrintSystem scope;
    TLabelPrint doc;
};

// The button that shows `action` in the window.
QToolButton *ButtonOf(QWidget &window, QAction *action)
{
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

// Message boxes as a user meets them: each is shown and closed with a key, Esc and Enter in
// turn; what they said is kept.
struct TBoxCloser : TDialogRunner {
    TScopedDialogRunner scope{*this};
    QStringList boxes;
    int Exec(QDialog &dialog) override
    {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box)
            return QDialog::Rejected;
        boxes << box->text();
        box->show();
        QTest::keyClick(box, boxes.size() % 2 ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_FALSE(box->isVisible()) << "the key closes the box";
        return box->result();
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

template <class TItem> TItem &AddItemOf(TLabelPrint &doc, const char *kind)
{
    auto &item = static_cast<TItem &>(*doc.AddItem(CreateLabelItem(QString::fromLatin1(kind), &doc)));
    item.SetLeft(TFixed::FromInt(5));
    item.SetTop(TFixed::FromInt(5));
    item.SetWidth(TFixed::FromInt(40));
    item.SetHeight(TFixed::FromInt(30));
    return item;
}

void AddPdf417(TLabelPrint &doc, const QString &text, int moduleWidth = 2)
{
    auto &bar = AddItemOf<TLabelBar2D>(doc, "TLabelBar2D");
    bar.FBarcodeType = bcCodePDF417;
    bar.FPDFPixelWidth = moduleWidth;
    bar.SetText(text);
}

void AddEan13(TLabelPrint &doc, const QString &text)
{
    auto &bar = AddItemOf<TLabelBar1D>(doc, "TLabelBar1D");
    bar.SetBarcodeType(bcCodeEAN13);
    bar.SetText(text);
}

} // namespace

TEST(FmPreview, PagesOfTheRunAndPaging)
{
    TPreviewFixture f(QStringLiteral("preview-pages"));
    f.doc.FRowCount = 2;
    f.doc.FColumnCount = 2;
    f.doc.FPaperWidth = TFixed::FromInt(100);
    f.doc.FPaperHeight = TFixed::FromInt(48);
    TFmPreview preview;
    preview.SetLabel(f.doc, 1, 7);
    EXPECT_EQ(preview.PageCnt, 2);
    preview.show();
    EXPECT_EQ(preview.Label_PageIdx->text(), QStringLiteral("1/2"));
    EXPECT_FALSE(preview.Action_Prev->isEnabled());
    EXPECT_TRUE(preview.Action_Next->isEnabled());
    preview.Action_Next->trigger();
    EXPECT_EQ(preview.Label_PageIdx->text(), QStringLiteral("2/2"));
    EXPECT_FALSE(preview.Action_Next->isEnabled());
    EXPECT_TRUE(preview.Action_Prev->isEnabled());
    // The page at the printer's 100 DPI: 100 x 48 mm.
    EXPECT_EQ(preview.Page().size(), QSize(394, 189));
}

TEST(FmPreview, RecordsAreCappedByTheSource)
{
    TPreviewFixture f(QStringLiteral("preview-cap"));
    f.AddRecords(30);
    f.doc.FDataPrintPos1 = 1;
    TFmPreview preview;
    preview.SetLabel(f.doc, 1, 100);
    EXPECT_EQ(preview.nCnt, 30);
    EXPECT_EQ(preview.PageCnt, 30);
}

// The preview refuses a run for the reason printing gives: a text naming a field the table
// lacks is named, whether the table has rows or not.
TEST(FmPreview, ARefusedRunGivesPrintingsReason)
{
    const auto errorOf = [](const std::function<void()> &action) {
        try {
            action();
        } catch (const std::exception &error) {
            return ErrorMessage(error).toStdString();
        }
        return std::string("no error");
    };
    for (const int rows : {0, 2}) {
        TPreviewFixture f(QStringLiteral("preview-refused"));
        f.AddRecords(rows);
        // As a label file leaves it (the text kept, its value not expanded).
        errorOf([&f] { f.doc.FItems.front()->SetText(QStringLiteral("[#(nosuch)#]")); });
        const std::string printing = errorOf([&f] { f.doc.Print(1, 1, false); });
        ASSERT_NE(printing.find("nosuch"), std::string::npos) << printing;
        TFmPreview preview;
        EXPECT_EQ(errorOf([&] { preview.SetLabel(f.doc, 1, 1); }), printing) << rows << " rows";
    }
}

TEST(FmPreview, ScaleStepsAndTheFitOnResizing)
{
    TPreviewFixture f(QStringLiteral("preview-scale"));
    f.doc.FRotateAngle = 1;
    f.SetPage(100, 50);
    TFmPreview preview;
    preview.SetLabel(f.doc, 1, 1);
    preview.resize(900, 700);
    preview.show();
    // Turned: the page is 50 mm across and 100 mm down.
    EXPECT_EQ(preview.Page().size(), QSize(197, 394));
    const auto fit = [&] {
        return *PreviewFitScale(f.doc.FPaperWidth, f.doc.FPaperHeight, 1, 100, 300, preview.Panel_Client->width(),
                                preview.Panel_Client->height());
    };
    EXPECT_TRUE(preview.AutoScale);
    EXPECT_EQ(preview.Scale, fit());
    preview.resize(600, 500);
    EXPECT_EQ(preview.Scale, fit()); // still fitted

    preview.Action_PresetExecute(190);
    EXPECT_FALSE(preview.AutoScale);
    preview.Action_Large->trigger();
    EXPECT_EQ(preview.Scale, 200);
    EXPECT_EQ(preview.Label_Scale->text(), QStringLiteral("200%"));
    EXPECT_EQ(preview.Image1->size(), QSize(394, 788));
    preview.resize(800, 600);
    EXPECT_EQ(preview.Scale, 200); // a chosen scale survives resizing
}

// Shown again (back from minimised, where a window manager brings a blocking window straight
// back, or hidden and shown), the window keeps the scale the user chose until the user
// chooses another; an automatic scale fits the window as it is then. Before, every showing
// fitted the page again and turned the automatic scale back on: a preset of 25 % came back at
// 72 %, a preset of 50 % kept through maximising came back at 91 %.
TEST(FmPreview, AChosenScaleStaysWhenTheWindowIsShownAgain)
{
    TPreviewFixture f(QStringLiteral("preview-shown-again"));
    f.SetPage(100, 60);
    const auto fitOf = [&f](const TFmPreview &preview) {
        return *PreviewFitScale(f.doc.FPaperWidth, f.doc.FPaperHeight, 0, 100, 300, preview.Panel_Client->width(),
                                preview.Panel_Client->height());
    };
    const auto hideAndShow = [](TFmPreview &preview) {
        preview.hide();
        preview.show();
    };
    const auto minimiseAndRestore = [](TFmPreview &preview) {
        preview.showMinimized();
        QCoreApplication::processEvents();
        preview.showNormal();
    };
    const struct {
        const char *id;
        std::function<void(TFmPreview &)> choose;
        bool automatic; // the expected scale is the fit of the window as it is shown again
        const char *why;
    } cases[] = {
        {"preset 25 %", [](TFmPreview &p) { p.Action_PresetExecute(25); }, false, "the preset the user chose"},
        {"preset 50 %, maximised", [](TFmPreview &p) { p.Action_PresetExecute(50), p.showMaximized(); }, false,
         "maximising keeps a preset, and so does showing the window again"},
        {"a step in from the fit", [](TFmPreview &p) { p.Action_Large->trigger(); }, false,
         "a step is the user's choice as a preset is"},
        {"a step out, then the fit chosen", [](TFmPreview &p) { p.Action_Small->trigger(), p.Action_Auto->trigger(); },
         true, "the fit chosen again follows the window"},
        {"never changed", [](TFmPreview &) {}, true, "the opening fit stays automatic"},
    };
    for (const auto &c : cases) {
        using TShowAgain = std::pair<const char *, std::function<void(TFmPreview &)>>;
        for (const auto &[way, showAgain] :
             {TShowAgain{"hidden and shown", hideAndShow}, TShowAgain{"minimised and restored", minimiseAndRestore}}) {
            SCOPED_TRACE(testing::Message() << c.id << ", " << way << ": " << c.why);
            TFmPreview preview;
            preview.SetLabel(f.doc, 1, 1);
            preview.resize(900, 700);
            preview.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
            c.choose(preview);
            QCoreApplication::processEvents();
            const int chosen = preview.Scale;
            showAgain(preview);
            QCoreApplication::processEvents();
            EXPECT_EQ(preview.AutoScale, c.automatic);
            EXPECT_EQ(preview.Action_Auto->isChecked(), c.automatic);
            EXPECT_EQ(preview.Scale, c.automatic ? fitOf(preview) : chosen);
            EXPECT_EQ(preview.Label_Scale->text(), QStringLiteral("%1%").arg(preview.Scale));
        }
    }
}

// A page narrower than the page area stands in its middle across and at the top, also once a
// scroll bar comes (the scroll area laid it out again at the left edge).
TEST(FmPreview, APageNarrowerThanTheAreaStandsInItsMiddle)
{
    TPreviewFixture f(QStringLiteral("preview-centre"));
    f.SetPage(50, 100);
    TFmPreview preview;
    preview.SetLabel(f.doc, 1, 1);
    preview.resize(900, 700);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    struct {
        const char *id;
        std::function<void()> step;
    } cases[] = {
        {"fitted on showing", [] {}},
        {"taller than the area, with a scroll bar beside it", [&] { preview.Action_PresetExecute(200); }},
        {"the window made wider", [&] { preview.resize(1000, 700); }},
        {"a smaller scale, the scroll bar gone", [&] { preview.Action_PresetExecute(50); }},
        {"fitted again", [&] { preview.Action_Auto->trigger(); }},
    };
    for (const auto &c : cases) {
        c.step();
        QCoreApplication::processEvents();
        const QWidget &area = *preview.ScrollBox1->viewport();
        ASSERT_LT(preview.Image1->width(), area.width()) << c.id;
        EXPECT_NEAR(preview.Image1->x(), (area.width() - preview.Image1->width()) / 2, 1) << c.id;
        EXPECT_EQ(preview.Image1->y(), -preview.ScrollBox1->verticalScrollBar()->value()) << c.id;
    }
}

TEST(FmPreview, PrintEndsWithOkAndAFailureKeepsItOpen)
{
    for (const bool jam : {false, true}) {
        TPreviewFixture f(QStringLiteral("preview-print"));
        std::shared_ptr<TPrintSystem> jamming = std::make_shared<TJammingPrintSystem>();
        if (jam)
            SetCurrentPrintSystem(jamming);
        TReports reports;
        TFmPreview preview;
        preview.SetLabel(f.doc, 1, 2);
        preview.show();
        preview.Action_Print->trigger();
        EXPECT_TRUE(preview.PrintStarted) << jam;
        EXPECT_EQ(preview.result(), jam ? int(QDialog::Rejected) : int(QDialog::Accepted)) << jam;
        EXPECT_EQ(preview.isVisible(), jam) << jam;
        EXPECT_EQ(reports.messages.size(), jam ? 1 : 0) << jam;
        if (!jam) {
            ASSERT_NE(f.printers->LastJob(), nullptr);
            EXPECT_EQ(f.printers->LastJob()->Pages.size(), 2u);
        }
    }
}

TEST(FmPreview, AMiddleClickBesideThePageTogglesTheWheel)
{
    TPreviewFixture f(QStringLiteral("preview-wheel"));
    TFmPreview preview;
    preview.SetLabel(f.doc, 1, 1);
    preview.show();
    EXPECT_EQ(preview.wheelMode, 1);
    preview.ToggleWheelMode();
    EXPECT_EQ(preview.wheelMode, 0);
    EXPECT_EQ(preview.ScrollBox1->viewport()->cursor().shape(), Qt::SizeAllCursor);
}

// The wheel over the page, in its scrolling mode: one line per notch, sideways with Shift
// alone, never a page.
TEST(FmPreview, TheWheelScrollsOneLineAndShiftTurnsItSideways)
{
    TPreviewFixture f(QStringLiteral("preview-shift-wheel"));
    f.doc.FPaperWidth = TFixed::FromInt(200);
    f.doc.FPaperHeight = TFixed::FromInt(200);
    TFmPreview preview;
    preview.SetLabel(f.doc, 1, 1);
    preview.resize(600, 500);
    preview.show();
    preview.Action_PresetExecute(500);
    QScrollBar *across = preview.ScrollBox1->horizontalScrollBar();
    QScrollBar *down = preview.ScrollBox1->verticalScrollBar();
    ASSERT_GT(across->maximum(), 3 * across->pageStep());
    ASSERT_GT(down->maximum(), 3 * down->pageStep());
    QWidget *viewport = preview.ScrollBox1->viewport();
    const QPointF at(viewport->width() / 2, viewport->height() / 2);
    // clang-format off
    const struct {
        const char *id;
        QWidget *target;
        int notch; // angle delta: -120 one notch down
        Qt::KeyboardModifiers keys;
        int acrossMoves, downMoves; // in single steps
    } cases[] = {
        {"down on the page",           preview.Image1, -120, Qt::NoModifier,    0,  1},
        {"up beside the page",         viewport,        120, Qt::NoModifier,    0, -1},
        {"Shift: right, not a page",   preview.Image1, -120, Qt::ShiftModifier, 1,  0},
        {"Shift: left",                viewport,        120, Qt::ShiftModifier, -1, 0},
        {"Shift with Ctrl: vertical",  viewport,       -120, Qt::ShiftModifier | Qt::ControlModifier, 0, 1},
    };
    // clang-format on
    across->setValue(across->maximum() / 2);
    down->setValue(down->maximum() / 2);
    for (const auto &c : cases) {
        const int x = across->value(), y = down->value();
        const QPointF local = c.target == viewport ? at : c.target->mapFrom(viewport, at);
        QWheelEvent wheel(local, c.target->mapToGlobal(local), QPoint(), QPoint(0, c.notch), Qt::NoButton, c.keys,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(c.target, &wheel);
        EXPECT_EQ(across->value() - x, c.acrossMoves * across->singleStep()) << c.id;
        EXPECT_EQ(down->value() - y, c.downMoves * down->singleStep()) << c.id;
    }
}

TEST(FmPreview, AHugePageIsRenderedWholeWithinTheCap)
{
    TPreviewFixture f(QStringLiteral("preview-huge"));
    auto fine = std::make_shared<TRecordingPrintSystem>();
    fine->AddPrinter(TRecordingPrinter{QStringLiteral("Recorder"), {}, 2400, true, true});
    SetCurrentPrintSystem(fine);
    f.doc.FPaperWidth = f.doc.FWidth = TFixed::FromInt(2000);
    f.doc.FPaperHeight = f.doc.FHeight = TFixed::FromInt(1000);
    TFmPreview preview;
    preview.SetLabel(f.doc, 1, 1);
    preview.show();
    const QImage &page = preview.Page();
    ASSERT_FALSE(page.isNull());
    EXPECT_LE(double(page.width()) * page.height(), kMaxPreviewPixels);
    EXPECT_NEAR(double(page.width()) / page.height(), 2.0, 0.01);
    EXPECT_GE(preview.Scale, 1);
}

// The fit entry of the zoom menu is a word of the chosen language, like the others.
TEST(FmPreview, TheFitEntryFollowsTheLanguage)
{
    TPreviewFixture f(QStringLiteral("preview-fit-text"));
    TFmPreview preview;
    EXPECT_EQ(preview.Action_Auto->text(), QStringLiteral("自动"));
    for (const auto &[file, text] : {std::pair{"english.txt", "Fit"}, std::pair{"portugal.txt", "Ajustar"},
                                     std::pair{"Korean.txt", "자동 맞춤"}}) {
        TLanguageScope language(QString::fromUtf8(file));
        preview.UpdateMsg();
        EXPECT_EQ(preview.Action_Auto->text(), QString::fromUtf8(text)) << file;
    }
}

// A page the encoder or the data refuse is reported once for each request of the user
// (opening the preview, a page command), never again by showing, fitting or resizing the
// window: a report from there came back each time its box closed and the window was exposed
// or resized again. The window stays usable, shows why instead of a page it did not render,
// printing still refuses, and Esc closes it.
TEST(FmPreview, ARefusedRunIsReportedOnceAndTheWindowStaysUsable)
{
    // clang-format off
    const struct {
        const char *id;
        std::function<void(TPreviewFixture &)> make;
        bool onSecondPage; // the first page renders and is fitted; Next meets the refusal
    } cases[] = {
        {"PDF417 of 1000 characters",  [](TPreviewFixture &f) { AddPdf417(f.doc, QString(1000, QChar(0x6807))); }, false},
        {"PDF417 with an empty text",  [](TPreviewFixture &f) { AddPdf417(f.doc, QString()); }, false},
        {"PDF417 module width 0",      [](TPreviewFixture &f) { AddPdf417(f.doc, QStringLiteral("4711"), 0); }, false},
        {"EAN-13 of 14 digits",        [](TPreviewFixture &f) { AddEan13(f.doc, QStringLiteral("59012341234567")); }, false},
        {"EAN-13 of 14 digits in the second record", [](TPreviewFixture &f) {
             f.AddRecords({QStringLiteral("590123412345"), QStringLiteral("59012341234567")});
             f.doc.FDataPrintPos1 = 1;
             AddEan13(f.doc, QStringLiteral("[#(Field1)#]"));
         }, true},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TPreviewFixture f(QStringLiteral("preview-refused"));
        f.SetPage(100, 50);
        c.make(f);
        f.doc.IsModified = false; // as opened
        const QString form = SavedForm(f.doc);
        TBoxCloser boxes;
        TFmPreview preview;
        preview.SetLabel(f.doc, 1, 2);
        preview.resize(800, 600);
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        QCoreApplication::processEvents();
        if (c.onSecondPage) {
            EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.boxes.join(u'|').toStdString();
            EXPECT_TRUE(preview.AutoScale);
            QToolButton *next = ButtonOf(preview, preview.Action_Next);
            ASSERT_NE(next, nullptr);
            QTest::mouseMove(next);
            QTest::mouseClick(next, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(preview.Label_PageIdx->text().toStdString(), "2/2");
        }
        ASSERT_EQ(boxes.boxes.size(), 1) << boxes.boxes.join(u'|').toStdString();
        const QString said = boxes.boxes.first();
        EXPECT_TRUE(preview.Page().isNull()) << "no page shown for the one refused";

        // The fit stays on: the user resizes, minimises and restores.
        for (const QSize size : {QSize(700, 500), QSize(900, 650), QSize(640, 480)}) {
            const int scale = preview.Scale;
            preview.resize(size);
            QCoreApplication::processEvents();
            EXPECT_NE(preview.Scale, scale) << "fitted again at " << size.width();
        }
        preview.showMinimized();
        QCoreApplication::processEvents();
        preview.showNormal();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.boxes.size(), 1) << boxes.boxes.join(u'|').toStdString();
        EXPECT_EQ(preview.Image1->text().toStdString(), said.toStdString()) << "the page area says why";
        // Looking is no edit.
        EXPECT_EQ(SavedForm(f.doc), form);
        EXPECT_FALSE(f.doc.IsModified);

        // Printing refuses the run with the same message, once, and the window stays open; a
        // run refused at its second record says that the first one printed.
        QToolButton *print = ButtonOf(preview, preview.Action_Print);
        ASSERT_NE(print, nullptr);
        QTest::mouseMove(print);
        QTest::mouseClick(print, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.boxes.size(), 2) << boxes.boxes.join(u'|').toStdString();
        const QString printSaid =
            c.onSecondPage
                ? TDocumentTexts::Current().sMsgRunStoppedAt.arg(said, QStringLiteral("2"), QStringLiteral("2"))
                : said;
        EXPECT_EQ(boxes.boxes.at(1).toStdString(), printSaid.toStdString());
        EXPECT_TRUE(preview.isVisible());

        QTest::keyClick(&preview, Qt::Key_Escape);
        EXPECT_FALSE(preview.isVisible());
        EXPECT_EQ(preview.result(), int(QDialog::Rejected));
        EXPECT_EQ(boxes.boxes.size(), 2);
    }
}

// The print loop counts a record or copy count below 1 as 1; the preview pages the run it
// renders and prints in the same way, so it never shows "1/0" over a rendered label.
TEST(FmPreview, CountsBelowOneArePagedAsTheRunPrintsThem)
{
    const struct {
        const char *id;
        int repeat, records;
        qint64 pages;
    } cases[] = {
        {"no counts", 0, 0, 1},
        {"no copies of three records", 0, 3, 3},
        {"two copies of no records", 2, 0, 2},
        {"counts below zero", -1, -5, 1},
    };
    for (const auto &c : cases) {
        TPreviewFixture f(QStringLiteral("preview-zero"));
        TFmPreview preview;
        preview.SetLabel(f.doc, c.repeat, c.records);
        preview.show();
        EXPECT_EQ(preview.PageCnt, c.pages) << c.id;
        EXPECT_EQ(preview.Label_PageIdx->text().toStdString(), QStringLiteral("1/%1").arg(c.pages).toStdString())
            << c.id;
        EXPECT_FALSE(preview.Page().isNull()) << c.id;
        EXPECT_EQ(f.doc.gPageCnt, c.pages) << c.id << ": the pages of the run the document rendered";
    }
}
