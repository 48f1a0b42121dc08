// Screenshots of windows on a real X server (Xvfb), kept as fixtures and compared within a
// tolerance: fonts may place an anti-aliased edge a pixel apart. BRX_UPDATE_GOLDEN=1 writes
// the kept ones anew (look at them before committing). Needs Qt Widgets and Qt Test.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "tests/support/FitSupport.h"
#include "tests/support/ImageCompareSupport.h"

namespace brxtest {

// The window as the X server shows it, once it is exposed and has settled.
inline QImage Screenshot(QWidget &window)
{
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300);
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Saves `shot` into the build folder and compares it with the kept picture at `golden`
// (edges a pixel apart are not counted; up to `allowed` other pixels may differ), or keeps it
// there when updating.
inline void ExpectLikeKept(const QImage &shot, const QString &golden, const QString &buildCopy, int allowed = 100)
{
    shot.save(buildCopy);
    if (qEnvironmentVariableIntValue("BRX_UPDATE_GOLDEN")) {
        ASSERT_TRUE(shot.save(golden));
        return;
    }
    const QImage kept(golden);
    ASSERT_FALSE(kept.isNull()) << golden.toStdString();
    ASSERT_EQ(shot.size(), kept.size()) << golden.toStdString();
    EXPECT_LE(MismatchesBeyondOnePixel(shot, kept.convertToFormat(QImage::Format_RGB32)), allowed)
        << golden.toStdString();
}

// A screenshot against the kept one of that name in tests/fixtures/designer/.
inline void ExpectLikeKeptScreenshot(const QImage &shot, const QString &name)
{
    ExpectLikeKept(shot, QStringLiteral(BRX_FIXTURES_DIR "/designer/") + name,
                   QStringLiteral(BRX_BINARY_DIR "/") + name);
}

inline void ExpectLikeKeptScreenshot(QWidget &window, const QString &name)
{
    ExpectLikeKeptScreenshot(Screenshot(window), name);
}

} // namespace brxtest
