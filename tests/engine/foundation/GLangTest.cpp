/*
 * Checks how interface texts are chosen and loaded. Built-in texts apply when no file exists, and
 * a table maps each language setting to its file name and id. Sections and keys are read from a
 * file without regard to case, and earlier texts are kept when a file is missing or damaged. Files
 * decode by byte-order mark or XML declaration, and every shipped file must carry all shared
 * messages. Each test points the data root at its own fresh folder, so it sees only the files it
 * writes.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "engine/foundation/GLang.h"
#include "platform/CodePage.h"
#include "platform/DataRoot.h"
#include "tests/support/TestSupport.h"

namespace {

// Points the data root at a fresh folder with the given language files for one test.
struct TLanguageFolder {
    // The old data root is saved before the new one is set, and the destructor puts it back, so
    // later tests see the data root as it was.
    explicit TLanguageFolder(const QString &name) : saved(DataRoot()), root(brxtest::FreshDir(name))
    {
        SetDataRoot(root);
    }
    ~TLanguageFolder() { SetDataRoot(saved); }
    void Add(const QString &file, const QByteArray &bytes) const
    {
        // Files go under a Language subfolder of the root, which is where SelectLanguage finds
        // them in the tests below.
        brxtest::WriteAll(root + QStringLiteral("/Language/") + file, bytes);
    }
    QString saved;
    QString root;
};

} // namespace

TEST(Language, BuiltInTextsWithoutAnyFile)
{
    TLanguageFolder folder(QStringLiteral("lang-none"));
    TGLang lang;
    // With no file, selecting a language returns no error and the built-in texts stay in place; a
    // section that is absent answers with the default it is given.
    EXPECT_EQ(lang.SelectLanguage(QStringLiteral("ENGLISH")), QString());
    EXPECT_EQ(lang.langID, 1033);
    EXPECT_EQ(UiLanguageID(), 1033);
    EXPECT_EQ(lang.sMsgPara, QStringLiteral("参数"));
    EXPECT_EQ(lang.sMsgTableExist, QStringLiteral("表已存在"));
    EXPECT_FALSE(lang.Section(QStringLiteral("Main")).Exists());
    EXPECT_EQ(lang.Section(QStringLiteral("Main")).Text(QStringLiteral("Caption"), QStringLiteral("默认")),
              QStringLiteral("默认"));
}

TEST(Language, LanguageTable)
{
    // Settings match only in upper case: english falls back to chinese.txt and 2052, just as an
    // unknown name such as KLINGON does.
    struct {
        const char *setting;
        const char *file;
        int id;
    } cases[] = {{"CHINESE", "chinese.txt", 2052},         {"ENGLISH", "english.txt", 1033},
                 {"PORTUGAL", "portugal.txt", 2070},       {"KOREAN", "Korean.txt", 1042},
                 {"TRADITIONAL", "Traditional.txt", 1028}, {"english", "chinese.txt", 2052},
                 {"KLINGON", "chinese.txt", 2052}};
    for (const auto &c : cases) {
        EXPECT_EQ(TGLang::LanguageFileName(QLatin1String(c.setting)), QLatin1String(c.file)) << c.setting;
        EXPECT_EQ(TGLang::LanguageID(QLatin1String(c.setting)), c.id) << c.setting;
    }
}

TEST(Language, SectionsAndKeysFromAFile)
{
    TLanguageFolder folder(QStringLiteral("lang-file"));
    folder.Add(QStringLiteral("english.txt"),
               "<Any><glang><SMSGPARA>Parameter</SMSGPARA><sMsgField></sMsgField></glang>"
               "<Main><Item>One</Item><Item>Two</Item></Main></Any>");
    TGLang lang;
    lang.SelectLanguage(QStringLiteral("ENGLISH"));
    EXPECT_EQ(lang.sMsgPara, QStringLiteral("Parameter"));  // keys and sections without regard to case
    EXPECT_EQ(lang.sMsgField, QString());                   // present but empty: empty
    EXPECT_EQ(lang.sMsgNotExist, QStringLiteral("不存在")); // missing: built-in
    QStringList entries{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    // ApplyList overwrites entries in order with each Item element found, two here, and leaves the
    // rest, so the third keeps its built-in text.
    lang.Section(QStringLiteral("main")).ApplyList(QStringLiteral("Item"), entries);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("三")}));
}

TEST(Language, FileWithoutGLangGivesDefaults)
{
    TLanguageFolder folder(QStringLiteral("lang-nosection"));
    folder.Add(QStringLiteral("english.txt"), "<Any><Main><Caption>x</Caption></Main></Any>");
    TGLang lang;
    lang.SelectLanguage(QStringLiteral("ENGLISH"));
    EXPECT_EQ(lang.sMsgPara, QStringLiteral("参数"));
}

TEST(Language, MissingFileKeepsTheTextsLoadedBefore)
{
    TLanguageFolder folder(QStringLiteral("lang-missing"));
    folder.Add(QStringLiteral("english.txt"), "<Any><GLang><sMsgPara>Parameter</sMsgPara></GLang></Any>");
    TGLang lang;
    lang.SelectLanguage(QStringLiteral("ENGLISH"));
    // Korean.txt is absent: the id still moves to the new language, while the texts loaded from
    // english.txt stay.
    lang.SelectLanguage(QStringLiteral("KOREAN"));
    EXPECT_EQ(lang.langID, 1042);
    EXPECT_EQ(lang.sMsgPara, QStringLiteral("Parameter"));
}

TEST(Language, DamagedFileKeepsTheTextsAndSaysWhy)
{
    TLanguageFolder folder(QStringLiteral("lang-damaged"));
    folder.Add(QStringLiteral("english.txt"), "<Any><GLang><sMsgPara>Parameter</sMsgPara></GLang></Any>");
    folder.Add(QStringLiteral("Korean.txt"), "<Any><GLang><sMsgPara>broken</GLang>");
    TGLang lang;
    lang.SelectLanguage(QStringLiteral("ENGLISH"));
    // A file that does not parse gives an error naming the file and changes no text.
    const QString error = lang.SelectLanguage(QStringLiteral("KOREAN"));
    EXPECT_TRUE(error.contains(QStringLiteral("Korean.txt"))) << error.toStdString();
    EXPECT_EQ(lang.sMsgPara, QStringLiteral("Parameter"));
}

TEST(Language, FileNamesMatchWithoutRegardToCaseAndEncodingsLoad)
{
    TLanguageFolder folder(QStringLiteral("lang-enc"));
    const QString korean = QStringLiteral("<Any><GLang><sMsgPara>매개변수</sMsgPara></GLang></Any>");
    // The Korean file is UTF-16LE behind its byte-order mark. The other two declare their encoding
    // in the XML declaration and are written in that code page. All three file names differ in
    // case from the names the table gives.
    folder.Add(QStringLiteral("KOREAN.TXT"), QByteArray("\xFF\xFE") + CodePageEncode(CP_UTF16LE_ID, korean));
    const QString traditional = QStringLiteral("<Any><GLang><sMsgPara>參數</sMsgPara></GLang></Any>");
    folder.Add(QStringLiteral("traditional.txt"),
               QByteArray("<?xml version=\"1.0\" encoding=\"BIG5\"?>\r\n") + CodePageEncode(950, traditional));
    const QString chinese = QStringLiteral("<Any><GLang><sMsgPara>参数表</sMsgPara></GLang></Any>");
    folder.Add(QStringLiteral("chinese.txt"),
               QByteArray("<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n") + CodePageEncode(936, chinese));
    TGLang lang;
    lang.SelectLanguage(QStringLiteral("KOREAN"));
    EXPECT_EQ(lang.sMsgPara, QStringLiteral("매개변수"));
    lang.SelectLanguage(QStringLiteral("TRADITIONAL"));
    EXPECT_EQ(lang.sMsgPara, QStringLiteral("參數"));
    lang.SelectLanguage(QStringLiteral("CHINESE"));
    EXPECT_EQ(lang.sMsgPara, QStringLiteral("参数表"));
}

TEST(Language, DeliveredFilesCarryEverySharedMessage)
{
    // Every language file we ship names each shared message, with a text of its own.
    TGLang builtIn;
    const QString dir = QStringLiteral(BRX_SOURCE_DIR "/resources/language/");
    for (const char *file : {"chinese.txt", "english.txt", "Traditional.txt", "Korean.txt", "portugal.txt"}) {
        TGLang lang;
        QString error;
        ASSERT_TRUE(lang.LoadFile(dir + QLatin1String(file), &error)) << file << error.toStdString();
        const TLangSection section = lang.Section(QStringLiteral("GLang"));
        ASSERT_TRUE(section.Exists()) << file;
        QStringList keys;
        for (const TXmlNode &child : lang.FindNode(QStringLiteral("GLang")).Elements())
            keys << child.Name();
        // Each shipped file must hold exactly 23 elements under GLang, each with non-empty text,
        // so a file that drops or empties a shared message fails here.
        EXPECT_EQ(keys.size(), 23) << file;
        for (const QString &key : keys)
            EXPECT_FALSE(section.Text(key, QString()).isEmpty()) << file << " " << key.toStdString();
    }
}
