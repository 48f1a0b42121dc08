#pragma once
// Opening a file with the desktop's own program (the user manual) goes through one seam, so
// that tests see what would have been opened without starting a PDF viewer.
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

class QObject;

class TDesktopOpener {
public:
    using TFailed = std::function<void()>;

    virtual ~TDesktopOpener() = default;
    // Hands `url` to the desktop. False when the desktop cannot even be asked; when it is
    // asked but cannot open the file, `failed` runs later on the main thread, while `context`
    // lives.
    virtual bool OpenUrl(const QUrl &url, QObject *context, TFailed failed) = 0;
};

// The desktop's opener program (xdg-open). It tells that nothing could open the file only
// through its exit status, and where no desktop environment answers for it, it runs the
// viewer itself and ends when the viewer is closed. So the status is awaited off the main
// thread, and an end within `grace` counts: after that a viewer is showing the file, and
// however it ends later is no failure of the opening. The program is left running when the
// window goes, so the manual stays open.
class TProcessOpener : public TDesktopOpener {
public:
    explicit TProcessOpener(QString program = QStringLiteral("xdg-open"),
                            std::chrono::milliseconds grace = std::chrono::seconds(10));
    bool OpenUrl(const QUrl &url, QObject *context, TFailed failed) override;

private:
    QString FProgram;
    std::chrono::milliseconds FGrace;
};

// The opener in force: TProcessOpener unless a test installed another.
TDesktopOpener &DesktopOpener();

class TScopedDesktopOpener {
public:
    explicit TScopedDesktopOpener(TDesktopOpener &opener);
    ~TScopedDesktopOpener();
    TScopedDesktopOpener(const TScopedDesktopOpener &) = delete;
    TScopedDesktopOpener &operator=(const TScopedDesktopOpener &) = delete;

private:
    TDesktopOpener *FPrevious;
};
