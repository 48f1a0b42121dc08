// A window that grows while it shows (a language switched, content filled in) stays within the
// work area: moved back inside as little as it takes, made smaller only where the work area
// cannot hold it. And a minimised window shown in front comes back from minimised.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "designer/base/QuibForm.h"
#include "tests/support/TestSupport.h"

TEST(QuibForm, WhereAWindowThatGrewGoes)
{
    const QRect laptop(0, 0, 1366, 738);
    // clang-format off
    const struct {
        const char *id;
        QRect frame, expected;
    } cases[] = {
        {"the record table grown to 711 px at x = 685: its right edge back at the work area's",
         QRect(685, 201, 711, 537), QRect(655, 201, 711, 537)},
        {"grown past the bottom", QRect(100, 600, 400, 300), QRect(100, 438, 400, 300)},
        {"past the left and top edges", QRect(-20, -5, 400, 300), QRect(0, 0, 400, 300)},
        {"inside: it stays where it is", QRect(10, 10, 400, 300), QRect(10, 10, 400, 300)},
        {"wider than the work area: as wide as it, at its left", QRect(200, 100, 1500, 300), QRect(0, 100, 1366, 300)},
        {"taller than the work area", QRect(200, 100, 400, 900), QRect(200, 0, 400, 738)},
    };
    // clang-format on
    for (const auto &c : cases) {
        const QRect kept = KeptWithin(c.frame, laptop);
        EXPECT_EQ(kept, c.expected) << c.id << ": (" << kept.x() << ", " << kept.y() << ") " << kept.width() << " x "
                                    << kept.height();
    }
    EXPECT_EQ(KeptWithin(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10)) << "no work area known";
}

// A window at the work area's right edge whose text grows: it grows to the text and moves left
// to stay on the screen, as the record table window does when the language changes.
TEST(QuibForm, AWindowThatGrowsStaysWithinTheWorkArea)
{
    TQuibForm form;
    auto *column = new QVBoxLayout(form.Client());
    auto *label = new QLabel(QStringLiteral("Print once"));
    column->addWidget(label);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect work = form.WorkArea();
    form.move(work.right() + 1 - form.frameGeometry().width(), work.top() + 40);
    QCoreApplication::processEvents();
    const int before = form.width();
    label->setText(QStringLiteral("Impedir impressão repetida, e ainda um texto bem mais longo"));
    ASSERT_TRUE(brxtest::WaitFor([&] { return form.width() > before; }, 2000)) << "the window did not grow";
    QCoreApplication::processEvents();
    EXPECT_TRUE(work.contains(form.frameGeometry()))
        << "at " << form.frameGeometry().x() << ", " << form.frameGeometry().y() << ", " << form.frameGeometry().width()
        << " wide, in a work area " << work.width() << " wide";
    EXPECT_GE(label->width(), label->sizeHint().width()) << "the grown text is cut";
}

TEST(QuibForm, AMinimisedWindowShownInFrontComesBack)
{
    TQuibForm form;
    form.Client()->setMinimumSize(200, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.isMinimized());
    form.ShowInFront();
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form, 2000));
}
