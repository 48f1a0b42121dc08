// A window that blocks the others comes back at once when something minimises it (a window
// manager's own minimise button, which openbox draws on message boxes and file choosers);
// a window beside the main window stays where the user sent it.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "designer/base/ModalWindowsInSight.h"

namespace {

struct TMinimiseCase {
    const char *id;
    std::function<std::unique_ptr<QDialog>()> make;
    Qt::WindowModality modality;
    bool comesBack;
    const char *why;
};

} // namespace

TEST(ModalWindowsInSight, ABlockingWindowDoesNotStayMinimised)
{
    KeepModalWindowsInSight(*qApp);
    KeepModalWindowsInSight(*qApp); // a second call adds no second watch
    const TMinimiseCase cases[] = {
        {"message box", [] { return std::make_unique<QMessageBox>(QMessageBox::Information, QString(), "Stop"); },
         Qt::ApplicationModal, true, "it blocks every window: nothing else could bring the program back"},
        {"file chooser",
         [] {
             auto chooser = std::make_unique<QFileDialog>();
             chooser->setOption(QFileDialog::DontUseNativeDialog);
             return chooser;
         },
         Qt::WindowModal, true, "it blocks its owner, the main window"},
        {"window beside the main window", [] { return std::make_unique<QDialog>(); }, Qt::NonModal, false,
         "the user minimised it and brings it back through its command"},
    };
    for (const TMinimiseCase &c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<QDialog> window = c.make();
        window->setWindowModality(c.modality);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->showMinimized();
        QTest::qWait(50);
        EXPECT_EQ(!(window->windowState() & Qt::WindowMinimized), c.comesBack) << c.why;
        EXPECT_TRUE(window->isVisible());
        window->close();
    }
}
