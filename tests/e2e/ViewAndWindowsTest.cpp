// The real program on a laptop's screen as a user drives it, once without a window manager and
// once under openbox: the label the user asks to see is on the screen, and a window the user
// minimised comes back through its own command.
// - A 200 mm label, zoomed in from the status bar's menu, its horizontal scroll bar dragged to
//   the label's right end, then Ctrl+9: the whole label is in the design area (read from the
//   screen: a white label with the design area's colour all around it, as long for its height
//   as the label is).
// - The record table window minimised with its own caption button, then the toolbar's Data:
//   the window is back (not iconic, mapped, the active window).
// - The record table and the print server windows sent behind the main window, then a box over
//   the main window (File › Save, the picture export) or over the record table window: only the
//   box's own window comes up.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "tests/e2e/UserSession.h"
#include "tests/support/TestSupport.h"

using e2e::Settle;
using e2e::TUserSession;

namespace {

// The label: 200 x 30 mm, 5 mm in from the page's corner, no items.
constexpr double kLabelWidth = 200;
constexpr double kLabelHeight = 30;
const QByteArray kLabelFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LablePrint>\r\n\t<Global>\r\n"
                              "\t\t<PaperWidth>210</PaperWidth>\r\n\t\t<PaperHeight>40</PaperHeight>\r\n"
                              "\t\t<DPI>300</DPI>\r\n\t\t<Width>200</Width>\r\n\t\t<Height>30</Height>\r\n"
                              "\t\t<Left>5</Left>\r\n\t\t<Top>5</Top>\r\n\t\t<zoomRate>100</zoomRate>\r\n"
                              "\t</Global>\r\n\t<Items/>\r\n</LablePrint>\r\n";

// The status bar's zoom, from the main window's bottom right corner: a right click offers the
// steps 500 % ... 50 %.
const QPoint kZoomLabelFromBottomRight{70, 15};
// The toolbar's Data button, in the main window's pixels.
const QPoint kDataButton{728, 114};
// A sizeable window's minimise button in its caption, from its top right corner.
const QPoint kMinimiseFromTopRight{90, 15};

const QString kMainTitle = QStringLiteral("^Brindomex");
const QString kRecordTableTitle = QStringLiteral("^Data$");
const QString kServerTitle = QStringLiteral("^Print Server$");
// Titles: File › Save's box; the picture export and its file dialog, and its box; the record
// table window's import box.
const QString kSavedTitle = QStringLiteral("^Save File$");
const QString kPictureBorderTitle = QStringLiteral("^Picture border$");
const QString kPictureSavedTitle = QStringLiteral("^Save as picture$");
const QString kImportTitle = QStringLiteral("^Import data$");
// Commands of the menu bar as the keyboard reaches them: the menu's place, the command's place.
const QPoint kSave{0, 2};
const QPoint kSaveToPic{0, 4};
const QPoint kPrintService{3, 2};
// The record table window's Import button, in its own pixels; its menu offers text, Excel, CSV.
const QPoint kImportButton{52, 46};

// The design area's colour, the label's, the scroll bars' track and thumb.
const QRgb kDesignArea = qRgb(188, 208, 219);
const QRgb kLabel = qRgb(255, 255, 255);
const QRgb kTrack = qRgb(0xee, 0xf1, 0xf3);
const QRgb kThumb = qRgb(0xa3, 0xb1, 0xb9);

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) <= 12;
}

// The bounding box of the runs of a colour at least `run` pixels long along a row, within
// `area`: a filled area, not the odd pixel of the same colour in a caption or an icon.
QRect BoxOf(const QImage &shot, QRgb colour, const QRect &area, int run)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int start = -1;
        for (int x = area.left(); x <= area.right() + 1; ++x) {
            const bool in = x <= area.right() && Near(shot.pixel(x, y), colour);
            if (in && start < 0)
                start = x;
            if (!in && start >= 0) {
                if (x - start >= run)
                    box |= QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    return box;
}

// The horizontal scroll bar as it shows, in the lower half of the window: the longest run of
// thumb pixels along a row, and the track around it (the track's colour reaching on from the
// thumb up to the arrow buttons).
struct TScrollBarSeen {
    QRect thumb;
    int trackRight = -1;
};
std::optional<TScrollBarSeen> HorizontalScrollBar(const QImage &shot)
{
    const auto onBar = [&shot](int x, int y) {
        return x >= 0 && x < shot.width() && (Near(shot.pixel(x, y), kTrack) || Near(shot.pixel(x, y), kThumb));
    };
    std::optional<TScrollBarSeen> best;
    for (int y = shot.height() / 2; y < shot.height(); ++y) {
        int runStart = -1, longest = 0, longestStart = 0;
        for (int x = 0; x <= shot.width(); ++x) {
            const bool thumb = x < shot.width() && Near(shot.pixel(x, y), kThumb);
            if (thumb && runStart < 0)
                runStart = x;
            if (!thumb && runStart >= 0) {
                if (x - runStart > longest) {
                    longest = x - runStart;
                    longestStart = runStart;
                }
                runStart = -1;
            }
        }
        // A thumb lies in a track: the vertical bar's thumb, seen across, is a short run.
        if (longest < 16)
            continue;
        int trackRight = longestStart + longest - 1;
        while (onBar(trackRight + 1, y))
            ++trackRight;
        if (!best || best->thumb.width() < longest)
            best = TScrollBarSeen{QRect(longestStart, y, longest, 1), trackRight};
    }
    return best;
}

// What a window's X properties and the server say of it.
QString Run(const QString &program, const QStringList &args)
{
    QProcess tool;
    tool.start(program, args);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}
bool Iconic(qulonglong window)
{
    return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_STATE")})
        .contains(QLatin1String("Iconic"));
}
bool Mapped(qulonglong window)
{
    return Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
        .contains(QLatin1String("IsViewable"));
}
qulonglong ActiveWindow()
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong();
}
bool UnderWindowManager()
{
    return !qEnvironmentVariable("BRX_WINDOW_MANAGER").isEmpty();
}

// The program's windows from the bottom of the stack to its top: as the window manager keeps
// them (its client list in stacking order), or without one as the X server stacks the top-level
// windows.
QList<qulonglong> Stacking()
{
    QList<qulonglong> ids;
    if (UnderWindowManager()) {
        const QString said =
            Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        for (const QString &word : said.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids << word.trimmed().toULongLong(nullptr, 16);
        return ids;
    }
    // xwininfo lists the root's children from the top of the stack down.
    const QStringList lines = Run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
                                  .split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString word = line.trimmed().section(QLatin1Char(' '), 0, 0);
        if (word.startsWith(QLatin1String("0x")))
            ids.prepend(word.toULongLong(nullptr, 16));
    }
    return ids;
}

// Without a window manager nobody raises a window clicked: the X server is asked to.
void RaiseWithoutWindowManager(qulonglong window)
{
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(window)});
}

// Whether `upper` lies above `lower` in the stack; both must be in it.
bool Above(const QList<qulonglong> &stack, qulonglong upper, qulonglong lower)
{
    const qsizetype u = stack.indexOf(upper), l = stack.indexOf(lower);
    return u >= 0 && l >= 0 && u > l;
}

// A window's place and size on the screen.
QRect ScreenRect(qulonglong window)
{
    QRect rect;
    const QStringList lines = Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                              QStringLiteral("--shell"), QString::number(window)})
                                  .split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (line.startsWith(QLatin1String("X=")))
            rect.moveLeft(value);
        else if (line.startsWith(QLatin1String("Y=")))
            rect.moveTop(value);
        else if (line.startsWith(QLatin1String("WIDTH=")))
            rect.setWidth(value);
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            rect.setHeight(value);
    }
    return rect;
}

// A point of a window's caption or status bar, in its own pixels, that no other window covers:
// a click there only brings the window to the front.
std::optional<QPoint> UncoveredPlace(qulonglong window, const QList<qulonglong> &others)
{
    const QRect frame = ScreenRect(window);
    for (const int y : {10, frame.height() - 8}) {
        for (int x = 60; x < frame.width() - 120; x += 20) {
            const QPoint at = frame.topLeft() + QPoint(x, y);
            if (std::none_of(others.cbegin(), others.cend(),
                             [&at](qulonglong other) { return ScreenRect(other).contains(at); }))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// The program started on the long label; the main window's id.
qulonglong Started(TUserSession &user)
{
    brxtest::WriteAll(user.Folder() + QStringLiteral("/long.qzd"), kLabelFile);
    if (!user.Start())
        return 0;
    return user.WaitForWindow(kMainTitle);
}

e2e::TSessionOptions OnTheLongLabel(const QString &folder)
{
    e2e::TSessionOptions options;
    options.Arguments = {folder + QStringLiteral("/long.qzd")};
    return options;
}

} // namespace

TEST(ViewAndWindows, AFitAfterScrollingToTheRightEndShowsTheWholeLabel)
{
    const QString folder = brxtest::FreshDir(QStringLiteral("e2e-view-fit"));
    TUserSession user(folder, OnTheLongLabel(folder));
    const qulonglong main = Started(user);
    ASSERT_NE(main, 0u) << user.Output().toStdString();

    // Zoomed in to 500 % from the status bar's menu.
    const QPoint zoomLabel = user.FromBottomRight(main, kZoomLabelFromBottomRight);
    user.Click(main, zoomLabel.x(), zoomLabel.y(), 3);
    user.Key(QStringLiteral("Down"));
    user.Key(QStringLiteral("Return"));
    const QImage zoomed = user.Shot(QStringLiteral("view-zoomed-in"), main);

    // The horizontal scroll bar's thumb dragged past the track's right end.
    const std::optional<TScrollBarSeen> bar = HorizontalScrollBar(zoomed);
    ASSERT_TRUE(bar.has_value()) << "no horizontal scroll bar at 500 %";
    const QPoint grip = bar->thumb.center();
    user.Drag(main, grip, QPoint(bar->trackRight + 40, grip.y()));
    const QImage scrolled = user.Shot(QStringLiteral("view-at-the-right-end"), main);
    const std::optional<TScrollBarSeen> after = HorizontalScrollBar(scrolled);
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(after->thumb.right() + 3, after->trackRight)
        << "the thumb did not reach the right end: it ends at " << after->thumb.right() << ", the track at "
        << after->trackRight;
    EXPECT_GT(after->thumb.left(), bar->thumb.left()) << "the thumb did not move";

    // Ctrl+9: the label fitted, whole in the design area.
    user.Key(QStringLiteral("ctrl+9"));
    const QImage fitted = user.Shot(QStringLiteral("view-fitted"), main);
    const QRect area = BoxOf(fitted, kDesignArea, fitted.rect(), 100);
    ASSERT_TRUE(area.isValid()) << "no design area on the screen";
    const QRect white = BoxOf(fitted, kLabel, area, 20);
    ASSERT_TRUE(white.isValid()) << "no label in the design area";
    const auto areaColourAt = [&fitted](int x, int y) { return Near(fitted.pixel(x, y), kDesignArea); };
    const QPoint middle = white.center();
    EXPECT_TRUE(white.left() > area.left() && areaColourAt(white.left() - 2, middle.y()))
        << "the label's left edge is not in view: label " << white.x() << "," << white.y() << " " << white.width()
        << "x" << white.height() << " in the area " << area.x() << "," << area.y() << " " << area.width() << "x"
        << area.height();
    EXPECT_TRUE(white.right() < area.right() && areaColourAt(white.right() + 2, middle.y()))
        << "the label's right edge is not in view";
    EXPECT_TRUE(white.top() > area.top() && areaColourAt(middle.x(), white.top() - 2))
        << "the label's top edge is not in view";
    EXPECT_TRUE(white.bottom() < area.bottom() && areaColourAt(middle.x(), white.bottom() + 2))
        << "the label's bottom edge is not in view";
    EXPECT_NEAR(double(white.width()) / white.height(), kLabelWidth / kLabelHeight, 0.15)
        << "the white part is not the whole label: " << white.width() << "x" << white.height();
}

TEST(ViewAndWindows, TheMinimisedRecordTableComesBackThroughData)
{
    const QString folder = brxtest::FreshDir(QStringLiteral("e2e-record-table-back"));
    TUserSession user(folder, OnTheLongLabel(folder));
    const qulonglong main = Started(user);
    ASSERT_NE(main, 0u) << user.Output().toStdString();
    user.Click(main, kDataButton.x(), kDataButton.y());
    const qulonglong table = user.WaitForWindow(kRecordTableTitle);
    ASSERT_NE(table, 0u);
    Settle(500);
    const QPoint minimise = user.FromTopRight(table, kMinimiseFromTopRight);
    user.Click(table, minimise.x(), minimise.y());
    Settle(500);
    if (UnderWindowManager()) {
        ASSERT_TRUE(Iconic(table)) << "the record table window did not go";
    }
    user.Shot(QStringLiteral("record-table-minimised"));
    user.Click(main, kDataButton.x(), kDataButton.y());
    Settle(500);
    user.Shot(QStringLiteral("record-table-back"));
    EXPECT_FALSE(Iconic(table)) << "the record table window stays minimised";
    EXPECT_TRUE(Mapped(table)) << "the record table window is not on the screen";
    if (UnderWindowManager()) {
        EXPECT_EQ(ActiveWindow(), table) << "the record table window is not the active window";
    }
}

// A message box raises only the window it is over. The record table and the print server
// windows, opened and then sent behind the main window with a click on it, stay behind it while
// a box over the main window is up and after it has closed: the box of File › Save, and the one
// the picture export shows right after its file dialog closed. A box over the record table
// window (a file that is no workbook, imported there) raises that window and not the print
// server. Before, under openbox, the picture export's box went over whichever window Qt listed
// first while none was active, often the print server window, which came up over the label
// with it and stayed there.
TEST(ViewAndWindows, AMessageBoxRaisesOnlyTheWindowItIsOver)
{
    const QString folder = brxtest::FreshDir(QStringLiteral("e2e-box-raises-its-owner"));
    brxtest::WriteAll(folder + QStringLiteral("/notes.xls"), "just some notes");
    TUserSession user(folder, OnTheLongLabel(folder));
    const qulonglong main = Started(user);
    ASSERT_NE(main, 0u) << user.Output().toStdString();
    user.Click(main, kDataButton.x(), kDataButton.y());
    const qulonglong table = user.WaitForWindow(kRecordTableTitle);
    ASSERT_NE(table, 0u) << "no record table window";
    user.Focus(main);
    user.MenuCommand(kPrintService.x(), kPrintService.y());
    const qulonglong server = user.WaitForWindow(kServerTitle);
    ASSERT_NE(server, 0u) << "no print server window";
    Settle(500);

    // Both windows sent behind the main window: a click on it where neither covers it (a window
    // manager raises the window clicked; without one the X server is asked to).
    const std::optional<QPoint> place = UncoveredPlace(main, {table, server});
    ASSERT_TRUE(place.has_value()) << "the other windows cover the main window's caption and status bar";
    const auto sendBehind = [&] {
        user.Click(main, place->x(), place->y());
        if (!UnderWindowManager())
            RaiseWithoutWindowManager(main);
        user.Focus(main);
        Settle(500);
    };
    // Whether `upper` is over `lower` in the stack now.
    const auto over = [](qulonglong upper, qulonglong lower) { return Above(Stacking(), upper, lower); };
    const auto behindMain = [&](const QString &when) {
        EXPECT_TRUE(over(main, table)) << "the record table window is over the main window " << when.toStdString();
        EXPECT_TRUE(over(main, server)) << "the print server window is over the main window " << when.toStdString();
    };
    const struct {
        const char *id;
        QString title; // the box's
        std::function<void()> open;
        std::function<void(qulonglong box)> check;
    } boxes[] = {
        {"File › Save", kSavedTitle, [&] { user.MenuCommand(kSave.x(), kSave.y()); },
         [&](qulonglong) { behindMain(QStringLiteral("while File › Save's box is up")); }},
        {"the picture export", kPictureSavedTitle,
         [&] {
             user.MenuCommand(kSaveToPic.x(), kSaveToPic.y());
             const qulonglong export_ = user.WaitForWindow(kPictureBorderTitle);
             ASSERT_NE(export_, 0u) << "no picture export";
             user.Key(QStringLiteral("Return"));
             // Its file dialog has its title.
             const qulonglong files = user.WaitForWindow(kPictureBorderTitle, 15000, export_);
             ASSERT_NE(files, 0u) << "no file dialog";
             user.Type(folder + QStringLiteral("/label.jpg"));
             user.Key(QStringLiteral("Return"));
         },
         [&](qulonglong) { behindMain(QStringLiteral("while the picture export's box is up")); }},
        {"a file that is no workbook, imported in the record table window", kImportTitle,
         [&] {
             // The record table window brought up with a click where the others leave it
             // uncovered.
             const std::optional<QPoint> uncovered = UncoveredPlace(table, {main, server});
             ASSERT_TRUE(uncovered.has_value()) << "the other windows cover the record table window";
             user.Click(table, uncovered->x(), uncovered->y());
             if (!UnderWindowManager())
                 RaiseWithoutWindowManager(table);
             user.Focus(table);
             user.Click(table, kImportButton.x(), kImportButton.y());
             user.Key(QStringLiteral("Down"));
             user.Key(QStringLiteral("Down"));
             user.Key(QStringLiteral("Return"));
             const qulonglong files = user.WaitForWindow(kRecordTableTitle, 15000, table);
             ASSERT_NE(files, 0u) << "no file dialog";
             user.Type(folder + QStringLiteral("/notes.xls"));
             user.Key(QStringLiteral("Return"));
         },
         [&](qulonglong box) {
             EXPECT_TRUE(over(box, table)) << "the box is not over the record table window";
             EXPECT_TRUE(over(table, main)) << "the box did not bring its window up";
             EXPECT_TRUE(over(main, server)) << "the print server window came up with a box of the record table";
         }},
    };
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.id);
        sendBehind();
        behindMain(QStringLiteral("once sent behind it"));
        b.open();
        const qulonglong box = user.WaitForWindow(b.title);
        ASSERT_NE(box, 0u) << "no box";
        Settle(500);
        user.Shot(QStringLiteral("stacking-box-%1").arg(&b - boxes));
        b.check(box);
        user.Focus(box);
        user.Key(QStringLiteral("Return"));
        ASSERT_TRUE(user.WaitForWindowGone(b.title));
        Settle(500);
        if (&b - boxes < 2)
            behindMain(QStringLiteral("after the box closed"));
        else
            EXPECT_TRUE(over(main, server)) << "the print server window is over the main window after the box";
    }
}
