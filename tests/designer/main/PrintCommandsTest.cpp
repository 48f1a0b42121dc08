// Printing from the main window: saving around the run, the print-quantity dialog, what the
// print loop is told, and the serial-number progress kept when the printer fails half-way.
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
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"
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

TEST(PrintCommands, AFailedPrintStillSavesWhatDidPrint)
{
    TProgramGlobals globals(QStringLiteral("print-jam"));
    TScopedPrintSystem scope(std::make_shared<TJammingPrintSystem>());
    TScriptedRunner runner;
    TScopedDialogRunner runnerScope(runner);
    TReports reports;
    TFmMainDesign window{QString()};
    UseSerialNumber(*window.aLabelPrint(), QStringLiteral("00001"));
    window.ActionSaveExecute(); // named and on disk, not modified
    runner.onExec = AnswerCounts(3, 1);
    window.ActionPrint->trigger();
    ASSERT_EQ(reports.messages, QStringList{QStringLiteral("paper jam")});
    // One record printed before the jam: the next run starts at 00002.
    EXPECT_EQ(SavedSerial(window.FileName()), QStringLiteral("2"));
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
    // {prints in the preview, serial number saved}
    struct {
        const char *id;
        bool prints;
        QString saved;
    } cases[] = {
        {"closed without printing: nothing saved", false, QString()},
        {"printed: the progress is saved", true, QStringLiteral("3")},
    };
    for (const auto &c : cases) {
        TPrintingWindow p(QStringLiteral("preview-save"));
        auto [window, runner, reports] = std::tie(p.window, p.runner, p.reports);
        window.aLabelPrint()->IsModified = false;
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
        EXPECT_TRUE(reports.messages.isEmpty()) << c.id;
        EXPECT_EQ(runner.shown, QStringList({QStringLiteral("TFmPrintCountData"), QStringLiteral("TFmPreview")}))
            << c.id;
        EXPECT_EQ(QFileInfo::exists(window.FileName()), c.prints) << c.id;
        if (c.prints) {
            EXPECT_EQ(SavedSerial(window.FileName()), c.saved) << c.id;
        }
    }
}
