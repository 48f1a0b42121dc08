// The main window offscreen: the start with and without a file, New carrying the page,
// Open and the closing question, the language switch, the zoom at the window.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

#include "data/server/ServerSocket.h"
#include "designer/base/DesignEvents.h"
#include "designer/data/server/FmPrintServer.h"
#include "designer/dialogs/PrintCountTexts.h"
#include "designer/main/FmMainDesign.h"
#include "designer/main/TrayTexts.h"
#include "designer/main/ZoomSteps.h"
#include "designer/preview/PreviewTexts.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"
#include "platform/AppError.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/support/DesignInvariants.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSupport.h"

using namespace brxtest;

namespace {

// Path of the shared fixture label file. The tests use it as a whole label file that opens, that
// has items, and whose path then becomes the window's file name.
QString Golden()
{
    return Fixture(QStringLiteral("engine/golden.qzd"));
}

// Counts the checked actions among the five language codes. The tests expect 1 after every switch,
// and after a failed one, so the language menu behaves as an exclusive choice. Each code must have
// an action, since the returned pointer is used without a check.
int CheckedLanguages(const TFmMainDesign &window)
{
    int checked = 0;
    for (const char *code : {"CHINESE", "TRADITIONAL", "ENGLISH", "PORTUGAL", "KOREAN"})
        checked += window.LanguageAction(QLatin1String(code))->isChecked() ? 1 : 0;
    return checked;
}

} // namespace

// FileParameter joins the arguments with one blank each and keeps each argument as it stands. A
// path split by the shell at its blank comes back whole: "C:\a" and "b.qzd" give "C:\a b.qzd". "a
// b" and "c" give "a  b c", with the double blank kept. No arguments give an empty string.
TEST(MainWindow, ArgumentsJoinIntoOnePath)
{
    struct {
        const char *id;
        QStringList arguments;
        QString expected;
    } cases[] = {
        {"none", {}, QString()},
        {"one", {QStringLiteral("/x/a.qzd")}, QStringLiteral("/x/a.qzd")},
        {"a path split at its blank",
         {QStringLiteral("C:\\a"), QStringLiteral("b.qzd")},
         QStringLiteral("C:\\a b.qzd")},
        {"blanks kept inside words", {QStringLiteral("a  b"), QStringLiteral("c")}, QStringLiteral("a  b c")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFmMainDesign::FileParameter(c.arguments), c.expected) << c.id;
}

TEST(MainWindow, StartsOnTheNamedFileOrANewDocument)
{
    // An XML file whose root is not a label document: it exists, so the start must reject it with
    // the "is not" report rather than the "does not exist" one.
    const QString notLabel = FreshDir(QStringLiteral("main-start-files")) + QStringLiteral("/other.qzd");
    WriteAll(notLabel, "<?xml version=\"1.0\"?>\r\n<Other><Global/></Other>\r\n");
    struct {
        const char *id;
        QString parameter;
        bool hasFilePara;
        bool namedFileOpen;
        // Only the start of the report is compared, so the wording after "is not" is left free.
        QString report; // the start of what is reported after the creation, empty: nothing
    } cases[] = {
        {"no argument", QString(), false, false, QString()},
        {"a label file", Golden(), true, true, QString()},
        {"a missing file", QStringLiteral("/nowhere/a b.qzd"), false, false,
         QStringLiteral("File /nowhere/a b.qzd does not exist")},
        {"not a label file", notLabel, false, false, QStringLiteral("File ") + notLabel + QStringLiteral(" is not")},
    };
    // Each case builds fresh globals in English, so the report texts are the English ones and no
    // state carries over from the case before.
    for (const auto &c : cases) {
        TProgramGlobals globals(QStringLiteral("main-start"), QStringLiteral("ENGLISH"));
        TReports reports;
        TFmMainDesign window(c.parameter);
        // The new document's name is on show before the report comes.
        const QString expectedName =
            c.namedFileOpen ? c.parameter : globals.root + QStringLiteral("/label_file/label1.qzd");
        EXPECT_EQ(window.FileName(), expectedName) << c.id;
        EXPECT_EQ(window.StatusFileText(), expectedName) << c.id;
        // Right after construction nothing has been reported yet: the failure is delivered only
        // once the event loop runs, after the window and its new document exist.
        EXPECT_TRUE(reports.messages.isEmpty()) << c.id;
        QCoreApplication::processEvents();
        // HasFilePara is true only in the case where the named label file actually opened.
        EXPECT_EQ(window.HasFilePara(), c.hasFilePara) << c.id;
        ASSERT_NE(window.aLabelPrint(), nullptr) << c.id;
        // In every case, failures included, the designer is bound to the same document the window
        // holds.
        EXPECT_EQ(window.aDesigner()->LabelPrint(), window.aLabelPrint()) << c.id;
        if (c.report.isEmpty()) {
            EXPECT_TRUE(reports.messages.isEmpty()) << c.id << ": " << reports.messages.join(u'|').toStdString();
        } else {
            // Exactly one report per failed start, never a second one for the same failure.
            ASSERT_EQ(reports.messages.size(), 1) << c.id;
            EXPECT_TRUE(reports.messages[0].startsWith(c.report)) << c.id << ": " << reports.messages[0].toStdString();
        }
    }
}

// The fit for a file named at start must use the size the window has once shown. After
// resize(1000, 700) and show, the designer's zoom equals FitZoom computed from the document's
// extent and DPI and the design area's current size.
TEST(MainWindow, AFileNamedAtStartIsFittedOnceTheWindowShows)
{
    TProgramGlobals globals(QStringLiteral("main-start-fit"));
    TFmMainDesign window(Golden());
    window.resize(1000, 700);
    window.show();
    const TLabelPrint &d = *window.aLabelPrint();
    const auto fit = FitZoom(d.FWidth, d.FLeft, d.FHeight, d.FTop, d.FDPI, window.DesignArea()->width(),
                             window.DesignArea()->height());
    // FitZoom returns an optional; an empty one would mean no fit exists for this area, and the
    // comparison below would be meaningless.
    ASSERT_TRUE(fit.has_value());
    EXPECT_DOUBLE_EQ(window.aDesigner()->Zoom(), *fit);
}

// JoinedWords drops empty pieces and puts blanks only where the language writes them. Chinese
// pieces join without blanks. English pieces join with blanks. For Korean, a blank goes between
// the word and the path, but the particle starting "이(가)" attaches directly to the path. Empty
// pieces around "x" leave just "x".
TEST(MainWindow, MessagePiecesJoinAsEachLanguageWrites)
{
    struct {
        const char *id;
        QStringList pieces;
        QString expected;
    } cases[] = {
        {"Chinese joins without blanks",
         {QStringLiteral("文件"), QStringLiteral("/a b.qzd"), QStringLiteral("不存在")},
         QStringLiteral("文件/a b.qzd不存在")},
        {"English with blanks",
         {QStringLiteral("File"), QStringLiteral("/a.qzd"), QStringLiteral("does not exist")},
         QStringLiteral("File /a.qzd does not exist")},
        {"a Korean particle attaches",
         {QStringLiteral("파일"), QStringLiteral("/a.qzd"), QStringLiteral("이(가) 없습니다")},
         QStringLiteral("파일 /a.qzd이(가) 없습니다")},
        {"empty pieces drop out", {QString(), QStringLiteral("x"), QString()}, QStringLiteral("x")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JoinedWords(c.pieces), c.expected) << c.id;
}

// New starts a fresh document that inherits the page of the one it replaces. That covers paper
// size, columns, DPI, printer name and zoom. Rotation resets to 0, the items are dropped and the
// record table is emptied.
TEST(MainWindow, NewKeepsThePageAndNothingElse)
{
    TProgramGlobals globals(QStringLiteral("main-new"));
    // The first document takes its printer choice from the settings at creation, so FIsDefPrinter
    // is false and the name is "FromSettings".
    globals.settings->IsDefPrinter = false;
    globals.settings->PrinterName = QStringLiteral("FromSettings");
    TFmMainDesign window{QString()};
    TLabelPrint *first = window.aLabelPrint();
    EXPECT_FALSE(first->FIsDefPrinter);
    EXPECT_EQ(first->FPrinterName, QStringLiteral("FromSettings"));
    first->FPaperWidth = TFixed::FromInt(100);
    first->FPaperHeight = TFixed::FromInt(70);
    first->FColumnCount = 2;
    first->FDPI = 203;
    first->FRotateAngle = 1;
    first->FPrinterName = QStringLiteral("Carried");
    first->FzoomRate = 150;
    first->AddItem(CreateLabelItem(QStringLiteral("TLabelText"), first));
    first->IsModified = false;
    // One record is appended and posted to the data module's table, so that New can be seen to
    // empty it (count 0 below).
    TRecordTable &table = globals.module->qrData;
    table.Append();
    table.Post();
    ASSERT_EQ(table.RecordCount(), 1);

    // Changing the settings after the first document exists proves that the second document's
    // printer name, "Carried", comes from the first document and not from the settings.
    globals.settings->PrinterName = QStringLiteral("NotForTheSecond");
    const QString firstName = window.FileName();
    window.ActionNewExecute();
    const TLabelPrint &second = *window.aLabelPrint();
    EXPECT_EQ(second.FPaperWidth, TFixed::FromInt(100));
    EXPECT_EQ(second.FPaperHeight, TFixed::FromInt(70));
    EXPECT_EQ(second.FColumnCount, 2);
    EXPECT_EQ(second.FDPI, 203);
    EXPECT_EQ(second.FPrinterName, QStringLiteral("Carried"));
    EXPECT_EQ(second.FRotateAngle, 0);
    EXPECT_TRUE(second.FItems.empty());
    EXPECT_EQ(table.RecordCount(), 0);
    // The carried FzoomRate of 150 becomes a zoom of 1.5: the stored percentage divided by 100.
    EXPECT_DOUBLE_EQ(window.aDesigner()->Zoom(), 1.5);
    // Nothing was saved in between: the same first free name.
    EXPECT_EQ(window.FileName(), firstName);
    EXPECT_TRUE(firstName.endsWith(QStringLiteral("/label_file/label1.qzd")));
}

// Closing a modified document asks first. close() returns whether the window went, and the file on
// disk exists only when Yes saved it. The default language is Chinese, so the first box is the
// Chinese save question.
TEST(MainWindow, ModifiedDocumentAsksBeforeItGoes)
{
    // {answer, closes, written, completion message shown}
    struct {
        const char *id;
        int answer;
        bool closes, written, completionShown;
    } cases[] = {
        {"Cancel keeps everything", QMessageBox::Cancel, false, false, false},
        {"No closes without writing", QMessageBox::No, true, false, false},
        {"Yes writes, says so, then closes", QMessageBox::Yes, true, true, true},
    };
    for (const auto &c : cases) {
        TProgramGlobals globals(QStringLiteral("main-close"));
        TScriptedRunner runner;
        TScopedDialogRunner scope(runner);
        TReports reports;
        TFmMainDesign window{QString()};
        window.show();
        window.aLabelPrint()->IsModified = true;
        runner.onExec = [&](QDialog &dialog) {
            // Exec records each dialog in shown before it calls onExec, so shown.size() == 1
            // inside the callback means the first dialog, the save question. It gets the case's
            // answer; every later dialog, such as the completion box, is accepted.
            return qobject_cast<QMessageBox *>(&dialog) && runner.shown.size() == 1 ? c.answer : QDialog::Accepted;
        };
        EXPECT_EQ(window.close(), c.closes) << c.id;
        EXPECT_EQ(QFileInfo::exists(window.FileName()), c.written) << c.id;
        ASSERT_GE(runner.shown.size(), 1) << c.id;
        EXPECT_EQ(runner.shown[0], QStringLiteral("box: 文件已经修改, 是否保存?")) << c.id;
        EXPECT_EQ(runner.shown.contains(QStringLiteral("box: 保存完成")), c.completionShown) << c.id;
    }
}

// A save that fails must not let the window close. The close returns false, the window stays
// visible, and the failure is reported exactly once through the error sink.
TEST(MainWindow, AFailedSaveKeepsTheWindowOpen)
{
    TProgramGlobals globals(QStringLiteral("main-close-fail"));
    TScriptedRunner runner;
    TScopedDialogRunner scope(runner);
    TReports reports;
    TFmMainDesign window{QString()};
    window.show();
    // A folder where the file should be: the save cannot write.
    QDir().mkpath(window.FileName());
    window.aLabelPrint()->IsModified = true;
    runner.onExec = [](QDialog &) { return int(QMessageBox::Yes); };
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(reports.messages.size(), 1);
}

// New and Open on a modified document ask the save question first, and Cancel keeps the same
// document. Open never reaches its file dialog, so openNames still holds its one name. Exactly two
// boxes are shown, one per command.
TEST(MainWindow, NewOpenAndTrayExitAskFirst)
{
    TProgramGlobals globals(QStringLiteral("main-ask"));
    TScriptedRunner runner;
    TScopedDialogRunner scope(runner);
    TReports reports;
    TFmMainDesign window{QString()};
    TLabelPrint *before = window.aLabelPrint();
    before->IsModified = true;
    runner.onExec = [](QDialog &) { return int(QMessageBox::Cancel); };
    runner.openNames = {Golden()};
    window.ActionNewExecute();
    window.ActionOpenExecute();
    EXPECT_EQ(window.aLabelPrint(), before);
    EXPECT_EQ(runner.openNames.size(), 1u); // the open dialog was never shown
    EXPECT_EQ(runner.shown.size(), 2);

    // The tray's exit: Yes to "exit?", then Cancel to "save?" keeps the program running.
    window.show();
    // Clearing shown restarts the count that the next callback uses to tell the first box from the
    // second.
    runner.shown.clear();
    // The first box (the exit question) is answered Yes and the second (the save question) Cancel.
    // The test expects exactly these two boxes and a window that stays visible.
    runner.onExec = [&](QDialog &) { return int(runner.shown.size() == 1 ? QMessageBox::Yes : QMessageBox::Cancel); };
    window.N_ExitClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(runner.shown,
              QStringList({QStringLiteral("box: 确定要退出吗?"), QStringLiteral("box: 文件已经修改, 是否保存?")}));
}

// OpenFile throws EAppError for a file that is not a label file, for a missing file and for broken
// XML. After each failure the document pointer, the designer's binding and the file name are all
// unchanged.
TEST(MainWindow, OpenSwapsOnlyAWholeLabelFile)
{
    TProgramGlobals globals(QStringLiteral("main-open"), QStringLiteral("ENGLISH"));
    const QString dir = FreshDir(QStringLiteral("main-open-files"));
    const QString notLabel = dir + QStringLiteral("/other.qzd");
    WriteAll(notLabel, "<?xml version=\"1.0\"?>\r\n<Other/>\r\n");
    const QString broken = dir + QStringLiteral("/broken.qzd");
    // Truncated XML that starts with the label root: it passes no parse, and its message is left
    // unchecked (empty in its case below).
    WriteAll(broken, "<LablePrint><Global>");
    TFmMainDesign window{QString()};
    TLabelPrint *before = window.aLabelPrint();
    const QString name = window.FileName();
    struct {
        const char *id;
        QString path;
        QString message;
    } cases[] = {
        {"not a label file", notLabel, QStringLiteral("File ") + notLabel + QStringLiteral(" is not a label file")},
        {"missing", dir + QStringLiteral("/none.qzd"),
         QStringLiteral("File ") + dir + QStringLiteral("/none.qzd does not exist")},
        {"not XML", broken, QString()},
    };
    for (const auto &c : cases) {
        try {
            window.OpenFile(c.path);
            // Reaching this line means OpenFile returned normally, which no case here may do.
            ADD_FAILURE() << c.id << ": opened";
        } catch (const EAppError &error) {
            // An empty expected message means only the exception type is checked.
            if (!c.message.isEmpty()) {
                EXPECT_EQ(error.Message(), c.message) << c.id;
            }
        }
        EXPECT_EQ(window.aLabelPrint(), before) << c.id;
        EXPECT_EQ(window.aDesigner()->LabelPrint(), before) << c.id;
        EXPECT_EQ(window.FileName(), name) << c.id;
    }

    // A whole file replaces the document; whoever listens lets go of the old one first.
    QStringList heard;
    // The connection uses the window as context, so it ends with the window. "?" would mark a
    // signal carrying any pointer other than the document in place before.
    QObject::connect(&window.Events(), &TDesignEvents::DocumentReplacing, &window,
                     [&](TLabelPrint *old) { heard << (old == before ? QStringLiteral("old") : QStringLiteral("?")); });
    window.OpenFile(Golden());
    EXPECT_NE(window.aLabelPrint(), nullptr);
    EXPECT_FALSE(window.aLabelPrint()->FItems.empty());
    EXPECT_EQ(window.FileName(), Golden());
    // A whole file emits DocumentReplacing exactly once, with the old document, so listeners can
    // let go of it before it is replaced.
    EXPECT_EQ(heard, QStringList{QStringLiteral("old")});
}

// Triggering each language action stores the code in the settings and re-applies texts everywhere.
// That includes the window title, the New caption, the zoom label, and the print server's title,
// which is checked only where a title is given. The last case returns to Chinese, and a repeat of
// the chosen language does nothing.
TEST(MainWindow, LanguageSwitchReappliesEveryWindow)
{
    TProgramGlobals globals(QStringLiteral("main-lang"));
    TReports reports;
    TFmMainDesign window{QString()};
    TFmPrintServer server(&window, false, globals.settings.get());
    // The print server window is handed to the main window so that the language switch reaches it
    // too.
    window.SetPrintServerWindow(&server);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Brindomex条码打印软件 V2.0"));
    EXPECT_EQ(CheckedLanguages(window), 1);

    struct {
        const char *code;
        QString title, newCaption, zoomLabel, serverTitle;
    } cases[] = {
        {"ENGLISH", QStringLiteral("Brindomex Barcode Label Software V2.0"), QStringLiteral("New"),
         QStringLiteral("Zoom: "), QStringLiteral("Print Server")},
        {"TRADITIONAL", QStringLiteral("Brindomex條碼列印軟體 V2.0"), QStringLiteral("新增"),
         QStringLiteral("放大率: "), QString()},
        {"KOREAN", QStringLiteral("Brindomex 바코드 라벨 소프트웨어 V2.0"), QStringLiteral("새로 만들기"),
         QStringLiteral("배율: "), QString()},
        {"PORTUGAL", QStringLiteral("Brindomex Software de Etiquetas com Código de Barras V2.0"),
         QStringLiteral("Novo"), QStringLiteral("Ampliação: "), QString()},
        {"CHINESE", QStringLiteral("Brindomex条码打印软件 V2.0"), QStringLiteral("新建"), QStringLiteral("放大率: "),
         QStringLiteral("打印服务器")},
    };
    for (const auto &c : cases) {
        window.LanguageAction(QLatin1String(c.code))->trigger();
        EXPECT_EQ(globals.settings->Language, QLatin1String(c.code));
        EXPECT_EQ(window.windowTitle(), c.title) << c.code;
        EXPECT_EQ(window.ActionNew->text(), c.newCaption) << c.code;
        EXPECT_TRUE(window.Label1->text().startsWith(c.zoomLabel)) << c.code << window.Label1->text().toStdString();
        if (!c.serverTitle.isEmpty()) {
            EXPECT_EQ(server.windowTitle(), c.serverTitle) << c.code;
        }
        EXPECT_EQ(CheckedLanguages(window), 1) << c.code;
        EXPECT_TRUE(window.LanguageAction(QLatin1String(c.code))->isChecked()) << c.code;
        // Qt's own dialogs and buttons follow.
        if (QLatin1String(c.code) == QLatin1String("ENGLISH")) {
            // QPlatformTheme is the context of Qt's standard button texts; under English, Cancel
            // stays "Cancel".
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        }
    }
    // After the last case, Chinese, Qt's own Cancel text is translated again, so Qt's translator
    // was swapped back as well.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel")); // Chinese now

    // The language already chosen: nothing happens, the settings file is not written.
    QFile::remove(globals.settings->FileName());
    window.LanguageAction(QStringLiteral("CHINESE"))->trigger();
    EXPECT_FALSE(QFileInfo::exists(globals.settings->FileName()));
    EXPECT_EQ(CheckedLanguages(window), 1);
    EXPECT_TRUE(reports.messages.isEmpty());
}

// A truncated Korean file overwrites the copy delivered into the fresh data root. Choosing Korean
// reports one message once events run, in the language still in force (Chinese), and the old texts
// and single check stay.
TEST(MainWindow, ADamagedLanguageFileIsReported)
{
    TProgramGlobals globals(QStringLiteral("main-lang-bad"));
    WriteAll(globals.root + QStringLiteral("/Language/Korean.txt"), "<Language><Main>");
    TReports reports;
    TFmMainDesign window{QString()};
    window.LanguageAction(QStringLiteral("KOREAN"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].startsWith(QStringLiteral("语言文件无法读取")))
        << reports.messages[0].toStdString();
    // The texts loaded before stay.
    EXPECT_EQ(window.ActionNew->text(), QStringLiteral("新建"));
    EXPECT_EQ(CheckedLanguages(window), 1);
}

// Zoom commands, traced from 100 %. Larger gives 1.01 and a stored 101. Small returns the view to
// 1.0 while the stored 101 stays. The 80 % preset stores 80 and actual size stores 100. ZoomOut
// followed by StoreAndApplyZoom gives 0.99 and 99. The status label always shows the percentage of
// the current zoom.
TEST(MainWindow, ZoomCommandsAndTheStoredPercentage)
{
    TProgramGlobals globals(QStringLiteral("main-zoom"));
    TFmMainDesign window{QString()};
    window.resize(1100, 760);
    window.show();
    TLabelPrint &d = *window.aLabelPrint();
    const auto zoom = [&] { return window.aDesigner()->Zoom(); };
    EXPECT_DOUBLE_EQ(zoom(), 1.0); // a new document keeps 100

    struct {
        const char *id;
        std::function<void()> act;
        double zoom;
        int zoomRate;
    } steps[] = {
        {"in from 100", [&] { window.ActionLargerExecute(); }, 1.01, 101},
        {"out keeps the percentage", [&] { window.ActionSmallExecute(); }, 1.0, 101},
        {"preset 80%", [&] { window.ZoomPreset(QStringLiteral("80%")); }, 0.8, 80},
        {"100 %", [&] { window.ZoomActual(); }, 1.0, 100},
        {"store",
         [&] {
             window.ZoomOut();
             window.StoreAndApplyZoom();
         },
         0.99, 99},
    };
    for (const auto &s : steps) {
        s.act();
        // A tolerance is used because values such as 1.01 and 0.99 are not exact in binary
        // floating point.
        EXPECT_NEAR(zoom(), s.zoom, 1e-9) << s.id;
        EXPECT_EQ(d.FzoomRate, s.zoomRate) << s.id;
        EXPECT_EQ(window.Label1->text(), QStringLiteral("放大率: %1%").arg(ZoomPercent(s.zoom))) << s.id;
    }

    // The surface covers the label with its margin, and at least the visible area.
    const QSize surface = window.aDesigner()->size();
    // The designer surface is never smaller than the visible viewport, in either direction.
    EXPECT_GE(surface.width(), window.DesignArea()->viewport()->width());
    EXPECT_GE(surface.height(), window.DesignArea()->viewport()->height());

    // The fit of this design area, and a design area too small to fit into.
    window.ZoomFit();
    const auto expected = FitZoom(d.FWidth, d.FLeft, d.FHeight, d.FTop, d.FDPI, window.DesignArea()->width(),
                                  window.DesignArea()->height());
    ASSERT_TRUE(expected.has_value());
    EXPECT_DOUBLE_EQ(zoom(), *expected);
    EXPECT_EQ(d.FzoomRate, ZoomPercent(*expected));
    // With the window at 200 x 120 and the design area at 40 x 40, ZoomFit must leave the zoom at
    // the last fit rather than apply a new one.
    window.resize(200, 120);
    window.DesignArea()->resize(40, 40);
    window.ZoomFit();
    EXPECT_DOUBLE_EQ(zoom(), *expected);
}

TEST(MainWindow, OpeningShowsTheStoredZoomOrFits)
{
    TProgramGlobals globals(QStringLiteral("main-zoom-open"));
    const QString dir = FreshDir(QStringLiteral("main-zoom-files"));
    TFmMainDesign window{QString()};
    window.show();
    // A stored 150 opens at 1.5 and keeps 150. A stored 0 opens fitted and stores the fit's
    // percentage, so the next save writes a real percentage.
    for (const int rate : {150, 0}) {
        TLabelPrint doc;
        doc.FzoomRate = rate;
        const QString path = dir + QStringLiteral("/z%1.qzd").arg(rate);
        // Each pass saves a default document that differs only in FzoomRate, so the rate alone
        // decides the zoom on open.
        doc.SaveToFile(path);
        window.OpenFile(path);
        const TLabelPrint &d = *window.aLabelPrint();
        const auto fit = FitZoom(d.FWidth, d.FLeft, d.FHeight, d.FTop, d.FDPI, window.DesignArea()->width(),
                                 window.DesignArea()->height());
        ASSERT_TRUE(fit.has_value());
        EXPECT_DOUBLE_EQ(window.aDesigner()->Zoom(), rate ? 1.5 : *fit) << rate;
        EXPECT_EQ(d.FzoomRate, rate ? 150 : ZoomPercent(*fit)) << rate;
    }
}

// Ctrl+= and Ctrl+- held on the surface from the presets at the ends and from a fitted zoom
// between two whole percentages: the view stops exactly at 800 % and at 20 %, the status bar
// says so, and the label file keeps a whole percentage no larger than 800.
TEST(MainWindow, ZoomKeysStopExactlyAtTheLimits)
{
    TProgramGlobals globals(QStringLiteral("main-zoom-limits"));
    const QString dir = FreshDir(QStringLiteral("main-zoom-limits-files"));
    TFmMainDesign window{QString()};
    window.resize(1100, 760);
    window.show();
    TLabelPrint &d = *window.aLabelPrint();
    // Each key click goes to the designer surface with Ctrl held, as a user holding the zoom
    // shortcut would send it.
    const auto press = [&](Qt::Key key, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(window.aDesigner(), key, Qt::ControlModifier);
    };
    struct {
        const char *id;
        std::function<void()> start;
        Qt::Key key;
        double zoom;
    } cases[] = {
        {"in from 500 %", [&] { window.ZoomPreset(QStringLiteral("500%")); }, Qt::Key_Equal, 8.0},
        {"in from a fit", [&] { window.ZoomFit(); }, Qt::Key_Equal, 8.0},
        {"out from 50 %", [&] { window.ZoomPreset(QStringLiteral("50%")); }, Qt::Key_Minus, 0.2},
        {"out from a fit", [&] { window.ZoomFit(); }, Qt::Key_Minus, 0.2},
    };
    TDocumentWatch watch(window);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        watch.Begin();
        c.start();
        // 810 presses are meant to run past either limit from every start, so the last presses all
        // hit the stop.
        press(c.key, 810); // past the limit from anywhere
        // The document watch must see no breach over the start and all presses.
        EXPECT_EQ(BreachText(watch.EndAll(slLook)), QString());
        // Exact equality: the zoom must land on 8.0 or 0.2 exactly, not on a value beside it.
        EXPECT_EQ(window.aDesigner()->Zoom(), c.zoom) << "exactly the limit";
        EXPECT_EQ(window.Label1->text(), QStringLiteral("放大率: %1%").arg(ZoomPercent(c.zoom)));
        // The stored percentage stays a whole number within 20..800 in both directions, even after
        // a start from a fit between two percentages.
        EXPECT_GE(d.FzoomRate, 20);
        EXPECT_LE(d.FzoomRate, 800);
        if (c.key == Qt::Key_Equal) {
            // Zooming in ends with a stored 800, and a save writes that value into the file's
            // zoomRate element.
            EXPECT_EQ(d.FzoomRate, 800);
            const QString path = dir + QStringLiteral("/zoomed.qzd");
            d.SaveToFile(path);
            EXPECT_TRUE(ReadAll(path).contains("<zoomRate>800</zoomRate>"));
        }
    }
}

// A label file keeps whatever its writer put there: a zoom past the limit opens at the limit,
// and one that is no whole percentage, or none at all, opens fitted.
TEST(MainWindow, AStoredZoomPastTheLimitOpensAtIt)
{
    TProgramGlobals globals(QStringLiteral("main-zoom-stored"));
    const QString dir = FreshDir(QStringLiteral("main-zoom-stored-files"));
    TFmMainDesign window{QString()};
    window.resize(1100, 760);
    window.show();
    struct {
        const char *id;
        QByteArray stored;
        std::optional<int> shown; // empty: fitted
    } cases[] = {
        {"past the limit", "2000", 800},
        {"one past it", "801", 800},
        {"at it", "800", 800},
        {"below 20 %, as a fit of a large label keeps it", "7", 7},
        {"negative", "-5", std::nullopt},
        {"a fraction", "72.5", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const QString path = dir + QStringLiteral("/stored.qzd");
        // A default document is saved and its "<zoomRate>100</zoomRate>" is rewritten to the raw
        // value of the case. The assertion guards that the text to replace exists, so a file
        // without it never reaches OpenFile.
        TLabelPrint().SaveToFile(path);
        QByteArray bytes = ReadAll(path);
        ASSERT_TRUE(bytes.contains("<zoomRate>100</zoomRate>"));
        bytes.replace("<zoomRate>100</zoomRate>", "<zoomRate>" + c.stored + "</zoomRate>");
        WriteAll(path, bytes);
        window.OpenFile(path);
        TDocumentWatch watch(window);
        // Right after the open, the watch finds the document handed over whole, and the views
        // agree with each other.
        EXPECT_EQ(BreachText(watch.HandedOver()), QString());
        EXPECT_EQ(BreachText(ViewsInStep(window)), QString());
        const TLabelPrint &d = *window.aLabelPrint();
        const auto fit = FitZoom(d.FWidth, d.FLeft, d.FHeight, d.FTop, d.FDPI, window.DesignArea()->width(),
                                 window.DesignArea()->height());
        ASSERT_TRUE(fit.has_value());
        // The expected zoom is the shown percentage over 100: 800 gives 8.0 and 7 gives 0.07. A
        // negative or fractional value, with no percentage shown, expects the fit.
        const double zoom = c.shown ? *c.shown / 100.0 : *fit;
        EXPECT_EQ(window.aDesigner()->Zoom(), zoom);
        // FzoomRate must equal the percentage of what is shown, so a clamped 2000 is saved back as
        // 800.
        EXPECT_EQ(d.FzoomRate, ZoomPercent(zoom)) << "what the next save writes";
        // One more zoom-in never goes past 8.0, even from a file opened at the limit.
        QTest::keyClick(window.aDesigner(), Qt::Key_Equal, Qt::ControlModifier);
        EXPECT_LE(window.aDesigner()->Zoom(), 8.0);
    }
}

TEST(MainWindow, EscapeDoesNotCloseIt)
{
    TProgramGlobals globals(QStringLiteral("main-esc"));
    TFmMainDesign window{QString()};
    window.show();
    // Escape sent to the main window must leave it visible.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
}

TEST(MainWindow, EveryTextInEveryLanguageFile)
{
    // Every text key of each of the four text tables must be present in every delivered language
    // file.
    ExpectEveryKeyInEveryLanguageFile(TMainTexts::Keys());
    ExpectEveryKeyInEveryLanguageFile(TPrintCountTexts::Keys());
    ExpectEveryKeyInEveryLanguageFile(TPreviewTexts::Keys());
    ExpectEveryKeyInEveryLanguageFile(TTrayTexts::Keys());
}

TEST(MainWindow, MenuBarInTheThemeColour)
{
    TProgramGlobals globals(QStringLiteral("main-theme"));
    TFmMainDesign window{QString()};
    window.show();
    window.activateWindow();
    // The grab is taken only after the window is exposed, so the menu bar has been painted.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *bar = window.findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    const QImage image = bar->grab().toImage();
    // A pixel three in from the bar's right edge, at half its height, must have the theme colour.
    EXPECT_EQ(QColor(image.pixel(image.width() - 3, image.height() / 2)), ThemeColor());
}

TEST(MainWindow, TextsRefreshAskedFromAnotherThreadRunsHere)
{
    TProgramGlobals globals(QStringLiteral("main-refresh"));
    TFmMainDesign window{QString()};
    TLabelPrint &doc = *window.aLabelPrint();
    TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
    TLabelPara *p = doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("P"), QStringLiteral("before")));
    // The text refers to the parameter P, so its value is "before" until a refresh picks up the
    // new value.
    text->SetText(QStringLiteral("[#%P%#]"));
    ASSERT_EQ(text->TextValue(), QStringLiteral("before"));
    p->Value = QStringLiteral("after");
    // RefreshTexts is called from a worker thread. After the join the item is still unchanged, so
    // nothing was done on the worker. The refresh then happens on the main thread once WaitFor
    // lets events run.
    std::thread worker([&] { window.RefreshTexts(); });
    worker.join();
    EXPECT_EQ(text->TextValue(), QStringLiteral("before")); // nothing touched on the worker
    EXPECT_TRUE(WaitFor([&] { return text->TextValue() == QStringLiteral("after"); }));
}

TEST(MainWindow, MinimisingWithoutATrayNeverHidesTheWindow)
{
    TProgramGlobals globals(QStringLiteral("main-tray"));
    {
        // Listening on port 0 lets the system choose a free port. The probe socket closes at the
        // end of this scope, which frees the port for the server to bind.
        const TSocket probe = ListenOnAllIPv4(0, TPrintServerTexts().sMsgCannotListen);
        globals.settings->SvrPort = BoundPort(probe.Fd());
    }
    TFmMainDesign window{QString()};
    TFmPrintServer server(nullptr, false, globals.settings.get());
    window.SetPrintServerWindow(&server);
    server.ActStartExecute();
    ASSERT_TRUE(server.IsListening());
    window.show();
    // The offscreen platform offers no system tray, so the window has no tray icon to hide into.
    ASSERT_EQ(window.TrayIcon, nullptr) << "the offscreen desktop has no tray";
    window.showMinimized();
    QCoreApplication::processEvents();
    // With the server listening but no tray, minimising must not hide the window, or it could not
    // be brought back.
    EXPECT_FALSE(window.isHidden());
    server.ActStopExecute();
    // The server was declared after the window, so it is destroyed first; the window's reference
    // to it is cleared before that happens.
    window.SetPrintServerWindow(nullptr);
}

// The tray menu speaks the chosen language and follows a change of it.
TEST(MainWindow, TheTrayMenuFollowsTheLanguage)
{
    TProgramGlobals globals(QStringLiteral("main-tray-texts"), QStringLiteral("ENGLISH"));
    TFmMainDesign window{QString()};
    ASSERT_NE(window.TrayMenu, nullptr);
    const auto captions = [&window] {
        QStringList texts;
        for (const QAction *action : window.TrayMenu->actions())
            texts << action->text();
        return texts;
    };
    // Exactly two tray actions, captioned in the language chosen at start, English here.
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Show the main window"), QStringLiteral("Exit the program")}));
    window.SelectLanguage(QStringLiteral("CHINESE"));
    // After SelectLanguage the same two actions carry the Chinese captions.
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("显示主界面"), QStringLiteral("退出程序")}));
}

// A file whose text names a field the record table lacks opens whole, and then says why
// the label shows a raw placeholder, once, in the chosen language: named at start or opened.
TEST(MainWindow, AFileNamingAMissingFieldOpensAndSaysSo)
{
    TProgramGlobals globals(QStringLiteral("main-missing-field"), QStringLiteral("ENGLISH"));
    const QString file = FreshDir(QStringLiteral("main-missing-field-files")) + QStringLiteral("/field.qzd");
    // A label whose text names field0, which the record table of the fresh data module lacks.
    WriteAll(file, "<LablePrint><Items><TLabelText><Name>Bad</Name><Order>1</Order>"
                   "<Text>x [#(field0)#]</Text></TLabelText></Items></LablePrint>");
    const QString message = QStringLiteral("Field 'field0' not found");
    {
        TReports reports;
        TFmMainDesign window(file);
        // The missing-field report arrives only once events run, after the window shows the opened
        // file.
        QCoreApplication::processEvents();
        EXPECT_EQ(window.FileName(), file);
        // Started on the file: it opens under its own name, with exactly one report in English.
        EXPECT_EQ(reports.messages, QStringList{message}) << "named at start";
    }
    {
        TReports reports;
        TScriptedRunner runner;
        TScopedDialogRunner scope(runner);
        TFmMainDesign window{QString()};
        // The scripted runner answers the open dialog with the file, so ActionOpenExecute opens it
        // without any real dialog.
        runner.openNames = {file};
        window.ActionOpenExecute();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.FileName(), file);
        EXPECT_EQ(reports.messages, QStringList{message}) << "opened";
        // Opened through the command, the file also keeps its single item despite the missing
        // field.
        EXPECT_EQ(window.aLabelPrint()->FItems.size(), 1u);
    }
}
