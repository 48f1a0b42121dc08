#pragma once
// Runs part of a test in one of the delivered languages: the file from resources/language
// becomes the program's language object while the scope lives. Test programs that use it
// link the engine.
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include "engine/foundation/GLang.h"
#include "platform/LocalText.h"

namespace brxtest {

inline QString DeliveredLanguageFile(const QString &fileName)
{
    return QStringLiteral(BRX_SOURCE_DIR "/resources/language/") + fileName;
}

class TLanguageScope {
public:
    explicit TLanguageScope(const QString &fileName) : FSaved(gLang)
    {
        EXPECT_TRUE(FLang.LoadFile(DeliveredLanguageFile(fileName))) << fileName.toStdString();
        FLang.UpdateMsg();
        gLang = &FLang;
    }
    ~TLanguageScope() { gLang = FSaved; }
    TLanguageScope(const TLanguageScope &) = delete;
    TLanguageScope &operator=(const TLanguageScope &) = delete;

private:
    TGLang FLang;
    TGLang *FSaved;
};

// The placeholders of a text ("%1", "%2"), sorted: a translation must fill the same ones.
inline QStringList Placeholders(const QString &text)
{
    QStringList found;
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    found.sort();
    return found;
}

// Every key of a texts table in each delivered language file, not empty, with the
// placeholders of its built-in text; the Chinese file holds the built-in texts themselves.
inline void ExpectEveryKeyInEveryLanguageFile(const TTextSection &table)
{
    const QString missing = QStringLiteral("\x01missing");
    for (const char *file : {"chinese.txt", "english.txt", "Traditional.txt", "Korean.txt", "portugal.txt"}) {
        TGLang lang;
        ASSERT_TRUE(lang.LoadFile(DeliveredLanguageFile(QLatin1String(file)))) << file;
        const TLangSection section = lang.Section(table.Section);
        ASSERT_TRUE(section.Exists()) << file << ": no section " << table.Section.toStdString();
        for (qsizetype i = 0; i < table.Keys.size(); ++i) {
            const QString text = section.Text(table.Keys[i], missing);
            const std::string where =
                std::string(file) + ": " + table.Section.toStdString() + "/" + table.Keys[i].toStdString();
            EXPECT_NE(text, missing) << where;
            EXPECT_FALSE(text.trimmed().isEmpty()) << where;
            EXPECT_EQ(Placeholders(text).join(u' ').toStdString(),
                      Placeholders(table.BuiltIn[i]).join(u' ').toStdString())
                << where << " reads " << text.toStdString();
            if (QLatin1String(file) == QLatin1String("chinese.txt")) {
                EXPECT_EQ(text.toStdString(), table.BuiltIn[i].toStdString())
                    << where << ": the Chinese file drifted from the built-in text";
            }
        }
    }
}

} // namespace brxtest
