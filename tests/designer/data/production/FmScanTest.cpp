/*
 * Tests the scan-to-print work window, its code list and the scan settings dialog with no user, no
 * real scanner and no real printer. TRunner answers every modal run, noting message boxes, dialog
 * class names and save-dialog filters. TWorkWindow ties that runner, an error sink, a production
 * link and the probe label to a work window that is already shown. Codes reach the window either
 * typed into the bar and confirmed with Return, or as serial chunks through Work()->SerialChunk.
 * The tests then read the printed codes from the label's printers and the list from cxMemo1, and
 * they also test TScanCodeLines alone on a plain text edit.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "data/production/ScanTexts.h"
#include "data/production/ScanWork.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/production/FmScanSet.h"
#include "designer/data/production/FmScanWork.h"
#include "designer/data/production/ScanCodeLines.h"
#include "designer/data/production/ScanSetTexts.h"
#include "engine/binding/LabelBinding.h"
#include "tests/data/production/ScanTestSupport.h"
#include "tests/designer/data/production/ProductionTestLink.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using scantest::NotPrintedLine;
using scantest::PrintedLine;

// Answers every modal run: message boxes are noted, dialogs get `answer`.
struct TRunner : TDialogRunner {
    // A message box is noted as "title: text", then OnBox runs while it counts as open, and the
    // box is answered Ok; any other dialog is noted by its class name, handed to OnDialog, then
    // answered with answer.
    int Exec(QDialog &dialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            if (OnBox)
                OnBox();
            return QMessageBox::Ok;
        }
        dialogs << dialog.metaObject()->className();
        if (OnDialog)
            OnDialog(dialog);
        return answer;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    // Each filter shown is noted; file is the answer, and an empty file plays a cancelled dialog.
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &filter) override
    {
        filters << filter;
        return file;
    }
    // Accepted unless a test sets Rejected to play Cancel.
    int answer = QDialog::Accepted;
    QString file;
    QStringList boxes, dialogs, filters;
    // Lets a test fill in and act on the dialog before it is answered, as a user would.
    std::function<void(QDialog &)> OnDialog;
    std::function<void()> OnBox; // while the box is open
};

// The work window over the probe label, its modal runs and reports answered.
struct TWorkWindow {
    // Members are built in declaration order, so label, runner, scope, sink and link all exist
    // before window, and SetData gets the label's scan settings, its document and the link.
    TWorkWindow() : scope(runner), sink([this](const QString &m) { reports << m; })
    {
        window.SetData(label.doc.FLabelScanSet, label.doc, &link);
        window.show();
    }
    // Plays a keyboard scan: the whole code is put into the bar, then Return is pressed, which the
    // window acts on only while it works.
    void Type(const QString &text)
    {
        window.txtBar->setText(text);
        QTest::keyClick(window.txtBar, Qt::Key_Return);
    }
    TLabelScanSet &Set() { return label.doc.FLabelScanSet; }
    // Empty lines are dropped, so a trailing newline adds no line; the list test reads the raw
    // text wherever empty lines matter.
    QStringList Lines() const
    {
        QStringList lines = window.cxMemo1->toPlainText().split(QLatin1Char('\n'));
        lines.removeAll(QString());
        return lines;
    }

    scantest::TScanLabel label;
    TRunner runner;
    TScopedDialogRunner scope;
    TScopedErrorSink sink;
    TProductionTestLink link;
    QStringList reports;
    TFmScanWork window;
};

// The line of 49 dashes the list gets when a batch is complete, for example after the third code
// of a batch of three.
const QString kSeparator(49, QLatin1Char('-'));

// Start, Stop, Setting and Exit as four digits, 1 for enabled: "1011" is stopped, "0100" is
// working.
QString Enabled(const TFmScanWork &w)
{
    QString s;
    for (QAction *a : {w.ActionStart, w.ActionStop, w.ActionSetting, w.ActionExit})
        s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

TEST(FmScanWork, CommandsFollowTheState)
{
    TWorkWindow w;
    EXPECT_EQ(Enabled(w.window), QStringLiteral("1011"));
    w.window.ActionStart->trigger();
    EXPECT_EQ(Enabled(w.window), QStringLiteral("0100"));
    w.window.ActionStop->trigger();
    EXPECT_EQ(Enabled(w.window), QStringLiteral("1011"));
}

TEST(FmScanWork, KeyboardBatchAndStatusPanel)
{
    TWorkWindow w;
    // A batch of three: the status panel counts done/3, and the separator follows the third code.
    w.Set().BatchCnt = 3;
    w.Type(QStringLiteral("A1")); // not working: Enter does nothing
    EXPECT_EQ(w.window.txtBar->text(), QStringLiteral("A1"));
    EXPECT_TRUE(w.Lines().isEmpty());
    w.window.ActionStart->trigger();
    EXPECT_TRUE(w.window.StatusBar_BatchCnt->isVisible());
    EXPECT_EQ(w.window.labBatchCnt->text(), QStringLiteral("0/3"));
    // The counter goes 1/3, 2/3 and back to 0/3 once the third code completes the batch; the
    // spaces around " C0 " are dropped, as Printed shows.
    const char *expected[] = {"1/3", "2/3", "0/3"};
    for (int i = 0; i < 3; ++i) {
        w.Type(QStringLiteral(" C%1 ").arg(i));
        EXPECT_EQ(w.window.labBatchCnt->text(), QLatin1String(expected[i]));
        EXPECT_TRUE(w.window.txtBar->text().isEmpty());
    }
    EXPECT_EQ(w.label.printers->Printed(), QStringList({"C0", "C1", "C2"}));
    EXPECT_EQ(w.Lines(), QStringList({PrintedLine("C0"), PrintedLine("C1"), PrintedLine("C2"), kSeparator}));
    w.window.ActionStop->trigger();
    EXPECT_FALSE(w.window.StatusBar_BatchCnt->isVisible());
}

TEST(FmScanWork, NoStatusPanelForSingleCodes)
{
    TWorkWindow w;
    w.window.ActionStart->trigger();
    // With BatchCnt left as it is, the counter panel stays hidden.
    EXPECT_FALSE(w.window.StatusBar_BatchCnt->isVisible());
}

TEST(FmScanWork, AWrongLengthStaysSelectedInTheInput)
{
    TWorkWindow w;
    // A length of 8 refuses the 7-character code: nothing is printed, the code stays in the bar
    // selected so that typing replaces it, and the list shows the length message.
    w.Set().Len = 8;
    w.window.ActionStart->trigger();
    w.Type(QStringLiteral("1234567"));
    EXPECT_EQ(w.window.txtBar->text(), QStringLiteral("1234567"));
    EXPECT_EQ(w.window.txtBar->selectedText(), QStringLiteral("1234567"));
    EXPECT_EQ(w.Lines(), QStringList{TScanWorkTexts::Text(&TScanWorkTexts::msgLengthCheckFail)});
    EXPECT_TRUE(w.label.printers->Printed().isEmpty());
}

TEST(FmScanWork, ClosingWhileWorkingIsRefused)
{
    TWorkWindow w;
    w.window.ActionStart->trigger();
    // The refusal box has no title, so its noted line starts with the colon.
    const QString refusal = QStringLiteral(": ") + TScanWorkTexts::Text(&TScanWorkTexts::msgStopWork);
    // A code the scanner sends while the refusal is open waits for the box to close.
    QStringList printedDuringBox;
    w.runner.OnBox = [&] {
        // A code arrives while the box is open; Printed is read before the box closes and must
        // still be empty.
        w.window.Work()->SerialChunk("during");
        printedDuringBox = w.label.printers->Printed();
    };
    // close() and then Escape are both refused with the same box; OnBox is cleared after the
    // first, so the second box sends no code.
    w.window.close();
    w.runner.OnBox = nullptr;
    QTest::keyClick(&w.window, Qt::Key_Escape);
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_EQ(w.runner.boxes, QStringList({refusal, refusal}));
    EXPECT_TRUE(printedDuringBox.isEmpty());
    // The code that waited is printed once the box has closed, possibly only from the event loop,
    // hence WaitFor.
    EXPECT_TRUE(brxtest::WaitFor([&] { return w.label.printers->Printed() == QStringList{"during"}; }));
    w.window.ActionStop->trigger();
    // Only after Stop does Exit close the window.
    w.window.ActionExit->trigger();
    EXPECT_FALSE(w.window.isVisible());
}

TEST(FmScanWork, APortThatDoesNotOpenIsShownAndTheWorkStaysStopped)
{
    TWorkWindow w;
    // EnableCom with a device path that does not exist makes Start fail: one box with the error
    // title and the open-port text, and the commands stay as they are when stopped.
    w.Set().EnableCom = 1;
    w.window.Work()->Port().SetDevicePathOverride(QStringLiteral("/nonexistent/tty"));
    w.window.ActionStart->trigger();
    const TScanWorkTexts t = TScanWorkTexts::Current();
    EXPECT_EQ(w.runner.boxes, QStringList{t.msgErr + QStringLiteral(": ") + t.msgErrOpenCom});
    EXPECT_EQ(Enabled(w.window), QStringLiteral("1011"));
}

TEST(FmScanWork, APrintFailureIsReportedAndTheCodeMarked)
{
    TWorkWindow w;
    // Failing holds print numbers counted from 1: {1} makes the first print fail, as {2} in the
    // list test refuses the second code.
    w.label.printers->Failing = {1};
    w.window.ActionStart->trigger();
    w.Type(QStringLiteral("A"));
    // The printers' reason reaches the sink and the code's own line, while the next code prints
    // normally.
    EXPECT_EQ(w.reports, QStringList{"the queue is stopped"});
    w.Type(QStringLiteral("B"));
    EXPECT_EQ(w.label.printers->Printed(), QStringList{"B"});
    EXPECT_EQ(w.Lines(), QStringList({NotPrintedLine("A", "the queue is stopped"), PrintedLine("B"), kSeparator}));
}

// The list tells of every scanned code what became of it, on the code's own line: waiting,
// printed, or not printed and why. Codes come from the serial scanner, so that an empty code
// and a code of two lines come too.
TEST(FmScanWork, TheListMarksEachCodeOnItsLine)
{
    const QString refused = NotPrintedLine("B", "the queue is stopped");
    // In the first case A prints, B is refused and C waits unmarked with only two codes passed; D
    // and E complete the batch, so C, D and E print and the separator follows.
    struct {
        const char *id;
        int batch;
        QSet<int> failing;
        // Each chunk makes one code: "\r\n" alone gives an empty code, and "L1\nL2" one code of
        // two lines.
        QList<QByteArray> chunks;
        QString shown; // the list's text, line by line
    } cases[] = {
        {"a batch of three refusing its middle code: the last one waits",
         3,
         {2},
         {"A", "B", "C"},
         PrintedLine("A") + u'\n' + refused + QStringLiteral("\nC")},
        {"and prints with the next two",
         3,
         {2},
         {"A", "B", "C", "D", "E"},
         QStringList{PrintedLine("A"), refused, PrintedLine("C"), PrintedLine("D"), PrintedLine("E"), kSeparator}.join(
             u'\n')},
        {"an empty code first, then another",
         2,
         {},
         {"\r\n", "X"},
         QStringList{PrintedLine(QString()), PrintedLine("X"), kSeparator}.join(u'\n')},
        {"a code of two lines",
         2,
         {},
         {"L1\nL2", "Y"},
         QStringList{PrintedLine("L1\nL2"), PrintedLine("Y"), kSeparator}.join(u'\n')},
        {"a refused code of two lines before a waiting one",
         3,
         {1},
         {"L1\nL2", "Y", "Z"},
         QStringList{NotPrintedLine("L1\nL2", "the queue is stopped"), "Y", "Z"}.join(u'\n')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TWorkWindow w;
        w.Set().BatchCnt = c.batch;
        w.label.printers->Failing = c.failing;
        w.window.ActionStart->trigger();
        for (const QByteArray &chunk : c.chunks)
            w.window.Work()->SerialChunk(chunk);
        EXPECT_EQ(w.window.cxMemo1->toPlainText(), c.shown);
        // blockCount counts empty lines too: a text with n newlines has n + 1 blocks, and an empty
        // text still has one, hence the max with 1.
        EXPECT_EQ(w.window.cxMemo1->document()->blockCount(), std::max<qsizetype>(1, c.shown.count(u'\n') + 1))
            << "an empty line is a line of the list";
    }
}

// The marks in place, whatever the lines hold: a mark of more lines than the code's moves the
// lines after it, and a later mark still finds its code.
TEST(ScanCodeLines, AMarkReplacesItsCodesLineOnly)
{
    struct {
        const char *id;
        // steps also get the list, so a case can add lines that are no code's.
        std::function<void(TScanCodeLines &, QPlainTextEdit &)> steps;
        QString shown;
    } cases[] = {
        {"in scan order",
         [](TScanCodeLines &l, QPlainTextEdit &) {
             l.Add(1, "A");
             l.Add(2, "B");
             l.Mark(1, "A ok");
             l.Mark(2, "B ok");
         },
         "A ok\nB ok"},
        {"a mark of three lines, then the next code's",
         [](TScanCodeLines &l, QPlainTextEdit &) {
             l.Add(1, "A");
             l.Add(2, "B");
             // A mark of three lines pushes B two lines down, and Mark(2) must still find B.
             l.Mark(1, "A\nwhy\nmore");
             l.Mark(2, "B ok");
         },
         "A\nwhy\nmore\nB ok"},
        {"a code of two lines marked in one",
         [](TScanCodeLines &l, QPlainTextEdit &) {
             // The code takes two lines of the list, and its one-line mark leaves B right below
             // it.
             l.Add(1, "A1\nA2");
             l.Add(2, "B");
             l.Mark(1, "A ok");
             l.Mark(2, "B ok");
         },
         "A ok\nB ok"},
        {"other lines between, an unknown mark ignored",
         [](TScanCodeLines &l, QPlainTextEdit &list) {
             // Lines added outside TScanCodeLines are no code's, and the marks pass over them.
             AppendListLine(&list, "----");
             // An empty code still takes a line of its own.
             l.Add(1, "");
             AppendListLine(&list, "told");
             l.Add(2, "B");
             // Code 7 was never added, so this mark changes nothing.
             l.Mark(7, "nothing");
             l.Mark(2, "B ok");
             l.Mark(1, "empty ok");
             // A second mark for code 1 changes nothing: "empty ok" stays.
             l.Mark(1, "twice");
         },
         "----\nempty ok\ntold\nB ok"},
    };
    for (const auto &c : cases) {
        QPlainTextEdit list;
        TScanCodeLines lines(&list);
        c.steps(lines, list);
        EXPECT_EQ(list.toPlainText(), c.shown) << c.id;
    }
}

TEST(FmScanWork, SettingsSavedThroughTheMainWindowOnOk)
{
    TWorkWindow w;
    // A rejected settings dialog saves nothing through the link.
    w.runner.answer = QDialog::Rejected;
    w.window.ActionSetting->trigger();
    EXPECT_EQ(w.link.saves, 0);
    w.runner.answer = QDialog::Accepted;
    // The dialog saves on its own with a prefix padded by spaces; the stored prefix is trimmed to
    // "P-", and the link saves once.
    w.runner.OnDialog = [](QDialog &dialog) {
        static_cast<TFmScanSet &>(dialog).txtPrefix->setText(QStringLiteral(" P- "));
        static_cast<TFmScanSet &>(dialog).ActionSaveExecute();
    };
    w.window.ActionSetting->trigger();
    EXPECT_EQ(w.runner.dialogs, QStringList({"TFmScanSet", "TFmScanSet"}));
    EXPECT_EQ(w.link.saves, 1);
    EXPECT_EQ(w.Set().Prefix, QStringLiteral("P-"));
}

TEST(FmScanSet, ReadsAndWritesEveryField)
{
    TLabelPrint doc;
    TLabelScanSet set;
    set.ParaName = QStringLiteral("Code");
    set.RepeatCnt = 0; // not a count: shown as 1
    set.Prefix = QStringLiteral("A-");
    set.Suffix = QStringLiteral("-Z");
    set.EnableCom = 1;
    set.ComPort = 30; // COM31: past the offered ports
    set.ComBaud = 2;
    set.IsSave = 1;
    set.FileName = QStringLiteral("/tmp/scans.txt");
    set.Len = 8;
    set.BatchCnt = 3;
    TFmScanSet dialog;
    dialog.SetData(set, doc);
    EXPECT_EQ(dialog.txtParaName->text(), QStringLiteral("Code"));
    EXPECT_EQ(dialog.txtCnt->value(), 1);
    EXPECT_TRUE(dialog.ckEnableCom->isChecked());
    // 24 ports are offered and 30 is not among them, so no item is chosen and the device box shows
    // /dev/ttyS30 instead.
    EXPECT_EQ(dialog.cmbCom->count(), 24);
    EXPECT_EQ(dialog.cmbCom->currentIndex(), -1);
    EXPECT_EQ(dialog.cmbDevice->currentText(), QStringLiteral("/dev/ttyS30"));
    EXPECT_EQ(dialog.cmbBaud->currentText(), QStringLiteral("38400"));
    EXPECT_EQ(dialog.Edit_Len->value(), 8);
    EXPECT_EQ(dialog.Edit_BatchCnt->value(), 3);

    // Spaces and tabs around the prefix and suffix are trimmed on saving.
    dialog.txtPrefix->setText(QStringLiteral("\t<"));
    dialog.txtSuffix->setText(QStringLiteral("> "));
    dialog.ckIsSave->setChecked(false);
    dialog.ActionSaveExecute();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(set.Prefix, QStringLiteral("<"));
    EXPECT_EQ(set.Suffix, QStringLiteral(">"));
    // RepeatCnt 0 was shown as 1 and is saved as 1.
    EXPECT_EQ(set.RepeatCnt, 1);
    EXPECT_EQ(set.ComPort, 30) << "an untouched COM31 stays";
    EXPECT_EQ(set.ComBaud, 2);
    EXPECT_EQ(set.IsSave, 0);

    // Choosing an offered port stores its index in place of the untouched 30.
    dialog.cmbCom->setCurrentIndex(2);
    dialog.SaveSetting();
    EXPECT_EQ(set.ComPort, 2);
}

// Counts a label file holds beyond what the boxes offer to type are shown and saved whole.
TEST(FmScanSet, CountsPastTheBoxesRangesStayWhole)
{
    TLabelPrint doc;
    TLabelScanSet set;
    // The three values differ by one, so swapped fields would show.
    set.RepeatCnt = 150000000;
    set.Len = 150000001;
    set.BatchCnt = 150000002;
    TFmScanSet dialog;
    dialog.SetData(set, doc);
    EXPECT_EQ(dialog.txtCnt->value(), 150000000);
    EXPECT_EQ(dialog.Edit_Len->value(), 150000001);
    EXPECT_EQ(dialog.Edit_BatchCnt->value(), 150000002);
    dialog.SaveSetting();
    EXPECT_EQ(set.RepeatCnt, 150000000);
    EXPECT_EQ(set.Len, 150000001);
    EXPECT_EQ(set.BatchCnt, 150000002);
}

TEST(FmScanSet, NewSettingsPreselect9600)
{
    TLabelPrint doc;
    TLabelScanSet set;
    set.ComBaud = 7; // outside the table
    TFmScanSet dialog;
    dialog.SetData(set, doc);
    EXPECT_EQ(dialog.cmbBaud->currentText(), QStringLiteral("9600"));
}

TEST(FmScanSet, PickersAndCancel)
{
    TRunner runner;
    TScopedDialogRunner scope(runner);
    TProductionTestLink link;
    TLabelPrint doc;
    TLabelScanSet set;
    set.ParaName = QStringLiteral("Old");
    set.FileName = QStringLiteral("/tmp/old.txt");
    TFmScanSet dialog;
    dialog.SetData(set, doc, &link);
    dialog.ActionSelectParaExecute(); // cancelled picker: unchanged
    EXPECT_EQ(dialog.txtParaName->text(), QStringLiteral("Old"));
    // picked is what the parameter picker returns; an empty value plays a cancelled picker.
    link.picked = QStringLiteral("Lot");
    dialog.ActionSelectParaExecute();
    EXPECT_EQ(dialog.txtParaName->text(), QStringLiteral("Lot"));
    dialog.ActionSelectFileExecute(); // cancelled file dialog: unchanged
    EXPECT_EQ(dialog.txtFileName->text(), QStringLiteral("/tmp/old.txt"));
    // The file dialog was shown once, with the default language's text-file filter.
    EXPECT_EQ(runner.filters, QStringList{QStringLiteral("文本文件(*.txt)")});
    runner.file = QStringLiteral("/tmp/new.txt");
    dialog.ActionSelectFileExecute();
    EXPECT_EQ(dialog.txtFileName->text(), QStringLiteral("/tmp/new.txt"));
    dialog.ActionClearFileExecute();
    EXPECT_TRUE(dialog.txtFileName->text().isEmpty());
    // Cancel leaves the settings as they were, though every field was changed.
    dialog.btCancel->click();
    EXPECT_EQ(set.ParaName, QStringLiteral("Old"));
    EXPECT_EQ(set.FileName, QStringLiteral("/tmp/old.txt"));
}

// Choosing the scan log continues an existing one: it is not offered for replacing, and the
// user who would answer No to that question is not stopped. The runner answers as the real
// file dialog does: a file to save that exists is asked about (here: No).
TEST(FmScanSet, ChoosingAnExistingLogDoesNotAskToReplaceIt)
{
    // SaveFileName answers as a real save dialog whose user says No to replacing, returning
    // nothing for an existing file, while AppendFileName always returns file; the test passes only
    // if the dialog chooses the log through AppendFileName.
    struct TChooser : TRunner {
        QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override
        {
            questions << file;
            return QFileInfo::exists(file) ? QString() : file;
        }
        QString AppendFileName(QWidget *, const QString &, const QString &, const QString &) override { return file; }
        QStringList questions;
    };
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("scan.txt"));
    // The log already holds one line, which must be unchanged after the choice.
    brxtest::WriteAll(log, "0001\r\n");
    TChooser runner;
    TScopedDialogRunner scope(runner);
    TProductionTestLink link;
    TLabelPrint doc;
    TLabelScanSet set;
    TFmScanSet dialog;
    dialog.SetData(set, doc, &link);
    runner.file = log;
    dialog.ActionSelectFileExecute();
    EXPECT_EQ(dialog.txtFileName->text().toStdString(), log.toStdString());
    EXPECT_TRUE(runner.questions.isEmpty()) << runner.questions.join(u',').toStdString();
    EXPECT_EQ(brxtest::ReadAll(log), QByteArray("0001\r\n"));
}

TEST(FmScanSet, ExplanationLines)
{
    // Seven lines in both languages, and in English the fifth is empty.
    EXPECT_EQ(TScanSetTexts::Explanation().size(), 7);
    EXPECT_EQ(TScanSetTexts::Explanation().first(), QStringLiteral("扫描打印工作机制："));
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    const QStringList lines = TScanSetTexts::Explanation();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("How scan-to-print works:"));
    EXPECT_TRUE(lines[4].isEmpty());
    TFmScanSet dialog;
    // A dialog built inside the scope shows the English lines joined by newlines.
    EXPECT_TRUE(dialog.memoExplain->toPlainText().startsWith(QStringLiteral("How scan-to-print works:\n1.")));
}

TEST(FmScanSet, TextsInEveryLanguageFile)
{
    // Every key of the settings texts must be present in every language file.
    brxtest::ExpectEveryKeyInEveryLanguageFile(TScanSetTexts::Keys());
}
