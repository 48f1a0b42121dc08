// The window-size invariant reads a window's content as Qt's layouts place it: a control the
// program fixed at a size of its own (a "..." button narrower than the style's least
// push-button width) asks for that size, while a control placed without a layout, smaller
// than it asks, and a window smaller than its laid-out content are still breaches.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/DesignInvariants.h"

using namespace brxtest;

TEST(WindowFitsItsContent, ReadsTheContentAsTheLayoutsPlaceIt)
{
    const QString caption = QStringLiteral("A caption that needs its room, and more");
    const struct {
        const char *id;
        // Builds the content; returns the size the window is given.
        std::function<QSize(QWidget &)> build;
        bool breach;
    } cases[] = {
        {"a button fixed narrower than the style's least width, laid out",
         [](QWidget &window) {
             auto *row = new QHBoxLayout(&window);
             row->addWidget(new QLabel(QStringLiteral("Border colour"), &window));
             auto *browse = new QPushButton(QStringLiteral("..."), &window);
             browse->setFixedWidth(32);
             row->addWidget(browse);
             return window.sizeHint();
         },
         false},
        {"a button placed without a layout, smaller than it asks",
         [&caption](QWidget &window) {
             auto *button = new QPushButton(caption, &window);
             button->setGeometry(0, 0, 30, 10);
             return QSize(120, 60);
         },
         true},
        {"the window smaller than its laid-out content",
         [&caption](QWidget &window) {
             auto *row = new QHBoxLayout(&window);
             row->setSizeConstraint(QLayout::SetNoConstraint);
             row->addWidget(new QLabel(caption, &window));
             return QSize(60, 40);
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        QWidget window;
        const QSize size = c.build(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(size);
        QCoreApplication::processEvents();
        const TBreaches breaches = FitsItsContent(window);
        EXPECT_EQ(!breaches.isEmpty(), c.breach) << BreachText(breaches).toStdString();
    }
}
