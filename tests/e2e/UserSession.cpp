/*
 * Runs the real program under test on the current X display and acts as its user. The constructor
 * lays out a private home and data folder and writes the settings file. Start then launches the
 * binary with its environment pointed at those folders and waits for the main window. Each input
 * is a separate xdotool run followed by Settle, so this process keeps handling events while the
 * program reacts. Window lookups poll xdotool search, limited to the child's pid. Shot grabs
 * pixels through this process's own screen, so it needs a QGuiApplication.
 */
#include "tests/e2e/UserSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>

#include "tests/support/CupsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace e2e {

namespace {

// Waits up to 30 s and returns the trimmed standard output; the exit status is never checked.
QString XdoTool(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), args);
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// CRLF-separated XML with tab indents. %1 is 1 or 0 for auto run, %2 the port, and the
// two-argument arg fills %3 with the language and %4 with the test CUPS queue's name, so printing
// goes to the queue PrintedPdf reads.
QByteArray Settings(const TSessionOptions &options)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Tolmire>\r\n"
                          "\t<AutoRun>%1</AutoRun>\r\n\t<SvrPort>%2</SvrPort>\r\n\t<Language>%3</Language>\r\n"
                          "\t<FirstRun>0</FirstRun>\r\n\t<HideRepeatCnt>0</HideRepeatCnt>\r\n"
                          "\t<IsDefPrinter>0</IsDefPrinter>\r\n\t<PrinterName>%4</PrinterName>\r\n"
                          "\t<PathItems/>\r\n</Tolmire>\r\n")
        .arg(options.ServerAutoRun ? 1 : 0)
        .arg(options.ServerPort)
        .arg(options.Language, brxtest::CupsQueueName())
        .toUtf8();
}

} // namespace

void Settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Measured by elapsed time, not loop count: events are handled in slices of up to 50 ms with
    // 20 ms sleeps between them.
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

TUserSession::TUserSession(const QString &folder, const TSessionOptions &options) : FFolder(folder), FOptions(options)
{
    QDir().mkpath(FFolder + QStringLiteral("/home/.config"));
    QDir().mkpath(FFolder + QStringLiteral("/data"));
    // Written before Start, so the program reads these settings on its first launch.
    brxtest::WriteAll(DataPath(QStringLiteral("Setting.ini")), Settings(options));
}

TUserSession::~TUserSession()
{
    // The program is killed, with up to 5 s for it to go, rather than left running past the test.
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

QString TUserSession::DataPath(const QString &relative) const
{
    return FFolder + QStringLiteral("/data/") + relative;
}

bool TUserSession::Start()
{
    // Begins from this process's environment, so the display variables carry over.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), FFolder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), FFolder + QStringLiteral("/home/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), FFolder + QStringLiteral("/home/.local/share"));
    env.insert(QStringLiteral("BRINDOMEX_DATA_ROOT"), FFolder + QStringLiteral("/data"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    // The program's own dialogs, not a desktop's: the same under every session.
    env.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    // Split at the first '=': "A=b=c" sets A to "b=c". These come after the defaults above, so
    // they can override them.
    for (const QString &variable : FOptions.Environment)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    FProcess.setProcessEnvironment(env);
    // Merged channels make Output return standard output and standard error together.
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.start(QStringLiteral(BRX_PROGRAM), FOptions.Arguments);
    if (!FProcess.waitForStarted(10000))
        return false;
    // Returns 0 early when the process exits before a matching window shows up, so a crash fails
    // Start without waiting the full 30 s.
    const qulonglong window = WaitForWindow(QStringLiteral("^Brindomex"), 30000);
    if (window == 0)
        return false;
    Focus(window);
    Settle(800);
    return true;
}

bool TUserSession::Running() const
{
    return FProcess.state() != QProcess::NotRunning;
}

bool TUserSession::WaitForExit(int ms)
{
    // True at once when the process has already ended.
    return FProcess.state() == QProcess::NotRunning || FProcess.waitForFinished(ms);
}

QString TUserSession::Output() const
{
    // readAll isn't const, hence the cast. It consumes the buffer, so each call returns only what
    // arrived since the previous one.
    return QString::fromUtf8(const_cast<QProcess &>(FProcess).readAll());
}

void TUserSession::Keys(const QStringList &keys)
{
    for (const QString &key : keys) {
        // One xdotool run per key, with a settle after each, so the program handles a key before
        // the next one arrives.
        XdoTool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), key});
        Settle(150);
    }
}

void TUserSession::Type(const QString &text)
{
    XdoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    Settle(200);
}

void TUserSession::Click(qulonglong window, int x, int y, int button)
{
    // --sync waits for the pointer to reach the point before clicking; x and y are relative to the
    // window.
    XdoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), QString::number(window),
             QString::number(x), QString::number(y), QStringLiteral("click"), QString::number(button)});
    Settle(300);
}

void TUserSession::MenuCommand(int menu, int item)
{
    // Alt alone puts the menu bar into keyboard mode with its first menu highlighted.
    Key(QStringLiteral("alt"));
    // menu 2, item 3 sends alt, Right twice (third menu), Down to open it on its first command,
    // Down three times (fourth command), then Return.
    for (int i = 0; i < menu; ++i)
        Key(QStringLiteral("Right"));
    Key(QStringLiteral("Down"));
    // The open menu highlights its first command.
    for (int i = 0; i < item; ++i)
        Key(QStringLiteral("Down"));
    Key(QStringLiteral("Return"));
}

void TUserSession::DoubleClick(qulonglong window, int x, int y)
{
    // Two clicks of the left button, 80 ms apart.
    XdoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), QString::number(window),
             QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("--repeat"),
             QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    Settle(300);
}

void TUserSession::Drag(qulonglong window, QPoint from, QPoint to)
{
    const auto moveTo = [&](QPoint at) {
        XdoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
                 QString::number(window), QString::number(at.x()), QString::number(at.y())});
    };
    moveTo(from);
    // Press and release happen wherever the pointer is, which is the last point moveTo reached.
    XdoTool({QStringLiteral("mousedown"), QStringLiteral("1")});
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i)
        moveTo(from + (to - from) * i / kSteps);
    XdoTool({QStringLiteral("mouseup"), QStringLiteral("1")});
    Settle(300);
}

QStringList TUserSession::VisibleWindows(const QString &title) const
{
    // --all requires both the pid and the name to match; ids come back one per line.
    return XdoTool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(FProcess.processId()), QStringLiteral("--name"), title})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

qulonglong TUserSession::WaitForWindow(const QString &title, int ms, qulonglong other)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        // The first id that isn't `other` wins, which lets a caller skip a box with the same title
        // that is still closing.
        for (const QString &id : VisibleWindows(title))
            if (id.toULongLong() != other)
                return id.toULongLong();
        if (!Running())
            return 0;
        Settle(200);
    }
    return 0;
}

bool TUserSession::WaitForWindowGone(const QString &title, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        // A process that has ended counts as the window being gone.
        if (!Running() || VisibleWindows(title).isEmpty())
            return true;
        Settle(200);
    }
    return false;
}

void TUserSession::Focus(qulonglong window)
{
    XdoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
    Settle(200);
}

QSize TUserSession::WindowSize(qulonglong window) const
{
    // Settles first so a pending resize is applied before the size is read.
    Settle(200);
    // As the X server has it, without taking a picture of the window.
    QSize size;
    const QStringList lines =
        XdoTool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)})
            .split(QLatin1Char('\n'));
    // Reads the WIDTH= and HEIGHT= lines of the shell output; a line that is missing leaves that
    // side at QSize's default of -1.
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("WIDTH=")))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

QPoint TUserSession::FromBottomRight(qulonglong window, QPoint offset) const
{
    const QSize size = WindowSize(window);
    // A 400x300 window with offset (20,10) gives (380,290).
    return {size.width() - offset.x(), size.height() - offset.y()};
}

QPoint TUserSession::FromTopRight(qulonglong window, QPoint offset) const
{
    return {WindowSize(window).width() - offset.x(), offset.y()};
}

QImage TUserSession::Shot(const QString &name, qulonglong window)
{
    Settle(500);
    // WId 0 grabs the whole screen. Converting to RGB32 gives every shot the same pixel format for
    // comparison.
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(WId(window)).toImage().convertToFormat(QImage::Format_RGB32);
    // The run under a window manager keeps its own shots; the README's pictures come from
    // the run without one.
    const QString manager = qEnvironmentVariable("BRX_WINDOW_MANAGER");
    // The folder is e2e-shots, or e2e-shots-<manager> when BRX_WINDOW_MANAGER is set.
    const QString folder =
        QStringLiteral(BRX_BINARY_DIR "/e2e-shots") + (manager.isEmpty() ? QString() : QLatin1Char('-') + manager);
    QDir().mkpath(folder);
    shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    // The docs copy is written only when BRX_UPDATE_DOCS is a nonzero number and no window manager
    // is named.
    if (qEnvironmentVariableIntValue("BRX_UPDATE_DOCS") && manager.isEmpty())
        shot.save(QStringLiteral(BRX_SOURCE_DIR "/docs/images/") + name + QStringLiteral(".png"));
    return shot;
}

} // namespace e2e
