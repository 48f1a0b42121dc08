// The paper frame offscreen: sizes, offsets, counts and dots per inch with their limits,
// the printer rows over a recording print system, the setup dialog, the lock and the texts.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "designer/base/MainDesignLink.h"
#include "designer/base/SlotGuard.h"
#include "designer/frames/PaperFrame.h"
#include "designer/frames/PaperFrameTexts.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/designer/frames/FrameHarness.h"
#include "tests/support/LanguageSupport.h"

using brxtest::Mm;
using brxtest::TTextFrameHarness;

namespace {

struct TZoomLink : TMainDesignLink {
    QStringList calls;
    void SaveDocument() override {}
    void ZoomIn() override {}
    void ZoomOut() override {}
    void ZoomActual() override {}
    void ZoomFit() override {}
    void StoreAndApplyZoom() override { calls << QStringLiteral("store zoom"); }
    void ApplyZoom() override { calls << QStringLiteral("apply zoom"); }
};

// Two installed printers, the second the system's default, with resolutions of their own.
struct TPaper {
    TLabelPrint doc;
    TDesignEvents events;
    TFrmPaperProp frame{&events};
    TZoomLink link;
    QStringList surface;
    bool setupOk = true;
    std::shared_ptr<TRecordingPrintSystem> printers = std::make_shared<TRecordingPrintSystem>();

    TPaper()
    {
        printers->AddPrinter({QStringLiteral("Label203"), {}, 203});
        printers->AddPrinter({QStringLiteral("Office"), {}, 600});
        printers->SetDefault(QStringLiteral("Office"));
        SetCurrentPrintSystem(printers);
        frame.FillPrinters(*printers);
        frame.SetHost({[this] { surface << QStringLiteral("size"); },
                       [this](TLabelPrint &document) {
                           // As the dialog: its OK writes the values, Cancel nothing.
                           if (setupOk)
                               document.FPaperWidth = Mm(100);
                           return setupOk;
                       },
                       &link});
        doc.IsModified = false;
        frame.Bind(doc, nullptr);
        frame.UpdateShow();
    }
    ~TPaper() { SetCurrentPrintSystem(nullptr); }
};

} // namespace

TEST(PaperFrame, EntriesTable)
{
    struct {
        const char *id;
        TVecCurrenceEdit *TFrmPaperProp::*edit;
        QString typed;
        std::function<QString(const TLabelPrint &)> stored;
        QString expected, shown;
    } cases[] = {
        {"rows 0", &TFrmPaperProp::txtRowCount, "0", [](auto &d) { return QString::number(d.FRowCount); }, "1", "1"},
        {"rows -2", &TFrmPaperProp::txtRowCount, "-2", [](auto &d) { return QString::number(d.FRowCount); }, "1", "1"},
        {"rows 2.5", &TFrmPaperProp::txtRowCount, "2.5", [](auto &d) { return QString::number(d.FRowCount); }, "1",
         "1"},
        {"columns 3", &TFrmPaperProp::txtColumnCount, "3", [](auto &d) { return QString::number(d.FColumnCount); }, "3",
         "3"},
        {"paper width", &TFrmPaperProp::txtPaperWidth, "80.5", [](auto &d) { return ShowLength(d.FPaperWidth); },
         "80.5", "80.5"},
        // Refused with the range's message (the range entries' test reads it); the entry shows
        // the stored value again at once.
        {"paper width 0 refused", &TFrmPaperProp::txtPaperWidth, "0", [](auto &d) { return ShowLength(d.FPaperWidth); },
         "50", "50"},
        {"label height -1 refused", &TFrmPaperProp::txtHeight, "-1", [](auto &d) { return ShowLength(d.FHeight); },
         "24", "24"},
        {"row gap", &TFrmPaperProp::txtRowMargin, "2", [](auto &d) { return ShowLength(d.FRowMargin); }, "2", "2"},
    };
    for (const auto &c : cases) {
        TPaper h;
        QStringList said;
        const TScopedErrorSink sink([&said](const QString &message) { said << message; });
        TTextFrameHarness::Enter(h.frame.*c.edit, c.typed);
        EXPECT_EQ(c.stored(h.doc), c.expected) << c.id;
        EXPECT_EQ((h.frame.*c.edit)->text(), c.shown) << c.id;
        EXPECT_EQ(said.size(), QString::fromLatin1(c.id).endsWith(QStringLiteral("refused")) ? 1 : 0) << c.id;
    }
}

TEST(PaperFrame, DotsPerInchAreKeptBetweenTheLimits)
{
    // Too few are raised to the least; more than a label file holds are refused with its
    // message, the document keeping its 300.
    struct {
        const char *id;
        QString typed;
        int stored;
        bool refused;
    } cases[] = {
        {"too few", "20", 48, false},
        {"empty", "", 200, false},
        {"common", "600", 600, false},
        {"the most a file holds", "2400", 2400, false},
        {"more than any printer", "99999", 300, true},
    };
    for (const auto &c : cases) {
        TPaper h;
        QStringList said;
        const TScopedErrorSink sink([&said](const QString &message) { said << message; });
        TTextFrameHarness::Enter(h.frame.txtDPI, c.typed);
        EXPECT_EQ(h.doc.FDPI, c.stored) << c.id;
        EXPECT_EQ(h.frame.txtDPI->text(), QString::number(c.stored)) << c.id;
        EXPECT_EQ(said.size(), c.refused ? 1 : 0) << c.id;
        EXPECT_EQ(h.doc.IsModified, !c.refused) << c.id;
        // The zoom is applied again once the handler has returned.
        EXPECT_TRUE(h.link.calls.isEmpty()) << c.id;
        QCoreApplication::processEvents();
        EXPECT_EQ(h.link.calls, QStringList{QStringLiteral("store zoom")}) << c.id;
    }
}

// The rulers follow the offset through the notifier's ItemsChanged (the surface's own
// connection); the surface's size is asked for directly.
TEST(PaperFrame, OffsetsAnnounceTheChangeAndSizesTheSurface)
{
    TPaper h;
    QSignalSpy items(&h.events, &TDesignEvents::ItemsChanged);
    TTextFrameHarness::Enter(h.frame.txtLeft, "3");
    EXPECT_EQ(items.size(), 1);
    TTextFrameHarness::Enter(h.frame.txtWidth, "60");
    EXPECT_EQ(h.doc.FLeft, Mm(3));
    EXPECT_EQ(h.doc.FWidth, Mm(60));
    EXPECT_EQ(h.surface, (QStringList{QStringLiteral("size")}));
    EXPECT_TRUE(h.doc.IsModified);
}

TEST(PaperFrame, PrinterRows)
{
    TPaper h;
    ASSERT_EQ(h.frame.cbPrinter->count(), 3);
    EXPECT_EQ(h.frame.cbPrinter->itemText(0), QStringLiteral("默认打印机"));
    h.frame.cbPrinter->setCurrentIndex(1);
    emit h.frame.cbPrinter->activated(1);
    EXPECT_FALSE(h.doc.FIsDefPrinter);
    EXPECT_EQ(h.doc.FPrinterName, QStringLiteral("Label203"));
    h.frame.cbPrinter->setCurrentIndex(0);
    emit h.frame.cbPrinter->activated(0);
    EXPECT_TRUE(h.doc.FIsDefPrinter);
    // The default printer is a choice, not a name: the list's caption stays out of the file.
    EXPECT_EQ(h.doc.FPrinterName, QString());

    // A printer that is not installed here shows no row.
    h.doc.FIsDefPrinter = false;
    h.doc.FPrinterName = QStringLiteral("Gone");
    h.frame.UpdateShow();
    EXPECT_EQ(h.frame.cbPrinter->currentIndex(), -1);
}

TEST(PaperFrame, SyncTakesTheChosenPrintersResolution)
{
    struct {
        const char *id;
        int row;
        int dpi;
    } cases[] = {{"an installed printer", 1, 203}, {"the default printer", 0, 600}};
    for (const auto &c : cases) {
        TPaper h;
        h.frame.cbPrinter->setCurrentIndex(c.row);
        QTest::mouseClick(h.frame.btSyncDPI, Qt::LeftButton);
        EXPECT_EQ(h.doc.FDPI, c.dpi) << c.id;
        EXPECT_EQ(h.frame.txtDPI->text(), QString::number(c.dpi)) << c.id;
        QCoreApplication::processEvents();
        EXPECT_EQ(h.link.calls, QStringList{QStringLiteral("store zoom")}) << c.id;
    }
}

// With no default printer on the system, the default row has nothing to take a resolution
// from: the message says so in the chosen language, and the resolution stays.
TEST(PaperFrame, SyncWithoutADefaultPrinterSaysThereIsNone)
{
    // clang-format off
    const struct {
        const char *file;
        const char *message;
    } cases[] = {
        {"chinese.txt", "没有默认打印机。"},
        {"english.txt", "There is no default printer."},
    };
    // clang-format on
    for (const auto &c : cases) {
        brxtest::TLanguageScope language(QString::fromUtf8(c.file));
        TPaper h;
        h.printers->SetDefault(QString());
        h.frame.cbPrinter->setCurrentIndex(0);
        QStringList reports;
        TScopedErrorSink sink([&](const QString &message) { reports << message; });
        const int before = h.doc.FDPI;
        QTest::mouseClick(h.frame.btSyncDPI, Qt::LeftButton);
        EXPECT_EQ(reports, QStringList{QString::fromUtf8(c.message)}) << c.file;
        EXPECT_EQ(h.doc.FDPI, before) << c.file;
        EXPECT_FALSE(h.doc.IsModified) << c.file;
    }
}

TEST(PaperFrame, SetupReloadsOnlyOnOk)
{
    for (const bool ok : {false, true}) {
        TPaper h;
        h.setupOk = ok;
        QTest::mouseClick(h.frame.bt1, Qt::LeftButton);
        EXPECT_EQ(h.frame.txtPaperWidth->text(), ok ? QStringLiteral("100") : QStringLiteral("50"));
        EXPECT_EQ(h.link.calls, ok ? QStringList{QStringLiteral("apply zoom")} : QStringList());
        EXPECT_EQ(h.doc.IsModified, ok);
    }
}

TEST(PaperFrame, LockLeavesOnlyTheSetupButton)
{
    TPaper h;
    h.doc.FIsLock = true;
    h.frame.UpdateShow();
    for (QWidget *control : std::initializer_list<QWidget *>{
             h.frame.txtPaperWidth, h.frame.txtPaperHeight, h.frame.txtWidth, h.frame.txtHeight, h.frame.txtRowCount,
             h.frame.txtColumnCount, h.frame.txtLeft, h.frame.txtTop, h.frame.txtColumnMargin, h.frame.txtRowMargin,
             h.frame.cbPrinter, h.frame.txtDPI, h.frame.btSyncDPI})
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    EXPECT_TRUE(h.frame.bt1->isEnabled());
}

TEST(PaperFrame, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TPaperFrameTexts::Keys());
}
