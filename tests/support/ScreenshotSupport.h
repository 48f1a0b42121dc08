// Screenshots of real windows under Xvfb, kept beside the tests and compared within a
// tolerance: fonts may place an anti-aliased edge a pixel apart. BRX_UPDATE_GOLDEN=1 writes
// the kept ones anew (look at them before committing). The test program defines
// BRX_FIXTURES_DIR and BRX_BINARY_DIR.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "tests/support/ImageCompareSupport.h"

namespace brxtest {

// Shows the window and grabs it once it is exposed and painted.
inline QImage Screenshot(QWidget &window)
{
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300);
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Saves the shot into the build folder and compares it with tests/fixtures/designer/<name>.
inline void ExpectLikeKeptScreenshot(const QImage &shot, const QString &name)
{
    shot.save(QStringLiteral(BRX_BINARY_DIR "/") + name);
    const QString golden = QStringLiteral(BRX_FIXTURES_DIR "/designer/") + name;
    if (qEnvironmentVariableIntValue("BRX_UPDATE_GOLDEN")) {
        ASSERT_TRUE(shot.save(golden));
        return;
    }
    const QImage kept(golden);
    ASSERT_FALSE(kept.isNull()) << golden.toStdString();
    ASSERT_EQ(shot.size(), kept.size()) << name.toStdString();
    // Edges a pixel apart are not counted at all; what is left must be a few stray pixels.
    EXPECT_LE(MismatchesBeyondOnePixel(shot, kept.convertToFormat(QImage::Format_RGB32)), 100) << name.toStdString();
}

} // namespace brxtest
