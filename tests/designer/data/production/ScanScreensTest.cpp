// The scan-to-print windows as a person sees them, on a real X server, in Chinese, English
// and Portuguese: the work window in the middle of a batch of three whose second code the
// label's symbol refused, after a length failure, and the settings dialog filled in. Each is
// kept beside the tests and compared within a tolerance.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "data/production/ScanWork.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/production/FmScanSet.h"
#include "designer/data/production/FmScanWork.h"
#include "engine/binding/LabelBinding.h"
#include "engine/items/LabelBar1D.h"
#include "tests/data/production/ScanTestSupport.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/ScreenshotSupport.h"

namespace {

void ExpectKept(const QImage &shot, const QString &name)
{
    brxtest::ExpectLikeKept(shot, QStringLiteral(BRX_FIXTURES_DIR "/data/production/") + name,
                            QStringLiteral(BRX_BINARY_DIR "/") + name);
}

void Shoot(const QString &suffix)
{
    scantest::TScanLabel label;
    // A symbol of digit pairs, which refuses a code with a letter.
    auto symbol = std::make_unique<TLabelBar1D>(&label.doc);
    symbol->SetBarcodeType(bcCode128C);
    symbol->SetText(QStringLiteral("[#%Code%#]"));
    TLabelItem *bar = label.doc.AddItem(std::move(symbol)); // named as the designer names it
    bar->SetLeft(TFixed::FromInt(2));
    bar->SetTop(TFixed::FromInt(12));
    bar->SetRight(TFixed::FromInt(48));
    bar->SetBottom(TFixed::FromInt(22));
    QStringList reports;
    const TScopedErrorSink sink([&](const QString &message) { reports << message; });
    TLabelScanSet &set = label.doc.FLabelScanSet;
    set.BatchCnt = 3;
    set.Len = 8;
    set.Prefix = QStringLiteral("A-");
    set.Suffix = QStringLiteral("-Z");
    set.EnableCom = 1;
    set.ComPort = 2;
    set.ComBaud = 4;
    set.IsSave = 1;
    set.FileName = QStringLiteral("/srv/labels/scans.txt");
    {
        TFmScanWork work;
        work.SetData(set, label.doc);
        set.EnableCom = 0; // the keyboard, no scan log and the bare codes for the picture
        set.IsSave = 0;
        set.Prefix.clear();
        set.Suffix.clear();
        work.ActionStartExecute();
        for (const char *code : {"10000001", "1000000A", "10000003", "20000001", "2000002"}) {
            work.txtBar->setText(QString::fromLatin1(code));
            QTest::keyClick(work.txtBar, Qt::Key_Return);
        }
        EXPECT_EQ(reports.size(), 1) << reports.join(u'\n').toStdString();
        EXPECT_EQ(label.printers->Printed(), QStringList{"10000001"});
        ExpectKept(brxtest::Screenshot(work), QStringLiteral("scan-work-%1.png").arg(suffix));
        work.ActionStopExecute();
    }
    set.EnableCom = 1;
    set.IsSave = 1;
    set.Prefix = QStringLiteral("A-");
    set.Suffix = QStringLiteral("-Z");
    TFmScanSet dialog;
    dialog.SetData(set, label.doc);
    ExpectKept(brxtest::Screenshot(dialog), QStringLiteral("scan-settings-%1.png").arg(suffix));
}

} // namespace

TEST(ScanScreens, WorkWindowAndSettings)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    Shoot(QStringLiteral("zh"));
    {
        brxtest::TLanguageScope english(QStringLiteral("english.txt"));
        Shoot(QStringLiteral("en"));
    }
    brxtest::TLanguageScope portuguese(QStringLiteral("portugal.txt"));
    Shoot(QStringLiteral("pt"));
}
