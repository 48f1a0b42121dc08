#pragma once
// Opening a file with the desktop's own program (the user manual) goes through one seam, so
// that tests see what would have been opened without starting a PDF viewer.
#include <QUrl>

class TDesktopOpener {
public:
    virtual ~TDesktopOpener() = default;
    // True when the desktop took the request.
    virtual bool OpenUrl(const QUrl &url) = 0;
};

// The opener in force: QDesktopServices unless a test installed another.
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
