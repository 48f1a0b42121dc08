// Lists taken whole from the chosen language: the built-in list without a language or a
// section, the section's run otherwise, an empty run kept or replaced as the list asks.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "engine/foundation/GLang.h"
#include "engine/foundation/LangList.h"

namespace {

struct TChosenLanguage {
    explicit TChosenLanguage(const QByteArray &xml) : saved(gLang)
    {
        const QString path = dir.filePath(QStringLiteral("lang.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        EXPECT_TRUE(lang.LoadFile(path));
        gLang = &lang;
    }
    ~TChosenLanguage() { gLang = saved; }
    QTemporaryDir dir;
    TGLang lang;
    TGLang *saved;
};

TEST(LangSectionList, TheSectionsRunReplacesTheWholeBuiltInList)
{
    const QStringList builtIn{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    const auto list = [&](TEmptyLangList whenEmpty) {
        return LangSectionList(QStringLiteral("Fm"), QStringLiteral("Item"), builtIn, whenEmpty);
    };
    EXPECT_EQ(list(TEmptyLangList::Empty), builtIn) << "no language";

    struct {
        const char *xml;
        QStringList empty, builtInWhenEmpty;
    } cases[] = {
        // Names without regard to case, values trimmed, other keys passed over.
        {"<L><fm><ITEM> One </ITEM><Other>x</Other><item></item></fm></L>", {"One", ""}, {"One", ""}},
        {"<L><Fm><Other>x</Other></Fm></L>", {}, builtIn},
        {"<L><Elsewhere><Item>x</Item></Elsewhere></L>", builtIn, builtIn},
    };
    for (const auto &c : cases) {
        const TChosenLanguage language(c.xml);
        EXPECT_EQ(list(TEmptyLangList::Empty), c.empty) << c.xml;
        EXPECT_EQ(list(TEmptyLangList::BuiltIn), c.builtInWhenEmpty) << c.xml;
    }
}

} // namespace
