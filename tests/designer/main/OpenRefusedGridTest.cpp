// Open on a label file whose grid rows pass one by one but add up past what a label file
// holds: the user is told what the load check says, and the open document, its name and the
// file stay as they were, so one save can never lock the user out of the label.
#include <QAction>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "engine/document/LabelPrint.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/support/TestSupport.h"

using namespace brxtest;

TEST(MainWindow, OpeningAGridPastTheRangeSaysWhyAndChangesNothing)
{
    TProgramGlobals globals(QStringLiteral("main-open-grid"), QStringLiteral("ENGLISH"));
    const QString file = FreshDir(QStringLiteral("main-open-grid-files")) + QStringLiteral("/grid.qzd");
    const QByteArray bytes = ReadAll(Fixture(QStringLiteral("engine/grid-rows-past-range.qzd")));
    WriteAll(file, bytes);
    TReports reports;
    TScriptedRunner runner;
    TScopedDialogRunner scope(runner);
    TFmMainDesign window{QString()};
    TLabelPrint *before = window.aLabelPrint();
    const QString saved = before->SaveToString();
    const QString name = window.FileName();

    runner.openNames = {file};
    window.ActionOpen->trigger();
    QCoreApplication::processEvents();

    EXPECT_EQ(reports.messages, QStringList{QStringLiteral("Height of Grid has the value 18006.5, which cannot be "
                                                           "used (valid range -10000 to 10000)")});
    EXPECT_EQ(window.FileName(), name);
    EXPECT_EQ(ReadAll(file), bytes);
    ASSERT_EQ(window.aLabelPrint(), before);
    EXPECT_EQ(window.aDesigner()->LabelPrint(), before);
    EXPECT_EQ(before->SaveToString(), saved);
    EXPECT_FALSE(before->IsModified);
}
