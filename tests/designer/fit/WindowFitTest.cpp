// Every window in every language on the screen the run is given (a laptop's 1366 × 768, a
// desktop's 1600 × 1000), with or without a window manager: each opened as the program opens
// it, at the size it opens at, is at least its content's size hint, no larger than the work
// area and as wide as its title, and nothing written in it is cut; each property frame,
// brought to the front of the dock by a click on its kind of item, fits the dock's width and
// its entries hold their widest values; the main window shows every toolbar command without
// the overflow button. The run writes the fit table (window × language) and a screenshot of
// every window in English and Portuguese into the build folder's fit/<screen>/.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTextStream>
#include <gtest/gtest.h>

#include "designer/base/DialogRunner.h"
#include "designer/data/server/FmPathItemList.h"
#include "designer/surface/LabelDesign.h"
#include "engine/items/LabelItemFactory.h"
#include "tests/designer/fit/WindowOpeners.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"
#include "tests/support/FitSupport.h"
#include "tests/support/TestSupport.h"

using namespace brxtest;

namespace {

struct TLanguageCase {
    const char *setting; // as the settings name it
    const char *tag;     // in the table and the screenshot names
    bool screenshots;
};

const TLanguageCase kLanguages[] = {
    {"CHINESE", "zh", false}, {"TRADITIONAL", "zh-tw", false}, {"ENGLISH", "en", true},
    {"PORTUGAL", "pt", true}, {"KOREAN", "ko", false},
};

// Whether a window manager frames the windows: a plain window then gets a frame around it.
bool WindowManagerRuns()
{
    static const bool runs = [] {
        QWidget probe;
        probe.resize(100, 50);
        probe.show();
        const bool exposed = QTest::qWaitForWindowExposed(&probe);
        QTest::qWait(100);
        return exposed && probe.frameGeometry() != probe.geometry();
    }();
    return runs;
}

// The screen and the desktop: "1366x768", "1366x768-wm" with a window manager.
QString ScreenTag()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2%3")
        .arg(screen.width())
        .arg(screen.height())
        .arg(WindowManagerRuns() ? QStringLiteral("-wm") : QString());
}

QString ShotFolder()
{
    const QString folder = QStringLiteral(BRX_BINARY_DIR "/fit/") + ScreenTag();
    QDir().mkpath(folder);
    return folder;
}

void Settle()
{
    QCoreApplication::processEvents();
    QTest::qWait(30);
    QCoreApplication::processEvents();
}

// One language: the main window and every window it opens, each measured once it shows.
class TFitBench {
public:
    explicit TFitBench(const TLanguageCase &language)
        : FLanguage(language),
          FBench(QStringLiteral("fit-") + QLatin1String(language.tag), QLatin1String(language.setting))
    {
    }

    // What does not fit in the row's window; "not opened" when its way did not reach it.
    QStringList Measure(const TWindowOpener &opener)
    {
        return FBench.Visit(opener, [this, &opener](QWidget &window) {
            QStringList problems = MeasureShown(window, opener.id);
            if (&window == &FBench.Window())
                problems << ToolbarCommandsHidden(*FBench.Window().findChild<QMainWindow *>());
            return problems;
        });
    }

    // The tray's menu as the tray shows it, in the bench's language.
    void ShootTrayMenu()
    {
        QMenu &menu = *FBench.Window().TrayMenu;
        menu.popup(FBench.Window().geometry().center());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
        Settle();
        for (QAction *action : menu.actions())
            EXPECT_FALSE(action->text().isEmpty());
        menu.grab().save(ShotFolder() + QStringLiteral("/tray-menu-%1.png").arg(QLatin1String(FLanguage.tag)));
        menu.hide();
    }

private:
    QStringList MeasureShown(QWidget &window, const QString &id)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A window manager puts its frame around a window a moment after the window shows.
        if (WindowManagerRuns())
            WaitFor([&window] { return window.frameGeometry().width() >= window.width(); }, 2000);
        Settle();
        const QStringList problems = EverythingThatDoesNotFit(window, Settle);
        // Every window in the languages that take pictures; the main window in all of them.
        if (FLanguage.screenshots || id == QLatin1String("main window")) {
            QString name = id;
            name.replace(QLatin1Char(' '), QLatin1Char('-'));
            // A window the window manager frames is taken with its frame, so its title shows.
            const QImage shot = window.windowFlags().testFlag(Qt::FramelessWindowHint) || !WindowManagerRuns()
                                    ? window.grab().toImage()
                                    : window.screen()
                                          ->grabWindow(0, window.frameGeometry().x(), window.frameGeometry().y(),
                                                       window.frameGeometry().width(), window.frameGeometry().height())
                                          .toImage();
            shot.save(ShotFolder() + QStringLiteral("/%1-%2.png").arg(name, QLatin1String(FLanguage.tag)));
        }
        return problems;
    }

    const TLanguageCase &FLanguage;
    TWindowBench FBench;
};

} // namespace

TEST(WindowFit, EveryWindowFitsInEveryLanguage)
{
    const auto &openers = WindowOpeners();
    // cells[window][language]
    std::vector<std::vector<QStringList>> cells(openers.size());
    for (const TLanguageCase &language : kLanguages) {
        TFitBench bench(language);
        for (std::size_t i = 0; i < openers.size(); ++i)
            cells[i].push_back(bench.Measure(openers[i]));
        if (language.screenshots)
            bench.ShootTrayMenu();
    }

    QString table;
    QTextStream out(&table);
    int whole = 0, cut = 0;
    out << QStringLiteral("%1").arg(QStringLiteral("window (%1)").arg(ScreenTag()), -26);
    for (const TLanguageCase &language : kLanguages)
        out << QStringLiteral("%1").arg(QLatin1String(language.tag), -7);
    out << '\n';
    QString details;
    for (std::size_t i = 0; i < openers.size(); ++i) {
        out << QStringLiteral("%1").arg(openers[i].id, -26);
        for (std::size_t l = 0; l < cells[i].size(); ++l) {
            out << QStringLiteral("%1").arg(cells[i][l].isEmpty() ? QStringLiteral("ok") : QStringLiteral("FAIL"), -7);
            ++(cells[i][l].isEmpty() ? whole : cut);
            for (const QString &problem : cells[i][l])
                details +=
                    QStringLiteral("%1 [%2]: %3\n").arg(openers[i].id, QLatin1String(kLanguages[l].tag), problem);
        }
        out << '\n';
    }
    out << QStringLiteral("%1 whole, %2 cut\n").arg(whole).arg(cut);
    out.flush();
    QFile file(ShotFolder() + QStringLiteral("/fit-table.txt"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Text))
        file.write((table + QLatin1Char('\n') + details).toUtf8());
    EXPECT_TRUE(details.isEmpty()) << table.toStdString() << '\n' << details.toStdString();
}
