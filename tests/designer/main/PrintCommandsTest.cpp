// Printing from the main window: saving around the run, the print-quantity dialog, what the
// print loop is told, the serial-number progress kept when a run stops half-way, and nothing
// kept of a job the printer or CUPS did not take.
#include <QCheckBox>
#include <QFileInfo>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/dialogs/FmPrintCountData.h"
#include "designer/main/FmMainDesign.h"
#include "designer/preview/FmPreview.h"
#include "engine/document/DocumentTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/table/DmBar.h"
#include "platform/print/CupsJob.h"
#include "platform/print/PrintDeviceTexts.h"
#include "platform/print/QtPrintDevice.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"
#include "tests/support/CupsQueue.h"
#include <QAction>

using namespace brxtest;

namespace {

// A document on the window printing one text with the serial number S.
void UseSerialNumber(TLabelPrint &doc, const QString &first)
{
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("S"));
    sn->ValueCur = first;
    sn->ValueLast = QStringLiteral("99999");
    sn->SNLen = 5;
    doc.AddSN(std::move(sn));
    TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
    text->SetText(QStringLiteral("[#&S&#]"));
    doc.FPrinterName = QStringLiteral("Recorder");
    doc.FIsDefPrinter = false;
}

// Answers the print-quantity dialog with records and copies.
std::function<int(QDialog &)> AnswerCounts(int records, int copies, QStringList *savedAtDialog = nullptr,
                                           const QString &file = QString())
{
    return [=](QDialog &dialog) {
        auto *counts = qobject_cast<TFmPrintCountData *>(&dialog);
        if (!counts)
            return int(QDialog::Accepted);
        if (savedAtDialog)
            *savedAtDialog << (QFileInfo::exists(file) ? QStringLiteral("saved") : QStringLiteral("not saved"));
        counts->txtRecordCount->setValue(records);
        counts->txtRepeatCount->setValue(copies);
        counts->done(QDialog::Accepted);
        return int(QDialog::Accepted);
    };
}

// The main window over a recording printer, its dialogs answered by the test, its reports
// collected; its document prints the serial number S from 00001.
struct TPrintingWindow {
    explicit TPrintingWindow(const QString &name) : globals(name), printers(RecordingPrinters()), scope(printers)
    {
        UseSerialNumber(*window.aLabelPrint(), QStringLiteral("00001"));
    }
    TProgramGlobals globals;
    std::shared_ptr<TRecordingPrintSystem> printers;
    TScopedPrintSystem scope;
    TScriptedRunner runner;
    TScopedDialogRunner runnerScope{runner};
    TReports reports;
    TFmMainDesign window{QString()};
};

QString SavedSerial(const QString &file)
{
    TLabelPrint saved;
    EXPECT_TRUE(saved.LoadFromFile(file));
    const TLabelSN *sn = saved.FindSN(QStringLiteral("S"));
    return sn ? sn->ValueCur : QString();
}

} // namespace

TEST(PrintCommands, SavesBeforeAndAfterAndTellsThePrintLoopWhoMakesCopies)
{
    // {columns, copies asked, copies the printer is told to make, pages}
    struct {
        const char *id;
        int columns, copies, deviceCopies;
        size_t pages;
    } cases[] = {
        {"1 x 1: the printer makes the copies", 1, 3, 3, 2},
        {"2 x 1: the loop places every copy", 2, 3, 1, 3},
    };
    for (const auto &c : cases) {
        TPrintingWindow p(QStringLiteral("print-save"));
        auto [window, runner, reports, printers] = std::tie(p.window, p.runner, p.reports, p.printers);
        TLabelPrint &doc = *window.aLabelPrint();
        doc.FColumnCount = c.columns;
        doc.FPaperWidth = TFixed::FromInt(50 * c.columns);
        doc.IsModified = true;
        QStringList savedAtDialog;
        runner.onExec = AnswerCounts(2, c.copies, &savedAtDialog, window.FileName());
        window.ActionPrint->trigger();
        EXPECT_TRUE(reports.messages.isEmpty()) << c.id << reports.messages.join(u'|').toStdString();
        EXPECT_EQ(savedAtDialog, QStringList{QStringLiteral("saved")}) << c.id;
        ASSERT_NE(printers->LastJob(), nullptr) << c.id;
        EXPECT_EQ(printers->LastJob()->Copies, c.deviceCopies) << c.id;
        EXPECT_EQ(printers->LastJob()->Pages.size(), c.pages) << c.id;
        // The progress of two records is in the file.
        EXPECT_EQ(SavedSerial(window.FileName()), QStringLiteral("3")) << c.id;
    }
}

// A run that stops part way keeps what printed in the file; a job the printer drops or the
// print system refuses printed nothing, and the file, the serial number and the record
// table's print counts stay as they were. Printing with the record table window open goes
// through the same command.
TEST(PrintCommands, AStopSavesWhatPrintedAndAJobNotPrintedSavesNothing)
{
    const QString refusal = QStringLiteral("Recorder did not accept the job");
    const TDocumentTexts texts = TDocumentTexts::Current();
    const struct {
        const char *id;
        int printedBefore; // the row of a record printed before the run; -1 none
        int dropAtPage;
        bool refuses;
        bool recordWindow;
        QString message;
        QString saved; // the serial number in the file afterwards
        QList<int> counts;
    } cases[] = {
        {"the second record was printed before",
         1,
         0,
         false,
         false,
         texts.sMsgRunStoppedAt.arg(CurrentLang().sMsgRecPrinted, QStringLiteral("2"), QStringLiteral("3")),
         QStringLiteral("2"),
         {1, 1, 0}},
        {"the printer drops the job at its second page",
         -1,
         2,
         false,
         false,
         TPrintDeviceTexts::Current().sMsgCannotNewPage.arg(QStringLiteral("Recorder")),
         QStringLiteral("00001"),
         {0, 0, 0}},
        {"the print system refuses the job", -1, 0, true, false, refusal, QStringLiteral("00001"), {0, 0, 0}},
        {"the record table window prints, the print system refuses the job", -1, 0, true, true, refusal,
         QStringLiteral("00001"), QList<int>{0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TPrintingWindow p(QStringLiteral("print-stop"));
        auto [window, runner, reports, printers] = std::tie(p.window, p.runner, p.reports, p.printers);
        TRecordTable &table = p.globals.module->qrData;
        for (int i = 1; i <= 3; ++i) {
            table.Append();
            table.SetValue(QStringLiteral("field1"), QStringLiteral("r%1").arg(i));
            table.SetValue(QStringLiteral("print_cnt"), i - 1 == c.printedBefore ? 1 : 0);
            table.Post();
        }
        table.First();
        TLabelPrint &doc = *window.aLabelPrint();
        doc.FDataPrintOnce1 = 1;
        doc.FItems.front()->SetText(QStringLiteral("[#(Field1)#] [#&S&#]"));
        printers->SetFaults(QStringLiteral("Recorder"), {c.dropAtPage, c.refuses ? refusal : QString()});
        if (c.recordWindow)
            window.ActionData->trigger();
        window.ActionSaveExecute(); // named and on disk, not modified
        const QByteArray before = ReadAll(window.FileName());
        runner.onExec = AnswerCounts(3, 1);
        window.ActionPrint->trigger();
        EXPECT_EQ(reports.messages, QStringList{c.message});
        EXPECT_EQ(SavedSerial(window.FileName()), c.saved);
        // (The record table window's settings are written into the file before the run.)
        if (c.saved == QStringLiteral("00001") && !c.recordWindow) {
            EXPECT_TRUE(ReadAll(window.FileName()) == before) << "the file was written";
        }
        QList<int> counts;
        for (int row = 0; row < 3; ++row)
            counts << table.ValueAt(row, TdmBar::kPrintCnt).toInt();
        EXPECT_EQ(counts, c.counts);
    }
}

// A print cancelled in its count dialog prints nothing and writes no file, also while the
// record table window is open: the print command copies that window's settings into the
// document first, and settings it merely shows are no reason to save.
TEST(PrintCommands, CancelPrintsAndSavesNothing)
{
    const struct {
        const char *id;
        bool recordWindow;
    } cases[] = {
        {"the label alone", false},
        {"the record table window open", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TPrintingWindow p(QStringLiteral("print-cancel"));
        auto [window, runner, printers] = std::tie(p.window, p.runner, p.printers);
        if (c.recordWindow)
            window.ActionData->trigger();
        window.aLabelPrint()->IsModified = false;
        runner.onExec = [](QDialog &) { return int(QDialog::Rejected); };
        window.ActionPrint->trigger();
        EXPECT_EQ(printers->LastJob(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(window.FileName()));
        EXPECT_FALSE(window.aLabelPrint()->FSettingChanged);
    }
}

TEST(PrintCountDialog, CopiesFieldHiddenLockedAndEnterAccepts)
{
    TProgramGlobals globals(QStringLiteral("count-dialog"));
    TLabelPrint doc;
    {
        TFmPrintCountData dialog(doc);
        EXPECT_FALSE(dialog.txtRepeatCount->isHidden());
        EXPECT_TRUE(dialog.txtRepeatCount->isEnabled());
        dialog.ckHideRepeatCnt->click();
        EXPECT_TRUE(dialog.txtRepeatCount->isHidden());
    }
    // The choice is in the settings file and holds for every later dialog.
    TGSET reread(globals.settings->FileName());
    EXPECT_TRUE(reread.HideRepeatCnt);
    {
        TFmPrintCountData dialog(doc);
        EXPECT_TRUE(dialog.txtRepeatCount->isHidden());
        EXPECT_TRUE(dialog.ckHideRepeatCnt->isChecked());
        dialog.ckHideRepeatCnt->click();
    }
    doc.FIsLockRepeatCnt = true;
    TFmPrintCountData dialog(doc);
    EXPECT_FALSE(dialog.txtRepeatCount->isEnabled());
    EXPECT_EQ(dialog.txtRepeatCount->value(), 1);

    dialog.show();
    // A user types up to 100000 records: a larger count is shown as typed and refused with
    // the range ("print all" fills in a larger count whole); the field then holds what the
    // user typed next.
    QStringList said;
    const TScopedErrorSink sink([&said](const QString &message) { said << message; });
    for (const char *typed : {"250000", "25000"}) {
        dialog.txtRecordCount->setFocus();
        dialog.txtRecordCount->selectAll();
        QTest::keyClicks(dialog.txtRecordCount, QLatin1String(typed));
        QTest::keyClick(dialog.txtRecordCount, Qt::Key_Return);
    }
    EXPECT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FRecordCnt, 25000);
    EXPECT_EQ(dialog.FRepeatCnt, 1);
}

TEST(PrintCountDialog, PrintAllTakesWhatTheSourcesHold)
{
    TProgramGlobals globals(QStringLiteral("count-all"));
    TRecordTable &table = globals.module->qrData;
    for (int i = 0; i < 10; ++i) {
        table.Append();
        table.SetValue(QStringLiteral("field1"), QString::number(i + 1));
        table.Post();
    }
    struct {
        const char *id;
        bool usesTable;
        int expected;
    } cases[] = {
        {"no source: the count stays", false, 7},
        {"the third of ten records current: 8 left", true, 8},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        if (c.usesTable) {
            TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
            text->SetText(QStringLiteral("[#(Field1)#]"));
            doc.FDataPrintPos1 = 1;
        }
        table.MoveTo(2);
        TFmPrintCountData dialog(doc);
        dialog.txtRecordCount->setValue(7);
        dialog.cbPrintAll->click();
        EXPECT_EQ(dialog.txtRecordCount->value(), c.expected) << c.id;
    }
}

TEST(PrintCommands, PreviewSavesOnlyAfterItPrinted)
{
    // {prints in the preview, the print system refuses, serial number saved}
    const QString refusal = QStringLiteral("Recorder did not accept the job");
    struct {
        const char *id;
        bool prints;
        bool refuses;
        QString saved; // empty: no file written
    } cases[] = {
        {"closed without printing: nothing saved", false, false, QString()},
        {"printed: the progress is saved", true, false, QStringLiteral("3")},
        {"printed, the job refused: nothing saved", true, true, QString()},
    };
    for (const auto &c : cases) {
        TPrintingWindow p(QStringLiteral("preview-save"));
        auto [window, runner, reports, printers] = std::tie(p.window, p.runner, p.reports, p.printers);
        window.aLabelPrint()->IsModified = false;
        printers->SetFaults(QStringLiteral("Recorder"), {0, c.refuses ? refusal : QString()});
        const auto counts = AnswerCounts(2, 1);
        runner.onExec = [&](QDialog &dialog) {
            if (auto *preview = qobject_cast<TFmPreview *>(&dialog)) {
                if (!c.prints)
                    return int(QDialog::Rejected);
                preview->Action_Print->trigger();
                return preview->result();
            }
            return counts(dialog);
        };
        window.ActionPreview->trigger();
        EXPECT_EQ(reports.messages, c.refuses ? QStringList{refusal} : QStringList()) << c.id;
        EXPECT_EQ(runner.shown, QStringList({QStringLiteral("TFmPrintCountData"), QStringLiteral("TFmPreview")}))
            << c.id;
        EXPECT_EQ(QFileInfo::exists(window.FileName()), !c.saved.isEmpty()) << c.id;
        if (!c.saved.isEmpty()) {
            EXPECT_EQ(SavedSerial(window.FileName()), c.saved) << c.id;
        }
        // The document counts what the saved file counts.
        EXPECT_EQ(window.aLabelPrint()->FindSN(QStringLiteral("S"))->ValueCur,
                  c.saved.isEmpty() ? QStringLiteral("00001") : c.saved)
            << c.id;
    }
}

// The same through the real CUPS, on a queue of the test's own that rejects jobs from the start,
// is set to reject them or is deleted while the run draws its second page: whichever window
// printed, the message names the queue, and the file, the serial number and the record table's
// print counts stay as they were.
TEST(PrintCommands, AQueueThatDoesNotTakeTheJobSavesNothing)
{
    const struct {
        const char *id;
        bool preview, recordWindow;
        const char *before; // run on the queue before printing
        const char *midway; // run on the queue as the second page starts
        bool deleteMidway;  // the queue is deleted as the second page starts
        TCupsQueueState refusal;
    } cases[] = {
        {"print, rejecting from the start", false, false, "cupsreject", nullptr, false, TCupsQueueState::NotAccepting},
        {"print, set to reject during the run", false, false, nullptr, "cupsreject", false,
         TCupsQueueState::NotAccepting},
        {"preview's print, deleted during the run", true, false, nullptr, nullptr, true, TCupsQueueState::NotInstalled},
        {"record table window open, set to reject during the run", false, true, nullptr, "cupsreject", false,
         TCupsQueueState::NotAccepting},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TProgramGlobals globals(QStringLiteral("print-cups-refused"));
        TOwnQueue queue;
        if (c.before)
            queue.Run(c.before);
        TScopedPrintSystem scope(
            std::make_shared<THookedPrintSystem>(std::make_shared<TCupsPrintSystem>(), [&](int page) {
                if (page == 2 && c.midway)
                    queue.Run(c.midway);
                if (page == 2 && c.deleteMidway)
                    Tool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue.Name()});
            }));
        TScriptedRunner runner;
        TScopedDialogRunner runnerScope(runner);
        TReports reports;
        TFmMainDesign window{QString()};
        TLabelPrint &doc = *window.aLabelPrint();
        UseSerialNumber(doc, QStringLiteral("00001"));
        doc.FPrinterName = queue.Name();
        doc.FItems.front()->SetText(QStringLiteral("[#(Field1)#] [#&S&#]"));
        TRecordTable &table = globals.module->qrData;
        for (int i = 1; i <= 3; ++i) {
            table.Append();
            table.SetValue(QStringLiteral("field1"), QStringLiteral("r%1").arg(i));
            table.Post();
        }
        table.First();
        if (c.recordWindow)
            window.ActionData->trigger();
        window.ActionSaveExecute();
        const QByteArray before = ReadAll(window.FileName());
        const auto counts = AnswerCounts(3, 1);
        runner.onExec = [&](QDialog &dialog) {
            if (auto *preview = qobject_cast<TFmPreview *>(&dialog)) {
                preview->Action_Print->trigger();
                return preview->result();
            }
            return counts(dialog);
        };
        (c.preview ? window.ActionPreview : window.ActionPrint)->trigger();
        EXPECT_EQ(reports.messages, QStringList{CupsQueueStateMessage(queue.Name(), c.refusal)});
        EXPECT_EQ(SavedSerial(window.FileName()), QStringLiteral("00001"));
        if (!c.recordWindow) {
            EXPECT_TRUE(ReadAll(window.FileName()) == before) << "the file was written";
        }
        EXPECT_EQ(doc.FindSN(QStringLiteral("S"))->ValueCur, QStringLiteral("00001"));
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(table.ValueAt(row, TdmBar::kPrintCnt).toInt(), 0) << row;
        EXPECT_TRUE(queue.Jobs().trimmed().isEmpty()) << queue.Jobs().toStdString();
    }
}
