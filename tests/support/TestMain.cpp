// Every test program starts here: a Qt application on the offscreen platform, a fresh
// temporary data root (so no test touches the real Setting.ini or Log folder) and a fixed
// user locale, so results do not depend on the machine the suite runs on.
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/DataRoot.h"
#include "platform/UserLocale.h"

#ifdef BRX_TEST_WIDGETS
#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    SetDataRoot(root.path());
    SetUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return RUN_ALL_TESTS();
}
