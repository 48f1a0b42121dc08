/*
 * Checks that SetAutoRun writes a desktop entry under $XDG_CONFIG_HOME/autostart that quotes an
 * executable path containing a space in its Exec line. It then checks that the entry is removed,
 * and that removing it a second time raises nothing. Finally it checks that a folder that cannot
 * be created raises EAppError.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "platform/AppError.h"
#include "platform/AutoStart.h"
#include "tests/support/TestSupport.h"

TEST(AutoStart, WritesAndRemovesTheDesktopEntry)
{
    // Kept so the last line can put the variable back after the test has pointed it elsewhere
    // twice.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const QString config = brxtest::FreshDir(QStringLiteral("xdg-config"));
    qputenv("XDG_CONFIG_HOME", config.toUtf8());

    SetAutoRun(QStringLiteral("Brindomex"), QStringLiteral("/opt/label tools/brindomex"), true);
    const QString path = config + QStringLiteral("/autostart/Brindomex.desktop");
    EXPECT_EQ(AutoRunEntryPath(QStringLiteral("Brindomex")), path);
    const QByteArray entry = brxtest::ReadAll(path);
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/label tools/brindomex\"\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nType=Application\n"));

    SetAutoRun(QStringLiteral("Brindomex"), QString(), false);
    EXPECT_FALSE(QFile::exists(path));
    SetAutoRun(QStringLiteral("Brindomex"), QString(), false); // removing nothing is fine

    // Folders cannot be created under /proc, so writing the entry there must fail loudly rather
    // than pass unnoticed.
    qputenv("XDG_CONFIG_HOME", "/proc/brindomex-not-writable");
    EXPECT_THROW(SetAutoRun(QStringLiteral("Brindomex"), QStringLiteral("/x"), true), EAppError);
    qputenv("XDG_CONFIG_HOME", saved);
}
