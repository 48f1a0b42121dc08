#include "designer/main/DesktopOpener.h"

#include <QDesktopServices>

namespace {

class TSystemOpener : public TDesktopOpener {
public:
    bool OpenUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

TDesktopOpener *&Installed()
{
    static TSystemOpener systemOpener;
    static TDesktopOpener *installed = &systemOpener;
    return installed;
}

} // namespace

TDesktopOpener &DesktopOpener()
{
    return *Installed();
}

TScopedDesktopOpener::TScopedDesktopOpener(TDesktopOpener &opener) : FPrevious(std::exchange(Installed(), &opener))
{
}

TScopedDesktopOpener::~TScopedDesktopOpener()
{
    Installed() = FPrevious;
}
