// Windows opened as a user opens them, offscreen: the paper setup from a double click on the
// empty label opens at its content's size with its OK button in view; the property panel in a
// low main window scrolls, and the wheel over it scrolls it by one line a notch; the dock
// widens to the frames' needs when the user picks a language with longer captions.
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "designer/dialogs/FmPaperProperty.h"
#include "designer/frames/TextFrame.h"
#include "tests/designer/main/PanelHarness.h"
#include "tests/support/FitSupport.h"

using namespace brxtest;

namespace {

QPoint LabelPoint(const TMainWithItems &m, double xMm, double yMm)
{
    const double p = m.doc.FDPI / 25.4 * m.surface.Zoom();
    return {static_cast<int>((xMm + m.doc.FLeft.ToDouble()) * p), static_cast<int>((yMm + m.doc.FTop.ToDouble()) * p)};
}

// One notch of the wheel over `widget`'s centre, down or up.
void WheelOver(QWidget &widget, bool down)
{
    const QPoint at = widget.rect().center();
    QTest::mouseMove(&widget, at);
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

// Whether `widget` lies wholly inside what `viewer` shows of it.
bool InView(const QWidget &widget, const QWidget &viewer)
{
    const QRect rect(widget.mapTo(&viewer, QPoint()), widget.size());
    return viewer.rect().contains(rect);
}

// Whether `widget`'s whole height lies inside what `viewer` shows.
bool InViewVertically(const QWidget &widget, const QWidget &viewer)
{
    const int top = widget.mapTo(&viewer, QPoint()).y();
    return top >= 0 && top + widget.height() <= viewer.height();
}

} // namespace

TEST(WindowOpening, PaperSetupFromADoubleClickOnTheEmptyLabelOpensAtItsContentSize)
{
    // English only: the offscreen screen is 800 px wide; the fit table tries every language
    // on a laptop's screen.
    for (const char *language : {"ENGLISH"}) {
        TMainWithItems m("fit-paper-double-click", QLatin1String(language));
        QStringList problems;
        bool okInView = false;
        const QWidget *parent = nullptr;
        TScriptedRunner runner;
        runner.onExec = [&](QDialog &dialog) {
            dialog.show(); // as exec() shows it
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            problems = WindowSizeProblems(dialog) + CaptionsThatDoNotFit(dialog);
            if (auto *paper = qobject_cast<TFmPaperProperty *>(&dialog))
                okInView = paper->btnOK->isVisible() && InView(*paper->btnOK, dialog);
            parent = dialog.parentWidget();
            dialog.hide();
            return int(QDialog::Rejected);
        };
        const TScopedDialogRunner scope(runner);
        const QPoint at = LabelPoint(m, 2, 2);
        QTest::mouseMove(&m.surface, at);
        QTest::mouseClick(&m.surface, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&m.surface, Qt::LeftButton, {}, at);

        EXPECT_EQ(runner.shown, QStringList{QStringLiteral("TFmPaperProperty")}) << language;
        EXPECT_TRUE(problems.isEmpty()) << language << ": " << problems.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(okInView) << language;
        EXPECT_EQ(parent, &m.window) << language;
    }
}

TEST(WindowOpening, PropertyPanelScrollsAFrameTallerThanTheDockOneLineANotch)
{
    TMainWithItems m("fit-panel-scroll", QStringLiteral("ENGLISH"));
    m.window.resize(1100, 520);
    QCoreApplication::processEvents();
    QTest::qWait(50);
    EXPECT_TRUE(WaitFor([&m] { return !m.surface.IsSizing; }, 3000));
    m.Add(QStringLiteral("TLabelText"), 10, 10, 30, 8);
    // Selects the text; this test is about the panel's height, not about how the item became
    // current (the panel following a click is the panel tests' subject).
    m.ClickAt(20, 14);
    auto *frame = qobject_cast<TFrmTextProp *>(m.Panel().Current());
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();

    auto *area = m.Panel().findChild<QScrollArea *>();
    ASSERT_NE(area, nullptr) << "the panel does not scroll";
    QScrollBar &bar = *area->verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "the text frame is not taller than the dock at this height";
    EXPECT_FALSE(InViewVertically(*frame->cbAutoSmall, *area->viewport()));

    // Over a list the wheel scrolls the panel a line and leaves the list's choice alone.
    QComboBox *list = frame->findChild<QComboBox *>();
    ASSERT_NE(list, nullptr);
    const int choice = list->currentIndex();
    WheelOver(*list, true);
    EXPECT_EQ(bar.value(), bar.singleStep());
    EXPECT_EQ(list->currentIndex(), choice);
    WheelOver(*area->viewport(), false);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_LE(bar.singleStep(), 2 * area->fontMetrics().lineSpacing());

    // Notch by notch down to the lowest field.
    for (int notch = 0; notch < 200 && bar.value() < bar.maximum(); ++notch)
        WheelOver(*area->viewport(), true);
    EXPECT_TRUE(InViewVertically(*frame->cbAutoSmall, *area->viewport()));
}

// The dock is as wide as the widest frame needs in the language in force: picking Portuguese
// in a window opened in Chinese widens it, whichever frame comes to the front. (It was given a
// fixed least width: the text frame lost its right side behind a sideways scroll bar.)
TEST(WindowOpening, TheDockWidensToTheFramesOfALanguagePickedInTheMenu)
{
    TMainWithItems m("fit-dock-language", QStringLiteral("CHINESE"));
    m.Add(QStringLiteral("TLabelText"), 5, 5, 20, 6);
    m.Add(QStringLiteral("TLabelGrid"), 5, 13, 20, 8);
    m.window.ActionPortugal->trigger();
    struct {
        const char *id;
        double x, y; // where the user clicks, in millimetres
    } cases[] = {{"text frame", 15, 8}, {"grid frame", 15, 17}, {"paper frame", 40, 20}};
    for (const auto &c : cases) {
        const QPoint at = LabelPoint(m, c.x, c.y);
        QTest::mouseMove(&m.surface, at);
        QTest::mouseClick(&m.surface, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QTest::qWait(50);
        QStringList problems = ContentWiderThanItsPanel(m.window) + CaptionsThatDoNotFit(m.Dock());
        EXPECT_TRUE(problems.isEmpty()) << c.id << ": " << problems.join(QStringLiteral("; ")).toStdString();
        EXPECT_GE(m.Dock().width(), m.Panel().Current()->minimumSizeHint().width()) << c.id;
    }
    m.doc.IsModified = false;
}
