// Scan-to-print on a CUPS queue of the test's own that rejects jobs, or is deleted as a code's
// second copy starts: the work reports the queue's message, the code is not written to the
// scan file as printed, and the serial number on its label does not move.
#include <QFile>
#include <gtest/gtest.h>

#include "data/production/ScanWork.h"
#include "tests/data/production/ScanTestSupport.h"
#include "tests/support/CupsQueue.h"
#include "tests/support/TestSupport.h"

TEST(ScanCups, AQueueThatDoesNotTakeTheJobWritesNoScanAndMovesNothing)
{
    for (const bool reject : {true, false}) {
        brxtest::TRefusingQueue queue(reject);
        SCOPED_TRACE(queue.Id());
        scantest::TScanLabel label(queue.Printers(), queue.Name());
        TLabelSN *serial = label.doc.AddSN(std::make_unique<TLabelSN>(QStringLiteral("S")));
        label.doc.FItems.front()->SetText(QStringLiteral("[#%Code%#] [#&S&#]"));
        TLabelScanSet &set = label.doc.FLabelScanSet;
        set.RepeatCnt = 2; // the second copy is the job's second page
        set.IsSave = 1;
        set.FileName = brxtest::FreshDir(QStringLiteral("scan-cups-refused")) + QStringLiteral("/scans.txt");
        QStringList reports;
        TScanWork work(set, label.doc, [&reports](const QString &message) { reports << message; });
        work.Start();
        work.Submit(QStringLiteral("A1"));
        EXPECT_EQ(reports, QStringList{queue.Message()});
        EXPECT_FALSE(QFile::exists(set.FileName));
        EXPECT_EQ(serial->ValueCur, QStringLiteral("1"));
        EXPECT_TRUE(queue.Jobs().trimmed().isEmpty()) << queue.Jobs().toStdString();
        work.Stop();
    }
}
