// New and Open hand the user a document that is its own first undo state: the texts are
// fitted and the page carried over before that state is taken. What the program then does
// of its own accord (a zoom that fits the window, the window coming back) finds nothing to
// change, and Undo after New or Open can only give back the document as it was handed over.
#include <QFile>
#include <QMessageBox>
#include <functional>
#include <gtest/gtest.h>

#include "tests/designer/main/PanelHarness.h"

using namespace brxtest;

TEST(HandOver, TheDocumentHandedOverIsItsFirstUndoState)
{
    const struct {
        const char *id;
        std::function<void(TMainWithItems &, TScriptedRunner &)> handOver;
    } cases[] = {
        // (The golden file holds its text fitted: it has nothing for the load to fit.)
        {"Open: a file whose auto-sized texts are stored longer than their glyphs, its auto-sized label at "
         "another size",
         [](TMainWithItems &m, TScriptedRunner &) {
             const QString path = m.globals.root + QStringLiteral("/stored-wider.qzd");
             ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("engine/derived-sizes.qzd")), path));
             m.window.OpenFile(path);
         }},
        {"New after the page was made 100 x 70 mm at 203 dpi: the page goes over",
         [](TMainWithItems &m, TScriptedRunner &runner) {
             CommitChange(m.doc, &m.window.Events(), [](TLabelPrint &d) {
                 d.FWidth = d.FPaperWidth = TFixed::FromInt(100);
                 d.FHeight = d.FPaperHeight = TFixed::FromInt(70);
                 d.FDPI = 203;
             });
             runner.onExec = [](QDialog &) { return int(QMessageBox::No); }; // the save question
             m.window.ActionNew->trigger();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TMainWithItems m("hand-over");
        TScriptedRunner runner;
        TScopedDialogRunner scope(runner);
        c.handOver(m, runner);
        ASSERT_NE(m.window.aLabelPrint(), &m.doc) << "a new document was handed over";
        const TLabelPrint &d = *m.window.aLabelPrint();
        // As the user finds it: the window shown, its zoom applied, the events handled.
        QTest::qWait(20);
        EXPECT_FALSE(d.IsModified);
        ASSERT_EQ(d.listContent.size(), 1);
        ASSERT_EQ(d.listPos, 0);
        EXPECT_TRUE(d.listContent.at(0) == ::SavedForm(d))
            << "the first undo state is not the document as handed over:\n"
            << d.listContent.Texts().value(0).left(600).toStdString();
        EXPECT_TRUE(TextsFitted(*m.window.aLabelPrint()).isEmpty());
    }
}
