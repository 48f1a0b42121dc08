// The label changes only when the user changes it: looking (opening, the window coming
// back, zooming, a preview closed without printing, Save as) marks nothing and records no
// step; one user action is one undo step; the first state of a document is the one handed
// to the user; zoom is no step, so every Undo gives back one step and Redo the rest; a new
// text comes in fitted to its glyphs.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/NumericEdits.h"
#include "designer/data/production/FmScanSet.h"
#include "designer/data/production/FmScanWork.h"
#include "designer/data/production/FmSearchSet.h"
#include "designer/data/production/FmSearchWork.h"
#include "designer/data/serial/FmBatchGenNoRepeat.h"
#include "designer/data/sources/FmDataSql.h"
#include "designer/data/sources/FmDataTxt.h"
#include "designer/data/table/FmData.h"
#include "designer/dialogs/FmParas.h"
#include "designer/dialogs/FmPrintCountData.h"
#include "designer/dialogs/FmSNList.h"
#include "designer/dialogs/content/FmContent.h"
#include "designer/frames/TextFrame.h"
#include "designer/preview/FmPreview.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/items/LabelText.h"
#include "tests/designer/main/PanelHarness.h"
#include "tests/support/FixedBox.h"
#include "tests/support/KnownOpenFaults.h"

using namespace brxtest;

namespace {

TLabelPrint &Doc(const TFmMainDesign &window)
{
    return *window.aLabelPrint();
}

// The window comes back, as after a dialog or another program: another window takes the
// activation, then the main window has it again.
void ComeBack(TFmMainDesign &window)
{
    QWidget other;
    other.resize(120, 80);
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other, 2000));
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 2000));
}

QPoint PixelOf(const TFmMainDesign &window, double xMm, double yMm)
{
    const TLabelPrint &d = Doc(window);
    const double p = d.FDPI / 25.4 * window.aDesigner()->Zoom();
    return QPoint(static_cast<int>(std::nearbyint((xMm + d.FLeft.ToDouble()) * p)),
                  static_cast<int>(std::nearbyint((yMm + d.FTop.ToDouble()) * p)));
}

void Key(TFmMainDesign &window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window.aDesigner(), key, modifiers);
}

// The print-count dialog accepted as it stands, the preview closed without printing.
int PreviewWithoutPrinting(QDialog &dialog)
{
    if (qobject_cast<TFmPrintCountData *>(&dialog)) {
        dialog.done(QDialog::Accepted);
        return QDialog::Accepted;
    }
    return QDialog::Rejected;
}

} // namespace

// A label that the program would size otherwise than its file says, opened and looked at:
// the document stays unmodified with its one first state, the file keeps its bytes, and
// closing the window asks nothing.
TEST(EditHistory, LookingChangesNothing)
{
    const struct {
        const char *id;
        std::function<void(const QString &path)> write;
    } files[] = {
        {"an auto-sized text stored wider than its glyphs",
         [](const QString &path) {
             // The golden file holds its text fitted; here the text's box is wider than that.
             QByteArray file = ReadAll(Fixture(QStringLiteral("engine/golden.qzd")));
             const qsizetype text = file.indexOf("<TLabelText>");
             const qsizetype from = file.indexOf("<Width>", text);
             const qsizetype to = file.indexOf("</Width>", from);
             ASSERT_TRUE(text >= 0 && from >= 0 && to > from);
             file.replace(from, to - from, "<Width>99");
             WriteAll(path, file);
         }},
        {"a label sized to its items, stored at another width",
         [](const QString &path) {
             TLabelPrint label;
             TLabelItem *shape = label.AddItem(CreateLabelItem(QStringLiteral("TLabelRect"), &label));
             shape->SetLeft(TFixed::FromInt(5));
             shape->SetWidth(TFixed::FromInt(20));
             label.FAutoWidth = true;
             label.FWidth = label.FPaperWidth = TFixed::FromInt(80);
             label.SaveToFile(path);
         }},
    };
    for (const auto &file : files) {
        TMainWithItems m("history-look");
        TScriptedRunner runner;
        TScopedDialogRunner scope(runner);
        const QString path = m.globals.root + QStringLiteral("/looked-at.qzd");
        file.write(path);
        const QByteArray bytes = ReadAll(path);
        m.window.OpenFile(path);
        ASSERT_FALSE(Doc(m.window).IsModified) << file.id;
        const struct {
            const char *id;
            std::function<void()> look;
            unsigned licence;
        } looks[] = {
            {"the window comes back", [&] { ComeBack(m.window); }, slLook},
            {"a drawing of the label",
             [&] {
                 m.surface.repaint();
                 ComeBack(m.window);
             },
             slLook},
            {"zoom in", [&] { m.window.ActionLarger->trigger(); }, slLook},
            {"a preview closed without printing",
             [&] {
                 runner.onExec = PreviewWithoutPrinting;
                 m.window.ActionPreview->trigger();
                 ComeBack(m.window);
             },
             slSaveIfModified},
            {"save as, and the window comes back",
             [&] {
                 runner.saveNames = {m.globals.root + QStringLiteral("/copy.qzd")};
                 m.window.ActionSaveAs->trigger();
                 ComeBack(m.window);
             },
             slSave},
        };
        TDocumentWatch watch(m.window);
        for (const auto &look : looks) {
            const QString id = QStringLiteral("%1, %2").arg(QLatin1String(file.id), QLatin1String(look.id));
            const TLabelPrint &d = Doc(m.window);
            const qsizetype steps = d.listContent.size();
            const int position = d.listPos;
            watch.Begin();
            look.look();
            BRX_EXPECT_NO_BREACH(watch.EndAll(look.licence), id.toUtf8().constData());
            EXPECT_FALSE(d.IsModified) << id.toStdString();
            EXPECT_EQ(d.listContent.size(), steps) << id.toStdString() << ": no undo step";
            EXPECT_EQ(d.listPos, position) << id.toStdString();
        }
        EXPECT_EQ(ReadAll(path), bytes) << file.id << ": the file keeps its bytes until the user saves";
        runner.shown.clear();
        EXPECT_TRUE(m.window.close()) << file.id << ": File > Exit closes at once";
        EXPECT_TRUE(runner.shown.isEmpty()) << file.id << ": " << runner.shown.join(u'|').toStdString();
    }
}

// One user action is one undo step, and one Undo gives back what the action changed, all
// of it and nothing else.
TEST(EditHistory, OneActionIsOneUndoStep)
{
    using TAction = std::function<void(TMainWithItems &, TScriptedRunner &)>;
    using TCheck = std::function<void(TMainWithItems &, const char *id)>;
    const struct {
        const char *id;
        TAction setUp, action;
        TCheck undone;
    } cases[] = {
        {"OK in the content editor: the new text in the box that fits it",
         [](TMainWithItems &m, TScriptedRunner &) { m.window.ActionAddText->trigger(); },
         [](TMainWithItems &m, TScriptedRunner &runner) {
             runner.onExec = [](QDialog &dialog) {
                 auto *editor = qobject_cast<TFmContent *>(&dialog);
                 if (!editor)
                     return int(QDialog::Rejected);
                 editor->txtText->setPlainText(QStringLiteral("A much longer text than before"));
                 QTest::mouseClick(editor->btOK, Qt::LeftButton);
                 return editor->result();
             };
             const QRectF box = Doc(m.window).CurPrintItem->ItemRect();
             const QPoint at = PixelOf(m.window, box.center().x(), box.center().y());
             QTest::mouseMove(&m.surface, at);
             QTest::mouseDClick(&m.surface, Qt::LeftButton, {}, at);
             ASSERT_EQ(Doc(m.window).CurPrintItem->Text(), QStringLiteral("A much longer text than before"));
             ASSERT_GT(Doc(m.window).CurPrintItem->ItemRect().width(), box.width() * 2);
         },
         [](TMainWithItems &m, const char *id) {
             const TLabelItem &text = *Doc(m.window).FItems.front();
             EXPECT_NE(text.Text(), QStringLiteral("A much longer text than before")) << id;
             // Compared as the item keeps its lengths: the copy stands elsewhere, and a width
             // taken in floating point from other edges may differ in its last bit.
             auto copy = text.Copy();
             copy->ChangeSizeByFontSize();
             EXPECT_EQ(copy->Width(), text.Width()) << id << ": the old text in its own box";
             EXPECT_EQ(copy->Height(), text.Height()) << id << ": the old text in its own box";
         }},
        {"Delete with three items selected",
         [](TMainWithItems &m, TScriptedRunner &) {
             for (double x : {5, 20, 35})
                 m.Add(QStringLiteral("TLabelRect"), x, 5, 10, 5);
             Key(m.window, Qt::Key_A, Qt::ControlModifier);
         },
         [](TMainWithItems &m, TScriptedRunner &) { Key(m.window, Qt::Key_Delete); },
         [](TMainWithItems &m, const char *id) { EXPECT_EQ(Doc(m.window).FItems.size(), 3u) << id; }},
        {"a paper setup that changes the resolution and the printer, the window coming back",
         [](TMainWithItems &m, TScriptedRunner &) { m.window.ActionAddText->trigger(); },
         [](TMainWithItems &m, TScriptedRunner &) {
             // What the paper setup's OK hands the commit path.
             CommitChange(Doc(m.window), &m.window.Events(), [](TLabelPrint &d) {
                 d.FDPI = 203;
                 d.FIsDefPrinter = false;
                 d.FPrinterName = QStringLiteral("Recorder");
             });
             ComeBack(m.window);
         },
         [](TMainWithItems &m, const char *id) {
             EXPECT_EQ(Doc(m.window).FDPI, 300) << id;
             EXPECT_TRUE(Doc(m.window).FIsDefPrinter) << id;
         }},
    };
    for (const auto &c : cases) {
        TMainWithItems m("history-one-step");
        TScriptedRunner runner;
        TScopedDialogRunner scope(runner);
        c.setUp(m, runner);
        TLabelPrint &d = Doc(m.window);
        const qsizetype steps = d.listContent.size();
        const QString before = UndoForm(d);
        TDocumentWatch watch(m.window);
        watch.Begin();
        c.action(m, runner);
        BRX_EXPECT_NO_BREACH(watch.EndAll(), c.id);
        EXPECT_EQ(d.listContent.size(), steps + 1) << c.id;
        Key(m.window, Qt::Key_Z, Qt::ControlModifier);
        c.undone(m, c.id);
        EXPECT_EQ(UndoForm(d), before) << c.id << ": one Undo gives back the whole action";
    }
}

// The user's sequence through the real windows: a text showing a parameter has its Left
// changed from 10 to 20 with Enter, then the parameter's value is edited in the list
// (Parameters, Edit, "ABC", OK, Close). Each is one step: the first Undo gives back the
// value, the second the Left, and Redo brings them again in turn; the invariants hold after
// every action.
TEST(EditHistory, AParameterChangeIsAStepUndoGivesBack)
{
    TMainWithItems m("history-parameter", QStringLiteral("ENGLISH"));
    TScriptedRunner runner;
    TScopedDialogRunner scope(runner);
    TLabelItem *text = nullptr;
    CommitChange(m.doc, &m.window.Events(), [&text](TLabelPrint &d) {
        d.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Parameter1"), QStringLiteral("1234567890")));
        text = d.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &d));
        text->SetText(QStringLiteral("[#%Parameter1%#]"));
        text->SetLeft(TFixed::FromInt(10));
    });
    m.doc.StartHistory();
    auto *frame = qobject_cast<TFrmTextProp *>(m.Panel().Current());
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(m.doc.CurPrintItem, text);
    ASSERT_EQ(text->TextValue(), QStringLiteral("1234567890"));

    TDocumentWatch watch(m.window, true);
    // Left 20, Enter.
    watch.Begin();
    QLineEdit *left = frame->txtLeft;
    QTest::mouseMove(left, left->rect().center());
    QTest::mouseClick(left, Qt::LeftButton, {}, left->rect().center());
    left->selectAll();
    QTest::keyClicks(left, QStringLiteral("20"));
    QTest::keyClick(left, Qt::Key_Return);
    BRX_EXPECT_NO_BREACH(watch.EndAll(), "Left 20 with Enter");
    ASSERT_EQ(text->Left(), TFixed::FromInt(20));

    // Parameters, Edit, value "ABC", OK, Close.
    runner.onExec = [](QDialog &dialog) {
        if (auto *editor = dynamic_cast<TFmParaEdit *>(&dialog)) {
            editor->edtValue->clear();
            QTest::keyClicks(editor->edtValue, QStringLiteral("ABC"));
            QTest::mouseClick(editor->btnOK, Qt::LeftButton);
        } else if (auto *list = dynamic_cast<TFmParas *>(&dialog)) {
            QTest::mouseClick(list->btnEdit, Qt::LeftButton);
            QTest::mouseClick(list->btnExit, Qt::LeftButton);
        }
        return dialog.result();
    };
    watch.Begin();
    m.window.ActionParas->trigger();
    BRX_EXPECT_NO_BREACH(watch.EndAll(), "the parameter's value edited in its list");
    ASSERT_EQ(m.doc.FParas.front()->Value, QStringLiteral("ABC"));
    EXPECT_EQ(text->TextValue(), QStringLiteral("ABC")) << "the text shows the new value";

    // Edit > Undo, twice, then Edit > Redo, twice.
    const struct {
        QAction *TFmMainDesign::*action;
        const char *value;
        int left;
        const char *why;
    } presses[] = {
        {&TFmMainDesign::ActionUndo, "1234567890", 20, "the first Undo gives back the parameter's value"},
        {&TFmMainDesign::ActionUndo, "1234567890", 10, "the second Undo gives back the Left"},
        {&TFmMainDesign::ActionReDo, "1234567890", 20, "Redo brings the Left again"},
        {&TFmMainDesign::ActionReDo, "ABC", 20, "and then the value"},
    };
    for (const auto &press : presses) {
        watch.Begin();
        (m.window.*press.action)->trigger();
        BRX_EXPECT_NO_BREACH(watch.EndAll(), press.why);
        EXPECT_EQ(m.doc.FParas.front()->Value, QLatin1String(press.value)) << press.why;
        EXPECT_EQ(text->TextValue(), QLatin1String(press.value)) << press.why << ": the text shows it";
        EXPECT_EQ(text->Left(), TFixed::FromInt(press.left)) << press.why;
    }
}

namespace {

void TypeInto(QLineEdit *entry, const QString &text)
{
    entry->clear();
    QTest::keyClicks(entry, text);
}

} // namespace

// Every window that changes what the label file keeps besides its items and page does it as
// one step of the user's through the commit path: the step is recorded, marks the document
// (or is saved at once where the window saves), and Undo gives back the label from before
// it, Redo the one after (the watch presses them and compares).
TEST(EditHistory, EachSettingsWindowIsAStepUndoGivesBack)
{
    using TAnswer = std::function<int(QDialog &)>;
    using TAction = std::function<void(TFmMainDesign &)>;
    const auto command = [](QAction *TFmMainDesign::*action) {
        return [action](TFmMainDesign &window) { (window.*action)->trigger(); };
    };
    const auto dataWindow = [](TFmMainDesign &window) {
        window.ActionData->trigger();
        return window.DataWindow();
    };
    const struct {
        const char *id;
        TAction action;
        TAnswer answer;
        unsigned licence;
    } cases[] = {
        {"scan to print: Settings, a prefix, Save", command(&TFmMainDesign::ActionScanWork),
         [](QDialog &dialog) {
             if (auto *set = dynamic_cast<TFmScanSet *>(&dialog)) {
                 TypeInto(set->txtPrefix, QStringLiteral("P-"));
                 QTest::mouseClick(set->btSave, Qt::LeftButton);
             } else if (auto *work = dynamic_cast<TFmScanWork *>(&dialog)) {
                 work->ActionSetting->trigger();
                 work->ActionExit->trigger();
             }
             return dialog.result();
         },
         slEdit | slSave},
        {"search and print: Settings, copies, Save", command(&TFmMainDesign::ActionSearchWork),
         [](QDialog &dialog) {
             if (auto *set = dynamic_cast<TFmSearchSet *>(&dialog)) {
                 set->txtCnt->setValue(set->txtCnt->value() + 2);
                 QTest::mouseClick(set->btnSave, Qt::LeftButton);
             } else if (auto *work = dynamic_cast<TFmSearchWork *>(&dialog)) {
                 work->ActionSetting->trigger();
                 work->ActionExit->trigger();
             }
             return dialog.result();
         },
         slEdit | slSave},
        {"database: a server, OK", command(&TFmMainDesign::ActionDB),
         [](QDialog &dialog) {
             if (auto *sql = dynamic_cast<TFmDataSql *>(&dialog)) {
                 TypeInto(sql->edServer, QStringLiteral("db.example"));
                 QTest::mouseClick(sql->btSave, Qt::LeftButton);
             }
             return dialog.result();
         },
         slEdit | slSave},
        {"text file: a current line, OK", command(&TFmMainDesign::ActionTxtData),
         [](QDialog &dialog) {
             if (auto *text = dynamic_cast<TFmDataTxt *>(&dialog)) {
                 TypeInto(text->edCurPos, QStringLiteral("3"));
                 QTest::mouseClick(text->btSave, Qt::LeftButton);
             }
             return dialog.result();
         },
         slEdit | slSave},
        {"serial numbers: Edit, a current value, OK, Close", command(&TFmMainDesign::ActionSNs),
         [](QDialog &dialog) {
             if (auto *editor = dynamic_cast<TFmSNEdit *>(&dialog)) {
                 TypeInto(editor->edtValueCur, QStringLiteral("42"));
                 QTest::mouseClick(editor->btnOK, Qt::LeftButton);
             } else if (auto *list = dynamic_cast<TFmSNList *>(&dialog)) {
                 QTest::mouseClick(list->btnEdit, Qt::LeftButton);
                 QTest::mouseClick(list->btnExit, Qt::LeftButton);
             }
             return dialog.result();
         },
         slEdit},
        {"record table: print from the current record",
         [dataWindow](TFmMainDesign &window) {
             TFmData *data = dataWindow(window);
             ASSERT_NE(data, nullptr);
             QTest::mouseClick(data->rbPrintPosCur, Qt::LeftButton, {}, QPoint(6, data->rbPrintPosCur->height() / 2));
         },
         nullptr, slEdit},
        {"record table: batch generation's prefix, Cancel",
         [dataWindow](TFmMainDesign &window) {
             TFmData *data = dataWindow(window);
             ASSERT_NE(data, nullptr);
             data->ActionBatchGenExecute();
         },
         [](QDialog &dialog) {
             if (auto *batch = dynamic_cast<TFmBatchGenNoRepeat *>(&dialog)) {
                 TypeInto(batch->edPrefix[0], QStringLiteral("B"));
                 QTest::mouseClick(batch->btCancel, Qt::LeftButton);
             }
             return dialog.result();
         },
         slEdit},
    };
    for (const auto &c : cases) {
        TMainWithItems m("history-settings", QStringLiteral("ENGLISH"));
        CommitChange(m.doc, &m.window.Events(),
                     [](TLabelPrint &d) { d.AddSN(std::make_unique<TLabelSN>(QStringLiteral("SN1"))); });
        m.doc.StartHistory();
        TScriptedRunner runner;
        TScopedDialogRunner scope(runner);
        runner.onExec = c.answer;
        const qsizetype steps = m.doc.listContent.size();
        const QString before = UndoForm(m.doc);
        TDocumentWatch watch(m.window, true);
        watch.Begin();
        c.action(m.window);
        BRX_EXPECT_NO_BREACH(watch.EndAll(c.licence), c.id);
        EXPECT_NE(UndoForm(m.doc), before) << c.id << ": the window changed the label";
        EXPECT_EQ(m.doc.listContent.size(), steps + 1) << c.id << ": one step";
        EXPECT_TRUE(m.doc.IsModified || (c.licence & slSave)) << c.id << ": the document is marked";
        m.window.ActionUndo->trigger();
        EXPECT_EQ(UndoForm(m.doc), before) << c.id << ": Undo gives back the label from before";
    }
}

// Undo after File > New gives back the document New handed over, with the page, the
// printer and the resolution it carried from the one before.
TEST(EditHistory, UndoAfterNewKeepsTheCarriedPage)
{
    TMainWithItems m("history-new");
    TScriptedRunner runner;
    TScopedDialogRunner scope(runner);
    CommitChange(m.doc, &m.window.Events(), [](TLabelPrint &d) {
        d.FWidth = d.FPaperWidth = TFixed::FromInt(100);
        d.FHeight = d.FPaperHeight = TFixed::FromInt(70);
        d.FDPI = 203;
        d.FIsDefPrinter = false;
        d.FPrinterName = QStringLiteral("Recorder");
    });
    runner.onExec = [](QDialog &) { return int(QMessageBox::No); }; // the save question
    m.window.ActionNew->trigger();
    TLabelPrint &d = Doc(m.window);
    ASSERT_NE(&d, &m.doc);
    ASSERT_EQ(d.FWidth, TFixed::FromInt(100));
    const QString handedOver = UndoForm(d);
    m.window.ActionAddText->trigger();
    Key(m.window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(d.FItems.empty());
    EXPECT_EQ(UndoForm(d), handedOver);
    EXPECT_EQ(d.FWidth, TFixed::FromInt(100));
    EXPECT_EQ(d.FDPI, 203);
    EXPECT_EQ(d.FPrinterName, QStringLiteral("Recorder"));
}

// Zoom is a view: a text moved 10 -> 13 mm in three steps comes back 12, 11, 10 in three
// presses of Ctrl+Z after a zoom change, and Ctrl+R goes forward again; the same for a
// label file opened at another zoom than the one it was saved with.
TEST(EditHistory, AfterAZoomChangeEachUndoIsOneStepAndRedoStays)
{
    const struct {
        const char *id;
        bool fromFile;
    } cases[] = {{"zoom in after the moves", false}, {"a file opened at another zoom", true}};
    for (const auto &c : cases) {
        TProgramGlobals globals(QStringLiteral("history-zoom"));
        TScopedPrintSystem printers{RecordingPrinters(203)};
        QString path;
        if (c.fromFile) {
            path = globals.root + QStringLiteral("/zoom.qzd");
            TLabelPrint label;
            auto *text = static_cast<TLabelText *>(label.AddItem(std::make_unique<TLabelText>(&label)));
            // A box of its own: nothing for the window to fit when it comes up.
            brxtest::KeepBoxAsGiven(*text);
            text->SetSelected(true);
            label.FzoomRate = 100;
            label.SaveToFile(path);
        }
        // A file named at start is fitted to the window: another zoom than the file's.
        TFmMainDesign window{path};
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(WaitFor([&] { return !window.aDesigner()->IsSizing; }, 3000));
        if (!c.fromFile)
            window.ActionAddText->trigger();
        TLabelPrint &d = Doc(window);
        ASSERT_EQ(d.FItems.size(), 1u) << c.id;
        TLabelItem *text = d.FItems.front().get();
        d.CurPrintItem = text;
        ASSERT_TRUE(text->Selected()) << c.id;
        ASSERT_EQ(text->Left(), TFixed::FromInt(10)) << c.id;
        window.aDesigner()->setFocus();
        for (int i = 0; i < 3; ++i)
            Key(window, Qt::Key_Right);
        ASSERT_EQ(text->Left(), TFixed::FromInt(13)) << c.id;
        if (!c.fromFile)
            window.ActionLarger->trigger();
        else
            EXPECT_NE(d.FzoomRate, 100) << c.id << ": the window fitted the label";
        QList<double> lefts;
        for (int i = 0; i < 3; ++i) {
            Key(window, Qt::Key_Z, Qt::ControlModifier);
            lefts << text->Left().ToDouble();
        }
        EXPECT_EQ(lefts, (QList<double>{12, 11, 10})) << c.id;
        Key(window, Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(text->Left(), TFixed::FromInt(11)) << c.id << ": redo is still there";
    }
}

// A new text comes in fitted to its glyphs; Enter in one of its entries left as it shows
// and a Tab out of it then agree: nothing changed, so neither records a step.
TEST(EditHistory, ANewTextIsFittedAndAnUntouchedEntryRecordsNothing)
{
    TMainWithItems m("history-new-text");
    m.window.ActionAddText->trigger();
    TLabelItem *text = m.doc.CurPrintItem;
    ASSERT_NE(text, nullptr);
    auto fitted = text->Copy();
    fitted->ChangeSizeByFontSize();
    EXPECT_EQ(text->Width(), fitted->Width()) << "the box is the text's own";
    EXPECT_EQ(text->Height(), fitted->Height()) << "the box is the text's own";
    auto *frame = qobject_cast<TFrmTextProp *>(m.Panel().Current());
    ASSERT_NE(frame, nullptr);
    const qsizetype steps = m.doc.listContent.size();
    const QRectF box = text->ItemRect();
    // An entry whose Enter re-measures the text.
    frame->txtLineSpace->setFocus();
    QTest::keyClick(frame->txtLineSpace, Qt::Key_Return);
    EXPECT_EQ(m.doc.listContent.size(), steps) << "Enter in an untouched entry";
    QTest::keyClick(frame->txtLineSpace, Qt::Key_Tab);
    EXPECT_EQ(m.doc.listContent.size(), steps) << "Tab out of it";
    EXPECT_EQ(text->ItemRect(), box);
}
