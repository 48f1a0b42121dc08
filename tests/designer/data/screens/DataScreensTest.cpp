// The data windows as a person sees them, on a real X server: the batch generation dialog
// filled in, the save-as-picture dialog, the association dialog, and the picture saved of
// the golden label (every item kind) with a border. Each is kept beside the tests and
// compared within a tolerance: fonts may place an anti-aliased edge a pixel apart.
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "data/output/LabelPicture.h"
#include "designer/base/NumericEdits.h"
#include "designer/data/output/FmSaveToPic.h"
#include "designer/data/serial/FmBatchGenNoRepeat.h"
#include "designer/data/table/FmData.h"
#include "designer/dialogs/FmFileLink.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "tests/support/ScreenshotSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using brxtest::Screenshot;

void ExpectKept(const QImage &shot, const QString &name)
{
    brxtest::ExpectLikeKept(shot, QStringLiteral(BRX_FIXTURES_DIR "/data/") + name,
                            QStringLiteral(BRX_BINARY_DIR "/") + name);
}

} // namespace

TEST(DataScreens, Dialogs)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    TLabelPrint document;
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    TLabelBatchGenNoRepeat setting;
    setting.Prefix1 = QStringLiteral("A");
    setting.Suffix1 = QStringLiteral("Z");
    setting.IsDate1 = 1;
    setting.DateFmt1 = 8;
    {
        TFmBatchGenNoRepeat batch;
        batch.SetData(setting, document, table, nullptr);
        ExpectKept(Screenshot(batch), QStringLiteral("batch-generation.png"));
        batch.reject();
    }
    {
        TFmSaveToPic picture;
        picture.SetLabel(document, 1);
        picture.txtWidth->setValue(5);
        picture.SetBorderColor(QColor(0, 106, 182));
        ExpectKept(Screenshot(picture), QStringLiteral("save-as-picture.png"));
    }
    {
        TFmFileLink link;
        ExpectKept(Screenshot(link), QStringLiteral("file-association.png"));
    }
    for (int i = 0; i < 40; ++i) {
        table.Append();
        table.SetInteger(TdmBar::kPrintCnt, i % 3 == 0 ? 1 : 0);
        table.SetString(TdmBar::kField1, QStringLiteral("A%1Z").arg(i + 1, 5, 10, QLatin1Char('0')));
        table.SetString(TdmBar::kField1 + 1, QStringLiteral("Lot %1").arg(i / 10));
        table.Post();
    }
    table.First();
    document.FdataIgnoreFirsLine1 = true;
    document.FdataImportFile1 = QStringLiteral("/srv/labels/data.csv");
    {
        TFmData data(table);
        data.SetDocument(&document, nullptr);
        ExpectKept(Screenshot(data), QStringLiteral("record-table.png"));
    }
}

TEST(DataScreens, PictureOfTheGoldenLabel)
{
    TLabelPrint label;
    ASSERT_TRUE(label.LoadFromFile(QStringLiteral(BRX_FIXTURES_DIR "/engine/golden.qzd")));
    label.UpdateTextValue();
    label.UpdatePicBits();
    ExpectKept(LabelPicture(label, 1, 8, QColor(0, 106, 182)), QStringLiteral("golden-picture.png"));
}
