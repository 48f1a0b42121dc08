// The panel's registry: the frame named by the surface is bound and in front, and no frame
// keeps pointing at a document being replaced or at an item that left the document.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "designer/frames/FramePanel.h"
#include "designer/frames/FrameValues.h"
#include "designer/frames/ItemFrames.h"
#include "designer/frames/PaperFrame.h"
#include "engine/items/LabelItemFactory.h"
#include "tests/designer/frames/FrameHarness.h"

namespace {

struct TPanelHarness {
    TLabelPrint doc;
    TDesignEvents events;
    TFramePanel panel{&events};
    TFrmTextProp *textFrame = new TFrmTextProp(&events);
    TLabelItem *text = nullptr;

    TPanelHarness()
    {
        // A state without the item, for an undo to go back to.
        doc.SaveCurState();
        text = doc.AddItem(std::make_unique<TLabelText>(&doc));
        panel.Register(QStringLiteral("TLabelText"), textFrame);
        panel.ShowFrame(QStringLiteral("TLabelText"), doc, text, QStringLiteral("属性-文本"));
    }
};

} // namespace

TEST(FramePanel, ShowsAndBindsTheNamedFrame)
{
    TPanelHarness h;
    QSignalSpy caption(&h.panel, &TFramePanel::CaptionChanged);
    EXPECT_EQ(h.panel.Current(), h.textFrame);
    EXPECT_EQ(h.textFrame->BoundItem(), h.text);
    EXPECT_EQ(h.textFrame->txtLeft->text(), ShowLength(h.text->Left()));

    // A kind without a frame of its own shows an empty page, not a stale frame.
    h.panel.ShowFrame(QStringLiteral("TLabelGrid"), h.doc, h.text, QStringLiteral("属性-表格"));
    EXPECT_EQ(h.panel.Current(), nullptr);
    EXPECT_EQ(h.panel.Caption(), QStringLiteral("属性-表格"));
    EXPECT_EQ(caption.count(), 1);
}

TEST(FramePanel, FramesLetGoOfAReplacedDocumentAndOfRemovedItems)
{
    struct {
        const char *id;
        std::function<void(TPanelHarness &)> leave;
    } cases[] = {
        {"document replaced", [](TPanelHarness &h) { emit h.events.DocumentReplacing(&h.doc); }},
        {"item deleted",
         [](TPanelHarness &h) {
             h.doc.DelItem(h.text);
             emit h.events.ItemsChanged();
         }},
        {"item undone away",
         [](TPanelHarness &h) {
             h.doc.UnDo();
             emit h.events.ItemsChanged();
         }},
    };
    for (const auto &c : cases) {
        TPanelHarness h;
        c.leave(h);
        EXPECT_FALSE(h.textFrame->IsBound()) << c.id;
        // A pending entry committing now must not reach the old item.
        h.doc.IsModified = false;
        h.textFrame->txtLeft->setText(QStringLiteral("40"));
        QTest::keyClick(h.textFrame->txtLeft, Qt::Key_Return);
        EXPECT_FALSE(h.doc.IsModified) << c.id;
    }
}

TEST(FramePanel, AnItemStillInTheDocumentStaysBound)
{
    TPanelHarness h;
    emit h.events.ItemsChanged();
    EXPECT_EQ(h.textFrame->BoundItem(), h.text);
}

TEST(FramePanel, EveryItemKindHasItsFrame)
{
    TLabelPrint doc;
    TDesignEvents events;
    TFramePanel panel(&events);
    const TItemFrames frames = RegisterItemFrames(panel, &events);
    EXPECT_NE(frames.Picture, frames.Pdf);
    EXPECT_NE(frames.Bar2D, nullptr);
    for (const QString &className : LabelItemClassNames()) {
        TLabelItem *item = doc.AddItem(CreateLabelItem(className, &doc));
        doc.IsModified = false;
        panel.ShowFrame(className, doc, item, className);
        ASSERT_NE(panel.Current(), nullptr) << className.toStdString();
        EXPECT_EQ(panel.Current()->BoundItem(), item) << className.toStdString();
        // Loading the item's values into its frame is no edit.
        EXPECT_FALSE(doc.IsModified) << className.toStdString();
    }
}

TEST(FramePanel, ACommandCommitsTheEntryBeingTyped)
{
    TPanelHarness h;
    h.panel.show();
    h.panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.panel));
    h.textFrame->txtLeft->setFocus();
    ASSERT_TRUE(brxtest::WaitFor([&] { return h.textFrame->txtLeft->hasFocus(); }, 2000));
    h.doc.IsModified = false;
    h.textFrame->txtLeft->setText(QStringLiteral("12.5"));
    // Typing alone commits nothing.
    EXPECT_NE(h.text->Left(), brxtest::Mm(12.5));
    h.panel.CommitFocusedEntry();
    EXPECT_EQ(h.text->Left(), brxtest::Mm(12.5));
    EXPECT_TRUE(h.doc.IsModified);
    // Without an entry in focus nothing is committed.
    h.textFrame->txtTop->setText(QStringLiteral("30"));
    h.panel.CommitFocusedEntry();
    EXPECT_NE(h.text->Top(), brxtest::Mm(30));
    // The panel then goes with the entry still in focus and typed into: hiding its window
    // must not commit through a panel half destroyed.
    h.textFrame->txtLeft->setText(QStringLiteral("20"));
}

// The focus in a frame that leaves the front goes to the panel's home (the surface in the
// main window), or out of the frames when there is none; never into the new frame. A frame
// that stays in front keeps it.
TEST(FramePanel, AFrameLeavingTheFrontTakesTheFocusHomeNotIntoTheNextFrame)
{
    for (const bool withHome : {true, false}) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *home = new QLineEdit(&window);
        TPanelHarness h;
        h.panel.setParent(&window);
        layout->addWidget(home);
        layout->addWidget(&h.panel);
        auto *paper = new TFrmPaperProp(&h.events);
        h.panel.Register(QStringLiteral("paper"), paper);
        if (withHome)
            h.panel.SetFocusHome(home);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        h.textFrame->txtTop->setFocus();
        h.panel.ShowFrame(QStringLiteral("TLabelText"), h.doc, h.text, QStringLiteral("text"));
        EXPECT_EQ(QApplication::focusWidget(), h.textFrame->txtTop) << withHome;

        h.panel.ShowFrame(QStringLiteral("paper"), h.doc, nullptr, QStringLiteral("paper"));
        QWidget *focus = QApplication::focusWidget();
        EXPECT_FALSE(focus && paper->isAncestorOf(focus)) << withHome << " " << focus->metaObject()->className();
        EXPECT_EQ(focus, withHome ? home : nullptr) << withHome;
        h.panel.setParent(nullptr);
    }
}
