// A dialog closed with Cancel or Esc, nothing in it touched, was only looked at: whatever
// command opened it, the label, its modified flag, its undo history and its file stay as
// they were. Each command runs on three selected items, so one that acted on its Cancel
// would have something to change.
#include <gtest/gtest.h>

#include "tests/designer/main/PanelHarness.h"
#include "tests/support/KnownOpenFaults.h"

using namespace brxtest;

TEST(CancelledDialogs, ChangeNothing)
{
    TMainWithItems m("cancelled-dialogs");
    // Every modal run and file dialog is cancelled (message boxes get their Esc answer).
    TScriptedRunner runner;
    TScopedDialogRunner scope(runner);
    for (double x : {5, 20, 35})
        m.Add(QStringLiteral("TLabelRect"), x, 5 + x / 5, 10, 5);
    const struct {
        const char *id;
        QAction *TFmMainDesign::*action;
        unsigned licence; // beyond looking
    } cases[] = {
        {"horizontal spacing", &TFmMainDesign::ActionSpaceH, slLook},
        {"vertical spacing", &TFmMainDesign::ActionSpaceV, slLook},
        {"a picture from the store", &TFmMainDesign::ActionAddPic, slLook},
        {"a PDF page", &TFmMainDesign::ActionAddPdf, slLook},
        {"the parameter list", &TFmMainDesign::ActionParas, slLook},
        {"the serial-number list", &TFmMainDesign::ActionSNs, slLook},
        {"the database source", &TFmMainDesign::ActionDB, slLook},
        {"the text-file source", &TFmMainDesign::ActionTxtData, slLook},
        {"the scan settings", &TFmMainDesign::ActionScanWork, slLook},
        {"the search settings", &TFmMainDesign::ActionSearchWork, slLook},
        {"Open", &TFmMainDesign::ActionOpen, slLook},
        {"Save As", &TFmMainDesign::ActionSaveAs, slLook},
        {"the picture export", &TFmMainDesign::ActionSaveToPic, slLook},
        // A print and a preview save a modified label first; the count dialog is cancelled.
        {"print", &TFmMainDesign::ActionPrint, slSaveIfModified},
        {"preview", &TFmMainDesign::ActionPreview, slSaveIfModified},
    };
    TDocumentWatch watch(m.window);
    for (const auto &c : cases) {
        QTest::keyClick(m.window.aDesigner(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(m.window.aLabelPrint()->GetSelectCnt(), 3) << c.id;
        watch.Begin();
        (m.window.*c.action)->trigger();
        QTest::qWait(5);
        BRX_EXPECT_NO_BREACH(watch.End(c.licence), c.id);
    }
}
