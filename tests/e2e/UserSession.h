#pragma once
// The program as a user meets it: the real binary started on the X server the test runs on,
// with a home, configuration and data root of its own, driven only through the keyboard and
// the pointer (xdotool), and seen through screenshots of the screen.
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

namespace e2e {

struct TSessionOptions {
    QString Language = QStringLiteral("ENGLISH");
    bool ServerAutoRun = false;
    int ServerPort = 10086;
    QStringList Arguments;        // the command line, e.g. a label file to open
    QStringList Environment = {}; // more variables, "NAME=value"
};

class TUserSession {
public:
    // A fresh home below `folder`; the settings file is written there before the start.
    TUserSession(const QString &folder, const TSessionOptions &options);
    ~TUserSession();

    const QString &Folder() const { return FFolder; }
    // The file name the program's data root gives to a relative path.
    QString DataPath(const QString &relative) const;

    // Starts the program and waits until its main window is on the screen.
    bool Start();
    // Whether the program still runs; its exit code once it ended.
    bool Running() const;
    bool WaitForExit(int ms);
    QString Output() const;

    // ---- what the user does ----------------------------------------------------------
    // Key names as xdotool knows them ("ctrl+p", "Return", "Tab").
    void Keys(const QStringList &keys);
    void Key(const QString &key) { Keys({key}); }
    void Type(const QString &text);
    // A click at a point of a window, in the window's own pixels; button 1 is the left, 3
    // the right one.
    void Click(qulonglong window, int x, int y, int button = 1);
    void DoubleClick(qulonglong window, int x, int y);
    // Drags with the left button from one point of a window to another, in small steps.
    void Drag(qulonglong window, QPoint from, QPoint to);
    // A command of the main window's menu bar by keyboard: the menu's place from the left
    // and the command's place in it (separators not counted), both from 0.
    void MenuCommand(int menu, int item);

    // ---- what the user sees ----------------------------------------------------------
    // The X window, shown, whose title matches the regular expression and which is not
    // `other` (a box with the same title still on its way out); 0 after `ms`.
    qulonglong WaitForWindow(const QString &title, int ms = 15000, qulonglong other = 0);
    bool WaitForWindowGone(const QString &title, int ms = 15000);
    // Gives the keyboard to that window (without a window manager nobody else does).
    void Focus(qulonglong window);
    // The window (0: the whole screen) as the user sees it, saved as `name`.png into the
    // build folder's e2e-shots, and into docs/images when BRX_UPDATE_DOCS=1 (the README's
    // pictures, so they always show the program as it is).
    QImage Shot(const QString &name, qulonglong window = 0);
    // The window's size: windows open at their content's size, so a place near the right or
    // the bottom edge is found from it.
    QSize WindowSize(qulonglong window) const;
    // A point given from the window's bottom right corner, in the window's own pixels.
    QPoint FromBottomRight(qulonglong window, QPoint offset) const;
    // A point given from the window's top right corner: across from the right edge, down
    // from the top.
    QPoint FromTopRight(qulonglong window, QPoint offset) const;

private:
    // The ids of this program's shown X windows whose title matches the regular expression.
    QStringList VisibleWindows(const QString &title) const;

    QString FFolder;
    TSessionOptions FOptions;
    QProcess FProcess;
};

// Waits a little for the program to handle what it was sent.
void Settle(int ms = 400);

} // namespace e2e
