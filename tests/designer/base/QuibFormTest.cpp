#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include "designer/base/QuibForm.h"

namespace {

struct TStyleCase {
    TBorderStyle style;
    bool sizeButtons;
};

// Records what the window would hand to the window system instead of handing it.
class TGestureForm : public TQuibForm {
public:
    using TQuibForm::TQuibForm;
    QList<Qt::Edges> Gestures;

protected:
    void StartSystemGesture(Qt::Edges edges) override { Gestures << edges; }
};

} // namespace

TEST(QuibForm, ButtonPlacesFollowTheWidth)
{
    TQuibForm form(nullptr, TBorderStyle::bsSizeable);
    form.resize(400, 300);
    form.show();
    EXPECT_EQ(form.yFrame, 4);
    EXPECT_EQ(form.rectCloseInBitmap.left(), 352);
    EXPECT_EQ(form.rectCloseInBitmap.right(), 391);
    EXPECT_EQ(form.rectMaxInBitmap.left(), 322);
    EXPECT_EQ(form.rectMaxInBitmap.right(), 351);
    EXPECT_EQ(form.rectMinInBitmap.left(), 292);
    EXPECT_EQ(form.rectCloseInBitmap.height(), form.ySize);
    const int plain = form.ySize;
    form.SetHasMenu(true);
    EXPECT_EQ(form.ySize, plain + 1);
}

TEST(QuibForm, HitCodesByBorderStyle)
{
    const TStyleCase cases[] = {{TBorderStyle::bsSizeable, true},
                                {TBorderStyle::bsSingle, true},
                                {TBorderStyle::bsDialog, false},
                                {TBorderStyle::bsToolWindow, false}};
    for (const TStyleCase &c : cases) {
        TQuibForm form(nullptr, c.style);
        form.resize(400, 300);
        form.show();
        const QPoint origin(form.xFrame, form.yFrame);
        auto centre = [&origin](const QRect &r) { return r.center() + origin; };
        EXPECT_EQ(form.HitTest(centre(form.rectCloseInBitmap)), TQuibForm::htClose);
        EXPECT_EQ(form.HitTest(centre(form.rectMaxInBitmap)),
                  c.sizeButtons ? TQuibForm::htMaxButton : TQuibForm::htCaption);
        EXPECT_EQ(form.HitTest(centre(form.rectMinInBitmap)),
                  c.sizeButtons ? TQuibForm::htMinButton : TQuibForm::htCaption);
        EXPECT_EQ(form.HitTest(origin + QPoint(100, 5)), TQuibForm::htCaption);
        EXPECT_EQ(form.HitTest(QPoint(200, 200)), TQuibForm::htClient);
    }
    TQuibForm none(nullptr, TBorderStyle::bsNone);
    none.resize(400, 300);
    none.show();
    EXPECT_TRUE(none.CaptionImage().isNull()); // no caption bar, no border
    EXPECT_EQ(none.Client()->geometry(), QRect(0, 0, 400, 300));
}

// A window run modally blocks the main window, which could not bring it back from minimised:
// it offers no minimise button, and its caption bar answers there as caption.
TEST(QuibForm, AWindowThatBlocksTheOthersCannotBeMinimised)
{
    TQuibForm owner(nullptr, TBorderStyle::bsSizeable);
    owner.resize(500, 400);
    owner.show();
    TQuibForm form(&owner, TBorderStyle::bsSizeable);
    form.resize(400, 300);
    form.show();
    const QPoint origin(form.xFrame, form.yFrame);
    EXPECT_EQ(form.HitTest(form.rectMinInBitmap.center() + origin), TQuibForm::htMinButton);
    form.hide();
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    EXPECT_EQ(form.HitTest(form.rectMinInBitmap.center() + origin), TQuibForm::htCaption);
    EXPECT_EQ(form.HitTest(form.rectMaxInBitmap.center() + origin), TQuibForm::htMaxButton);
    QTest::mouseMove(&form, form.rectMinInBitmap.center() + origin);
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.rectMinInBitmap.center() + origin);
    EXPECT_FALSE(form.isMinimized());
    // No minimise glyph is drawn where the button would be: its middle has the theme colour.
    const QImage caption = form.CaptionImage();
    const QRect min = form.rectMinInBitmap;
    for (int x = min.left() + 2; x < min.right() - 1; ++x)
        EXPECT_EQ(caption.pixelColor(x, min.center().y() + 1), ThemeColor()) << x;
}

TEST(QuibForm, CaptionIsPaintedInTheThemeColour)
{
    TQuibForm form(nullptr, TBorderStyle::bsSizeable);
    form.setWindowTitle(QStringLiteral("条码"));
    form.resize(400, 300);
    form.show();
    const QImage caption = form.CaptionImage();
    ASSERT_FALSE(caption.isNull());
    EXPECT_EQ(caption.size(), QSize(392, form.ySize));
    EXPECT_EQ(caption.pixelColor(200, 1), ThemeColor());
    // The close glyph is white in the middle of its button.
    const QRect close = form.rectCloseInBitmap;
    bool white = false;
    for (int x = close.left(); x <= close.right() && !white; ++x) {
        for (int y = close.top(); y <= close.bottom() && !white; ++y)
            white = caption.pixelColor(x, y) == QColor(Qt::white);
    }
    EXPECT_TRUE(white);
    const QImage window = form.grab().toImage();
    EXPECT_EQ(window.pixelColor(1, 150), ThemeColor()); // the border band
}

TEST(QuibForm, DoubleClickOnTheCaptionMaximisesAndRestores)
{
    TQuibForm form(nullptr, TBorderStyle::bsSizeable);
    form.resize(400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect normal = form.geometry();
    const QPoint caption(form.xFrame + 150, form.yFrame + 5);
    QTest::mouseDClick(&form, Qt::LeftButton, Qt::NoModifier, caption);
    EXPECT_TRUE(form.IsMax);
    EXPECT_EQ(form.geometry(), form.screen()->availableGeometry());
    QTest::mouseDClick(&form, Qt::LeftButton, Qt::NoModifier, caption);
    EXPECT_FALSE(form.IsMax);
    EXPECT_EQ(form.geometry(), normal);

    TQuibForm dialog(nullptr, TBorderStyle::bsDialog);
    dialog.resize(300, 200);
    dialog.show();
    QTest::mouseDClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(dialog.xFrame + 100, dialog.yFrame + 5));
    EXPECT_FALSE(dialog.IsMax);
}

TEST(QuibForm, TheCloseButtonClosesTheWindow)
{
    TQuibForm form(nullptr, TBorderStyle::bsDialog);
    form.resize(300, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QSignalSpy finished(&form, &QDialog::finished);
    const QPoint close = form.rectCloseInBitmap.center() + QPoint(form.xFrame, form.yFrame);
    QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, close);
    EXPECT_FALSE(form.isVisible());
}

// A window is whole from the moment it shows: a combo box that measured itself before its
// entries came (a dialog that lays itself out while building, then fills its lists) takes its
// entries' width only as it first shows, and the growth travels up the nested layouts one
// posted request a level. Right after show(), before any event is processed, the window is
// at least as large as its content asks; and content that grows while it shows is given room.
TEST(QuibForm, TheWindowHasItsContentSizeFromItsFirstShowing)
{
    for (const int depth : {1, 3}) {
        SCOPED_TRACE(depth);
        TQuibForm form;
        QWidget *owner = form.Client();
        auto *column = new QVBoxLayout(owner);
        for (int level = 0; level < depth; ++level) {
            auto *group = new QGroupBox(QStringLiteral("Printer"));
            column->addWidget(group);
            column = new QVBoxLayout(group);
            owner = group;
        }
        auto *combo = new QComboBox(owner);
        column->addWidget(combo);
        combo->addItem(QStringLiteral("x"));
        (void)form.sizeHint(); // measured with the short entry
        combo->addItem(QStringLiteral("A label printer with a rather long name"));
        form.show();
        EXPECT_GE(form.width(), form.sizeHint().width());
        EXPECT_GE(form.height(), form.sizeHint().height());
        EXPECT_GE(combo->width(), combo->sizeHint().width()) << "the long entry is cut";

        auto *note = new QLabel(QStringLiteral("a note that arrives later and is wider than anything before"));
        column->addWidget(note);
        QTest::qWait(20);
        EXPECT_GE(form.width(), form.sizeHint().width()) << "content grown while shown";
    }
}

// A window that must leave something in sight (the label while rows are picked) opens in the
// largest room beside it, at the work area's edge, never smaller than its minimum; where no
// room holds it, where it covers the least.
TEST(QuibForm, AWindowOpensClearOfWhatTheUserWatches)
{
    const QRect laptop(0, 0, 1366, 738); // 1366 x 768 less a 30 px panel
    const QSize wanted(956, 537), small(500, 300), table(681, 369);
    // clang-format off
    const struct {
        const char *id;
        QRect keep;
        QSize wanted, minimum;
        QRect expected;
    } cases[] = {
        {"label at the surface's top left: the room on its right, at the bottom right",
         QRect(30, 180, 590, 283), wanted, small, QRect(620, 201, 746, 537)},
        {"label at the bottom right: the room on its left",
         QRect(700, 300, 600, 400), wanted, small, QRect(0, 201, 700, 537)},
        {"a wide, low label: the room below it, as wide as wanted",
         QRect(30, 120, 1300, 200), wanted, small, QRect(410, 320, 956, 418)},
        {"a room a little too narrow: at its minimum width, over the label's edge",
         QRect(129, 193, 591, 284), wanted, table, QRect(685, 201, 681, 537)},
        {"a label as large as the surface: the least of it covered",
         QRect(30, 120, 1000, 600), wanted, small, QRect(866, 201, 500, 537)},
        {"nothing to keep in sight: the bottom right corner",
         QRect(), wanted, small, QRect(410, 201, 956, 537)},
        {"a window larger than the work area is held to it",
         QRect(), QSize(2000, 900), small, laptop},
        {"what is kept clear lies partly off the work area",
         QRect(-200, 100, 700, 300), wanted, small, QRect(500, 201, 866, 537)},
    };
    // clang-format on
    for (const auto &c : cases) {
        const QRect placed = PlaceClearOf(c.keep, c.wanted, c.minimum, laptop);
        EXPECT_EQ(placed, c.expected) << c.id << ": (" << placed.x() << ", " << placed.y() << ") " << placed.width()
                                      << " x " << placed.height();
        EXPECT_TRUE(laptop.contains(placed)) << c.id;
    }
}

// A window manager that is handed a move or a resize follows the pointer until it sees the
// button come up. A click whose release comes before the manager takes the pointer (a touchpad
// tap sends both at once) left the window stuck to the pointer, and the next click went to
// the manager, not to the program: a double click on the caption never maximised. Only a
// press that goes on into a drag is handed over.
TEST(QuibForm, OnlyADragOnTheCaptionOrTheBorderIsHandedToTheWindowSystem)
{
    const int far = QGuiApplication::styleHints()->startDragDistance() + 5;
    struct TCase {
        const char *id;
        QPoint press; // from the caption's left end (y: down from the window's top)
        QPoint drag;  // how far the pointer goes with the button held; (0,0): a click
        QList<Qt::Edges> expected;
        const char *why;
    };
    const QList<TCase> cases = {
        {"click-caption", {150, 10}, {0, 0}, {}, "a click is no move"},
        {"jitter-caption", {150, 10}, {1, 1}, {}, "a hand's tremble during a click is no move"},
        {"drag-caption", {150, 10}, {far, 0}, {Qt::Edges()}, "a drag moves the window"},
        {"click-border", {150, 1}, {0, 0}, {}, "a click on the border is no resize"},
        {"drag-border", {150, 1}, {0, -far}, {Qt::TopEdge}, "a drag on the top border resizes"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.id);
        TGestureForm form(nullptr, TBorderStyle::bsSizeable);
        form.resize(400, 300);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QPoint at(form.xFrame + c.press.x(), c.press.y() < form.yFrame ? c.press.y() : form.yFrame + c.press.y());
        QTest::mouseMove(&form, at);
        QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, at);
        if (!c.drag.isNull()) {
            // Moved with the button held, in two steps, as a hand does.
            for (const QPoint step : {c.drag / 2, c.drag}) {
                QMouseEvent move(QEvent::MouseMove, at + step, form.mapToGlobal(at + step), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&form, &move);
            }
        }
        QTest::mouseRelease(&form, Qt::LeftButton, Qt::NoModifier, at + c.drag);
        EXPECT_EQ(form.Gestures, c.expected) << c.why;
    }
}

// A window shown without blocking the others (the record table, the print server) is a window
// of its own, whether made with an owner or without one: to a window manager a dialog belongs
// to its owner, or without one to the program's whole window group, and openbox raises it with
// them whenever one of them comes up, as one does when a message box opens over it. The print
// server window the user had sent behind the main window came up over the label with every box
// the main window showed. A window that blocks the others stays a dialog of its owner, above it;
// and a window keeps the place it was given before it first shows.
TEST(QuibForm, AWindowThatDoesNotBlockIsAWindowOfItsOwn)
{
    TQuibForm owner(nullptr, TBorderStyle::bsSizeable);
    owner.resize(500, 400);
    owner.show();
    const struct {
        const char *id;
        bool withOwner;
        Qt::WindowModality modality; // as the window shows
        Qt::WindowType expected;
    } cases[] = {
        {"beside its owner, blocking nothing", true, Qt::NonModal, Qt::Window},
        {"without an owner, blocking nothing (the print server)", false, Qt::NonModal, Qt::Window},
        {"blocking the program (a dialog run modally)", true, Qt::ApplicationModal, Qt::Dialog},
        {"blocking its owner", true, Qt::WindowModal, Qt::Dialog},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TQuibForm form(c.withOwner ? &owner : nullptr, TBorderStyle::bsSizeable);
        // Shown once the other way first: what it is follows how it is shown now.
        form.setWindowModality(c.modality == Qt::NonModal ? Qt::ApplicationModal : Qt::NonModal);
        form.show();
        form.hide();
        form.setWindowModality(c.modality);
        form.setGeometry(QRect(QPoint(120, 140), form.OpeningSize()));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(form.windowType(), c.expected);
        ASSERT_NE(form.windowHandle(), nullptr);
        EXPECT_EQ(form.windowHandle()->type(), c.expected) << "as the window system is told";
        EXPECT_EQ(form.parentWidget(), c.withOwner ? &owner : nullptr) << "the owner stays";
        EXPECT_EQ(form.geometry().topLeft(), QPoint(120, 140)) << "the place it was given";
        // Shown again, it is still what it was.
        form.hide();
        form.show();
        EXPECT_EQ(form.windowType(), c.expected);
    }
}
