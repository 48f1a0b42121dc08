// The property panel docked in the real main window: the frame of the item clicked on the
// surface, an edit there that reaches the item and marks the document, the paper frame on an
// empty click, the language of the frames, and frames let go of a replaced document.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/DesignEvents.h"
#include "designer/base/PropertyPanel.h"
#include "designer/frames/Bar1DFrame.h"
#include "designer/frames/Bar2DFrame.h"
#include "designer/frames/PaperFrame.h"
#include "designer/frames/TextFrame.h"
#include "engine/items/LabelText.h"
#include "tests/designer/main/PanelHarness.h"
#include "tests/support/KnownOpenFaults.h"

using namespace brxtest;

TEST(MainPanel, ClickedItemShowsItsFrameAndAnEditThereChangesTheItem)
{
    TMainWithItems m("main-panel-text");
    auto *text = static_cast<TLabelText *>(m.Add(QStringLiteral("TLabelText"), 10, 10, 30, 8));
    m.Add(QStringLiteral("TLabelBar2D"), 50, 10, 15, 15);
    m.doc.IsModified = false;

    m.ClickAt(20, 14);
    ASSERT_EQ(m.doc.CurPrintItem, text);
    auto *frame = qobject_cast<TFrmTextProp *>(m.Panel().Current());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->BoundItem(), text);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(m.Dock().windowTitle(), m.Panel().Caption());
    EXPECT_NE(m.Panel().Caption(), QString());

    TBreaches breaches = m.Invariants();
    TDocumentWatch watch(m.window);
    watch.Begin();
    frame->txtLeft->setText(QStringLiteral("12.5"));
    QTest::keyClick(frame->txtLeft, Qt::Key_Return);
    breaches += watch.EndAll();
    EXPECT_EQ(text->Left(), TFixed::FromDouble(12.5));
    EXPECT_EQ(text->Width(), TFixed::FromInt(30));
    EXPECT_TRUE(m.doc.IsModified);
    // The ruler's mark follows the moved item.
    EXPECT_DOUBLE_EQ(m.Ruler(Qt::Horizontal).BlackAreaStart(), 12.5);

    // The two-dimensional barcode has its frame too.
    m.ClickAt(57, 17);
    EXPECT_NE(qobject_cast<TFrmBar2DProp *>(m.Panel().Current()), nullptr);
    BRX_EXPECT_NO_BREACH(breaches + m.Invariants(), "clicked and edited");
}

TEST(MainPanel, EmptyClickShowsThePaperFrameWithThePrinters)
{
    TMainWithItems m("main-panel-paper");
    TLabelItem *item = m.Add(QStringLiteral("TLabelText"), 10, 10, 30, 8);
    m.ClickAt(20, 14);
    ASSERT_EQ(m.doc.CurPrintItem, item);
    const QString itemCaption = m.Panel().Caption();

    m.ClickAt(5, 40);
    EXPECT_EQ(m.doc.CurPrintItem, nullptr);
    auto *paper = qobject_cast<TFrmPaperProp *>(m.Panel().Current());
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper, m.Panel().Frame(TPropertyPanel::PaperFrameKey()));
    EXPECT_EQ(paper->Document(), &m.doc);
    EXPECT_EQ(paper->BoundItem(), nullptr);
    EXPECT_NE(m.Panel().Caption(), itemCaption);
    EXPECT_EQ(m.Dock().windowTitle(), m.Panel().Caption());
    // The printers of the print system are offered.
    QStringList printers;
    for (int row = 0; row < paper->cbPrinter->count(); ++row)
        printers << paper->cbPrinter->itemText(row);
    EXPECT_TRUE(printers.join(u'|').contains(QStringLiteral("Recorder"))) << printers.join(u'|').toStdString();
    BRX_EXPECT_NO_BREACH(m.Invariants(), "empty click");
}

TEST(MainPanel, ReplacingTheDocumentUnbindsTheFrames)
{
    TMainWithItems m("main-panel-replace");
    m.Add(QStringLiteral("TLabelText"), 10, 10, 30, 8);
    m.ClickAt(20, 14);
    TPropertyFrame *textFrame = m.Panel().Current();
    ASSERT_NE(textFrame, nullptr);
    ASSERT_TRUE(textFrame->IsBound());

    // The modified document is let go without saving.
    TScriptedRunner runner;
    TScopedDialogRunner scope(runner);
    runner.onExec = [](QDialog &) { return int(QMessageBox::No); };
    m.window.ActionNewExecute();
    EXPECT_EQ(runner.shown.size(), 1);
    EXPECT_FALSE(textFrame->IsBound());
    // The new document's paper is in front, bound to the new document.
    TPropertyFrame *front = m.Panel().Current();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front, m.Panel().Frame(TPropertyPanel::PaperFrameKey()));
    EXPECT_EQ(front->Document(), m.window.aLabelPrint());
    // An edit that arrives late reaches nothing.
    auto *text = static_cast<TFrmTextProp *>(textFrame);
    text->txtLeft->setText(QStringLiteral("3"));
    QTest::keyClick(text->txtLeft, Qt::Key_Return);
    EXPECT_FALSE(m.window.aLabelPrint()->IsModified);
}

TEST(MainPanel, LanguageSwitchReachesTheFrames)
{
    TMainWithItems m("main-panel-lang");
    m.window.SelectLanguage(QStringLiteral("ENGLISH"));
    auto *frame = qobject_cast<TFrmBar2DProp *>(m.Panel().Frame(QStringLiteral("TLabelBar2D")));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->cmbPDFErrorCorrection->itemText(1), QStringLiteral("Level 0"));
    EXPECT_EQ(frame->PositionGroup->title(), QStringLiteral("Position and size"));
}

TEST(MainPanel, ClosingTheWindowWithAnEntryBeingTypedWritesNothing)
{
    TProgramGlobals globals(QStringLiteral("main-panel-close"));
    TScopedPrintSystem printers{RecordingPrinters(203)};
    auto window = std::make_unique<TFmMainDesign>(QString());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TLabelPrint &doc = *window->aLabelPrint();
    TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
    doc.CurPrintItem = text;
    emit window->Events().SelectionChanged();
    auto *frame = qobject_cast<TFrmTextProp *>(window->PropertyPanel().Current());
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->BoundItem(), text);
    frame->txtLeft->setFocus();
    ASSERT_TRUE(WaitFor([&] { return frame->txtLeft->hasFocus(); }, 2000));
    frame->txtLeft->setText(QStringLiteral("40"));

    // The document is freed while the window goes: an entry that loses the focus then must
    // not commit into it.
    bool closing = false;
    int commitsWhileClosing = 0;
    QObject watcher;
    QObject::connect(&window->Events(), &TDesignEvents::ItemsChanged, &watcher, [&] {
        if (closing)
            ++commitsWhileClosing;
    });
    doc.IsModified = false;
    closing = true;
    window.reset();
    EXPECT_EQ(commitsWhileClosing, 0);
}

// A frame switch leaves the keyboard with the user: after an entry in the frame in front, a
// command that brings another frame (the Text tool, the barcode tool) gives the focus to the
// surface, not to the new frame's first field, so Backspace does not rename the text's font.
TEST(MainPanel, AFrameSwitchGivesTheKeyboardToTheSurfaceNotToTheNewFrame)
{
    const struct {
        const char *id;
        const char *startOn; // the item clicked first; none: the paper frame
        void (TFmMainDesign::*tool)();
    } cases[] = {
        {"paper-frame entry, then the Text tool", nullptr, &TFmMainDesign::ActionAddTextExecute},
        {"barcode-frame entry, then the Text tool", "TLabelBar1D", &TFmMainDesign::ActionAddTextExecute},
        {"text-frame entry, then the barcode tool", "TLabelText", &TFmMainDesign::ActionAddBarExecute},
    };
    for (const auto &c : cases) {
        TMainWithItems m("main-panel-focus");
        m.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m.window)) << c.id;
        if (c.startOn) {
            m.Add(QLatin1String(c.startOn), 40, 20, 20, 10);
            m.ClickAt(50, 25);
        } else {
            m.ClickAt(2, 2);
        }
        TPropertyFrame *first = m.Panel().Current();
        ASSERT_NE(first, nullptr) << c.id;
        // An entry of the frame, typed into and left with Enter: the focus stays there.
        QLineEdit *entry = nullptr;
        if (auto *paper = qobject_cast<TFrmPaperProp *>(first))
            entry = paper->txtPaperWidth;
        else if (auto *bar = qobject_cast<TFrmBar1DProp *>(first))
            entry = bar->txtLeft;
        else if (auto *text = qobject_cast<TFrmTextProp *>(first))
            entry = text->txtLeft;
        ASSERT_NE(entry, nullptr) << c.id;
        QTest::mouseMove(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTest::keyClick(entry, Qt::Key_End);
        QTest::keyClick(entry, Qt::Key_1);
        QTest::keyClick(entry, Qt::Key_Return);
        ASSERT_TRUE(entry->hasFocus()) << c.id;

        (m.window.*c.tool)();
        TPropertyFrame *now = m.Panel().Current();
        ASSERT_NE(now, first) << c.id;
        QWidget *focus = QApplication::focusWidget();
        EXPECT_EQ(focus, &m.surface) << c.id << ": " << (focus ? focus->metaObject()->className() : "none");
        const QString before = SavedForm(m.doc);
        if (focus)
            QTest::keyClick(focus, Qt::Key_Backspace);
        // What the next command (Save, Print) does first: the entry being typed is committed.
        m.Panel().CommitFocusedEntry();
        EXPECT_TRUE(SavedForm(m.doc) == before) << c.id << ": the Backspace reached the document";
        BRX_EXPECT_NO_BREACH(m.Invariants(), c.id);
    }
}
