/*
 * Keeps per-thread printing state: the bound print device and a flag for a run still waiting for
 * one. Both are set by scopes that restore the previous value on exit, so nested scopes unwind in
 * order. The resolution, paper and name routines read the bound device and give 0, an empty name
 * or nothing without it; the paper and title rules depend only on their arguments.
 */
#include "engine/render/HelperPrint.h"

#include <array>

namespace {

thread_local TPrintDevice *tCurrent = nullptr;
thread_local bool tPending = false;

// Label printers whose drivers take the label turned and print it in landscape.
constexpr std::array<const char *, 4> kSidewaysModels = {"KORVELLATE GO.K", "QX4417", "lino Printer", "ZR7720"};

int MmToTenths(TFixed mm)
{
    // Dividing the raw value by a tenth of the scale gives tenths of a millimetre: 0.25 mm is 2.5
    // tenths and rounds to 2.
    return static_cast<int>(RoundHalfEven(static_cast<double>(mm.raw) / (TFixed::Scale / 10)));
}

} // namespace

double PrinterDpiX()
{
    return tCurrent ? tCurrent->DpiX() : 0.0;
}

double PrinterDpiY()
{
    return tCurrent ? tCurrent->DpiY() : 0.0;
}

double MmToPrinterPixelX(double x)
{
    return x * PrinterDpiX() / 25.4;
}

double MmToPrinterPixelY(double x)
{
    return x * PrinterDpiY() / 25.4;
}

void SetPrinterUserPaper(int width, int length, int orientation)
{
    if (!tCurrent)
        return;
    // Any orientation other than landscape is sent as portrait.
    tCurrent->SetUserPaper(width, length, orientation == poLandscape ? poLandscape : poPortrait);
    tCurrent->SetManualFeed();
}

QString GetPrinterDeviceName()
{
    return tCurrent ? tCurrent->PrinterName() : QString();
}

TCurrentPrinterScope::TCurrentPrinterScope(TPrintDevice &device) : FPrevious(tCurrent)
{
    tCurrent = &device;
}

TCurrentPrinterScope::~TCurrentPrinterScope()
{
    tCurrent = FPrevious;
}

TPrinterPendingScope::TPrinterPendingScope() : FPrevious(tPending)
{
    tPending = true;
}

TPrinterPendingScope::~TPrinterPendingScope()
{
    tPending = FPrevious;
}

bool PageResolutionKnown()
{
    // False only while a pending scope is active and no printer has been bound yet.
    return tCurrent || !tPending;
}

TPrintDevice *CurrentPrinter()
{
    return tCurrent;
}

bool IsSidewaysModel(const QStringList &modelNames)
{
    for (const QString &name : modelNames) {
        for (const char *model : kSidewaysModels) {
            if (name == QLatin1String(model))
                return true;
        }
    }
    return false;
}

TUserPaper UserPaperFor(TFixed paperWidth, TFixed paperHeight, int rotateAngle, const QStringList &modelNames)
{
    const int across = MmToTenths(paperWidth);
    const int down = MmToTenths(paperHeight);
    // Quarter turns are checked first, so a turned label stays portrait even on a sideways model.
    if (rotateAngle == 1 || rotateAngle == 3)
        return {down, across, poPortrait};
    if (IsSidewaysModel(modelNames))
        return {down, across, poLandscape};
    return {across, down, poPortrait};
}

QString PrintJobTitle(const QDateTime &when)
{
    return QStringLiteral("Qued") + when.toString(QStringLiteral("yyMMddHHmmsszzz"));
}
