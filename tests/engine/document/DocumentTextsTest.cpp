// A refusal of the document's own raised under a language speaks it (every key's presence in
// every language file is checked with all texts tables in tests/data/messages).
#include <gtest/gtest.h>

#include "engine/document/DocumentTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "tests/support/LanguageSupport.h"

TEST(DocumentTexts, ARefusedFileSpeaksTheChosenLanguage)
{
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    TLabelPrint doc;
    doc.SetTable(&table);
    const QString file = QStringLiteral("<LablePrint><Global><DPI>0</DPI></Global></LablePrint>");
    const auto refusal = [&] {
        try {
            doc.LoadFromString(file);
        } catch (const EAppError &e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(refusal(), QStringLiteral("页面设置 DPI 的值 0 无法使用（有效范围 1 至 2400）"));
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    EXPECT_EQ(refusal(),
              QStringLiteral("The page setting DPI has the value 0, which cannot be used (valid range 1 to 2400)"));
}
