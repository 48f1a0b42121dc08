/*
 * Checks SafeFileStem, which turns any text into a stem that cannot leave the output folder, and
 * TUniqueFileNames, which numbers names already handed out.
 */
#include <gtest/gtest.h>

#include "data/output/MetafileNames.h"

TEST(MetafileNames, StemsStayInsideTheFolder)
{
    // Slashes, backslashes and tabs become underscores, and an empty stem or one made only of dots
    // becomes a single underscore. Spaces and non-ASCII letters pass unchanged.
    const struct {
        const char *text;
        const char *stem;
    } cases[] = {
        {"A0001", "A0001"}, {"../../etc/passwd", ".._.._etc_passwd"},
        {"a\\b", "a_b"},    {"", "_"},
        {".", "_"},         {"..", "_"},
        {"x\ty", "x_y"},    {"中文 名", "中文 名"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SafeFileStem(QString::fromUtf8(c.text)).toStdString(), c.stem) << c.text;
}

TEST(MetafileNames, RepeatedStemsGetNumbers)
{
    TUniqueFileNames names;
    const QString ending = QStringLiteral(".emf");
    EXPECT_EQ(names.Next(QStringLiteral("a"), ending), QStringLiteral("a.emf"));
    EXPECT_EQ(names.Next(QStringLiteral("a"), ending), QStringLiteral("a (2).emf"));
    // The count ignores case, so A after two a's gets 3. The stem "a (2)" collides with a name
    // already handed out, so it is numbered in turn.
    EXPECT_EQ(names.Next(QStringLiteral("A"), ending), QStringLiteral("A (3).emf"));
    EXPECT_EQ(names.Next(QStringLiteral("a (2)"), ending), QStringLiteral("a (2) (2).emf"));
    EXPECT_EQ(names.Next(QStringLiteral("b"), ending), QStringLiteral("b.emf"));
}
