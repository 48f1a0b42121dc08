// The document's own messages in every delivered language file: each key is there, keeps
// the placeholders of the built-in text, and a refusal raised under a language speaks it.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "engine/table/DmBar.h"
#include "engine/document/DocumentTexts.h"
#include "engine/foundation/GLang.h"
#include "engine/document/LabelPrint.h"
#include "platform/AppError.h"

namespace {

QString LanguageFile(const char *name)
{
    return QStringLiteral(BRX_SOURCE_DIR "/resources/language/") + QLatin1String(name);
}

QStringList Placeholders(const QString &text)
{
    QStringList found;
    for (const auto &m : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

// A language loaded as the program's for the scope.
class TLanguageScope {
public:
    explicit TLanguageScope(const char *file)
    {
        EXPECT_TRUE(FLang.LoadFile(LanguageFile(file)));
        gLang = &FLang;
    }
    ~TLanguageScope() { gLang = nullptr; }
    TLanguageScope(const TLanguageScope &) = delete;
    TLanguageScope &operator=(const TLanguageScope &) = delete;

private:
    TGLang FLang;
};

} // namespace

TEST(DocumentTexts, EveryLanguageFileHasEveryTextWithItsPlaceholders)
{
    const TDocumentTexts builtIn;
    const QString TDocumentTexts::*texts[] = {&TDocumentTexts::sMsgPageValueUnusable,
                                              &TDocumentTexts::sMsgItemFileUnreadable,
                                              &TDocumentTexts::sMsgItemPdfDamaged};
    for (const char *file : {"chinese.txt", "english.txt", "portugal.txt", "Korean.txt", "Traditional.txt"}) {
        TGLang lang;
        ASSERT_TRUE(lang.LoadFile(LanguageFile(file))) << file;
        const TLangSection section = lang.Section(QStringLiteral("LabelDocument"));
        ASSERT_TRUE(section.Exists()) << file;
        const TDocumentTexts loaded = TDocumentTexts::FromSection(section);
        for (const auto text : texts) {
            EXPECT_FALSE((loaded.*text).isEmpty()) << file;
            EXPECT_EQ(Placeholders(loaded.*text), Placeholders(builtIn.*text)) << file;
            if (QLatin1String(file) != QLatin1String("chinese.txt")) {
                EXPECT_NE(loaded.*text, builtIn.*text) << file << " is not translated";
            }
        }
    }
}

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
    TLanguageScope english("english.txt");
    EXPECT_EQ(refusal(),
              QStringLiteral("The page setting DPI has the value 0, which cannot be used (valid range 1 to 2400)"));
}
