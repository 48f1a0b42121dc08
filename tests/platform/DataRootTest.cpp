/*
 * FindFileNoCase returns the existing file whose name matches regardless of case, and when no file
 * matches it returns the requested name joined to the folder.
 */
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/DataRoot.h"
#include "tests/support/TestSupport.h"

TEST(DataRoot, FindsFilesWithoutRegardToCase)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("nocase"));
    brxtest::WriteAll(dir + QStringLiteral("/Korean.txt"), "x");
    EXPECT_EQ(FindFileNoCase(dir, QStringLiteral("korean.TXT")), dir + QStringLiteral("/Korean.txt"));
    EXPECT_EQ(FindFileNoCase(dir, QStringLiteral("missing.txt")), dir + QStringLiteral("/missing.txt"));
}
