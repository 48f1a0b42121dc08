// Helpers for the tests that print through the real CUPS queue (scripts/start-cups): the
// queue turns every job into a PDF named after the job title, which poppler's tools read back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/table/RecordTable.h"
#include "platform/print/QtPrintDevice.h"

namespace brxtest {

// The CUPS queue that writes PDF files, and the folder it writes them to.
QString CupsQueueName();
QString CupsOutputDir();

// Runs an outside tool to its end; true when it exited normally with code 0, its standard
// output in `out` when asked for.
bool RunTool(const QString &program, const QStringList &args, QByteArray *out = nullptr);
// The standard output of a tool that succeeded, empty when it failed.
QString ToolOutput(const QString &program, const QStringList &args);

// The PDF cups-pdf wrote for the job of that title, once pdfinfo can read it; empty after a
// minute without one. Other tests print to the same queue at the same time; the title tells
// our file from theirs.
QString WaitForPdf(const QString &title);

// The document CUPS was given for the job that wrote `pdf` (cups-pdf names the job in the
// file name; the scheduler keeps job files). The converters on the way to cups-pdf keep the
// glyphs of a font but not their characters, so texts are read from here.
QString SpooledDocument(const QString &pdf);
// The words of every page, one string a page, in reading order line by line.
QStringList PageTexts(const QString &pdf);

struct TPdfPage {
    double Width = 0, Height = 0; // millimetres
};

// The page count and the first page's size from pdfinfo's report.
int PdfPageCount(const QString &info);
TPdfPage PdfPageSize(const QString &info);

// Fixes the clock at a random moment within a day from now and returns the print job title
// it gives. Tests run in parallel processes: the random offset keeps two titles from meeting.
// The caller resets the clock with SetClock({}).
QString FixRandomJobTitle();

// A document with the standard record table that prints to the CUPS queue under a job title
// of its own. The queue is part of the test set-up (scripts/start-services); without it the
// tests fail, they do not pass quietly.
class TCupsJobTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TCupsPrintSystem cups;
    TRecordTable table;
    TLabelPrint doc;
    QString title;
};

} // namespace brxtest
