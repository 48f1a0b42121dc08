// The search-and-print windows as a person sees them on a real X server, in the built-in
// Chinese and in English: the work window with a few codes in its list, the settings dialog
// and the field picker. Kept beside the tests and compared within a tolerance.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <optional>

#include "designer/data/production/FmFieldSelect.h"
#include "designer/data/production/FmSearchSet.h"
#include "designer/data/production/FmSearchWork.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/ScreenshotSupport.h"

namespace {

void ExpectKept(QWidget &window, const QString &name)
{
    brxtest::ExpectLikeKept(brxtest::Screenshot(window), QStringLiteral(BRX_FIXTURES_DIR "/data/") + name,
                            QStringLiteral(BRX_BINARY_DIR "/") + name);
}

TEST(SearchScreens, WindowsInTwoLanguages)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    for (const char *language : {"zh", "en"}) {
        std::optional<brxtest::TLanguageScope> scope;
        if (QLatin1String(language) == QLatin1String("en"))
            scope.emplace(QStringLiteral("english.txt"));
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(language));
        TLabelPrint document;
        TLabelSearchSet &set = document.FLabelSearchSet;
        set.FieldName = QStringLiteral("字段2");
        set.RepeatCnt = 2;
        set.EnableCom = 1;
        set.ComPort = 2;
        set.ComBaud = 4;
        {
            TFmSearchWork work;
            work.SetData(set, document);
            work.cxMemo1->setPlainText(QStringLiteral("A-100\nB-200\nC-300"));
            work.txtBar->setText(QStringLiteral("K-200"));
            ExpectKept(work, QStringLiteral("search-work") + suffix);
        }
        {
            TFmSearchSet settings;
            settings.SetData(set, document);
            ExpectKept(settings, QStringLiteral("search-settings") + suffix);
        }
        {
            TFmFieldSelect picker;
            ExpectKept(picker, QStringLiteral("field-select") + suffix);
        }
    }
}

} // namespace
