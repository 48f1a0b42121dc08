#pragma once
// The printer routines of the engine: resolution, millimetres to printer pixels, the user
// paper and the device name of the current printer, plus the paper and title rules of a
// print run.
//
// "The current printer" is the device a print run or a preview has bound to the calling
// thread (TCurrentPrinterScope), so that a run on the main thread and runs on print-server
// threads each see their own printer while items ask for pen widths. Outside a run no
// printer is bound: the resolution routines give 0 and the device name is empty.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "engine/foundation/Fixed.h"
#include "platform/print/PrintDevice.h"

double PrinterDpiX();
double PrinterDpiY();
// x millimetres in printer pixels across or down, unrounded: with x = 1 the run's dx and dy.
double MmToPrinterPixelX(double x);
double MmToPrinterPixelY(double x);
// A user paper of width by length tenths of a millimetre in the given orientation (1
// portrait, 2 landscape), fed from the manual source where the driver has one; nothing
// happens without a current printer. Used by the next job the printer starts.
void SetPrinterUserPaper(int width, int length, int orientation);
QString GetPrinterDeviceName();

// Binds a device to the calling thread for the lifetime of the scope; scopes nest.
class TCurrentPrinterScope {
public:
    explicit TCurrentPrinterScope(TPrintDevice &device);
    ~TCurrentPrinterScope();
    TCurrentPrinterScope(const TCurrentPrinterScope &) = delete;
    TCurrentPrinterScope &operator=(const TCurrentPrinterScope &) = delete;

private:
    TPrintDevice *FPrevious;
};
TPrintDevice *CurrentPrinter();

// A print run or a preview that has not opened its printer yet marks the calling thread for
// its lifetime: the resolution its pages will be drawn at is not known until a printer is
// bound, so what depends on it waits for the printer. Scopes nest.
class TPrinterPendingScope {
public:
    TPrinterPendingScope();
    ~TPrinterPendingScope();
    TPrinterPendingScope(const TPrinterPendingScope &) = delete;
    TPrinterPendingScope &operator=(const TPrinterPendingScope &) = delete;

private:
    bool FPrevious;
};
// Whether the resolution pages are drawn at is known on the calling thread: a printer is
// bound (PrinterDpiX), or no run is waiting for one (the document's own resolution applies).
bool PageResolutionKnown();

// The paper a run writes into the printer: sizes in tenths of a millimetre (rounded from
// the millimetres, halves to even) and the orientation.
struct TUserPaper {
    int Width = 0;
    int Length = 0;
    int Orientation = poPortrait;
    friend bool operator==(const TUserPaper &, const TUserPaper &) = default;
};
// A quarter-turned label feeds its paper turned, in portrait. The printer models that feed
// labels sideways get the paper turned and print in landscape. Every other printer gets
// the paper as it is, in portrait. `modelNames` are every name the printer goes by.
TUserPaper UserPaperFor(TFixed paperWidth, TFixed paperHeight, int rotateAngle, const QStringList &modelNames);
// Whether one of the names is exactly one of the sideways-feeding models.
bool IsSidewaysModel(const QStringList &modelNames);
// "Qued" and the time to the millisecond as yymmddhhnnsszzz: Qued250310142530123.
QString PrintJobTitle(const QDateTime &when);
