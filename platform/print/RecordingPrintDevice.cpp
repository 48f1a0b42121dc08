/*
 * A test print device draws each page onto a white in-memory image at its printer's dpi. It logs
 * every call, along with the paper, title, copies and finished pages, into a TRecordedJob it
 * shares with its print system. That system hands out one device and one new job per Open, keeps
 * every job so tests can read it after the device is gone, and gives each device the faults set
 * for its printer: a failing new page or a refused EndDoc.
 */
#include "platform/print/RecordingPrintDevice.h"

#include <QMutexLocker>
#include <cmath>

#include "platform/AppError.h"
#include "platform/print/PrintDeviceTexts.h"

namespace {

int TenthsToPixels(int tenths, int dpi)
{
    // 254 tenths make an inch, so 1000 tenths at 203 dpi is 799.2, rounded to 799; a zero or tiny
    // paper still gives a one-pixel side.
    return std::max(1, static_cast<int>(std::nearbyint(tenths / 254.0 * dpi)));
}

} // namespace

TRecordingPrintDevice::TRecordingPrintDevice(TRecordingPrinter printer, std::shared_ptr<TRecordedJob> job,
                                             TRecordingFaults faults)
    : FPrinter(std::move(printer)), FJob(std::move(job)), FFaults(std::move(faults))
{
    FJob->PrinterName = FPrinter.Name;
}

TRecordingPrintDevice::~TRecordingPrintDevice()
{
    if (FPainter.isActive())
        Abort();
}

QStringList TRecordingPrintDevice::ModelNames() const
{
    // The name it was opened by comes first, as PrinterName gives it.
    return QStringList{FPrinter.Name} + FPrinter.OtherNames;
}

void TRecordingPrintDevice::SetUserPaper(int width, int length, TPaperOrientation orientation)
{
    FJob->Calls << QStringLiteral("SetUserPaper %1 %2 %3").arg(width).arg(length).arg(int(orientation));
    FJob->PaperWidth = width;
    FJob->PaperLength = length;
    FJob->Orientation = orientation;
}

void TRecordingPrintDevice::SetManualFeed()
{
    FJob->Calls << QStringLiteral("SetManualFeed");
    FJob->ManualFeed = FPrinter.ManualFeed;
}

void TRecordingPrintDevice::SetTitle(const QString &title)
{
    FJob->Calls << QStringLiteral("SetTitle ") + title;
    FJob->Title = title;
}

void TRecordingPrintDevice::SetCopies(int copies)
{
    FJob->Calls << QStringLiteral("SetCopies %1").arg(copies);
    // A driver without copies of its own reports one, whatever it was asked.
    FJob->Copies = FPrinter.MultipleCopies ? copies : 1;
}

QPainter &TRecordingPrintDevice::BeginDoc()
{
    if (FPainter.isActive())
        throw EAppError(TPrintDeviceTexts::Current().sMsgAlreadyPrinting.arg(FJob->PrinterName));
    FJob->Calls << QStringLiteral("BeginDoc");
    StartPage();
    return FPainter;
}

void TRecordingPrintDevice::NewPage()
{
    FJob->Calls << QStringLiteral("NewPage");
    FinishPage();
    // With DropAtPage 3, the second NewPage has two finished pages (2 + 1 >= 3) and fails, so the
    // third page is never started; zero or less never drops.
    if (FFaults.DropAtPage > 0 && static_cast<int>(FJob->Pages.size()) + 1 >= FFaults.DropAtPage) {
        FJob->Aborted = true;
        throw EAppError(TPrintDeviceTexts::Current().sMsgCannotNewPage.arg(FJob->PrinterName));
    }
    StartPage();
}

void TRecordingPrintDevice::EndDoc()
{
    // After Abort or a dropped page the painter is inactive, so EndDoc then records nothing.
    if (!FPainter.isActive())
        return;
    FJob->Calls << QStringLiteral("EndDoc");
    FinishPage();
    // A refused job keeps its finished pages but is marked Refused rather than Ended.
    if (!FFaults.Refusal.isEmpty()) {
        FJob->Refused = true;
        throw EAppError(FFaults.Refusal);
    }
    FJob->Ended = true;
}

void TRecordingPrintDevice::Abort()
{
    if (!FPainter.isActive())
        return;
    FJob->Calls << QStringLiteral("Abort");
    // The page being drawn is ended but never added to Pages.
    FPainter.end();
    FJob->Aborted = true;
}

void TRecordingPrintDevice::StartPage()
{
    // Paper and orientation are read at every page start, so SetUserPaper between pages sizes the
    // next page.
    int across = TenthsToPixels(FJob->PaperWidth, FPrinter.Dpi);
    int down = TenthsToPixels(FJob->PaperLength, FPrinter.Dpi);
    if (FJob->Orientation == poLandscape)
        std::swap(across, down);
    FPage = QImage(across, down, QImage::Format_RGB32);
    // 203 dpi gives 203 / 0.0254 = 7992 dots per metre.
    FPage.setDotsPerMeterX(static_cast<int>(std::nearbyint(FPrinter.Dpi / 0.0254)));
    FPage.setDotsPerMeterY(static_cast<int>(std::nearbyint(FPrinter.Dpi / 0.0254)));
    FPage.fill(Qt::white);
    FPainter.begin(&FPage);
}

void TRecordingPrintDevice::FinishPage()
{
    FPainter.end();
    FJob->Pages.push_back(FPage);
}

void TRecordingPrintSystem::AddPrinter(const TRecordingPrinter &printer)
{
    QMutexLocker lock(&FLock);
    FPrinters.push_back(printer);
    // The first printer added becomes the default unless one was set before.
    if (FDefault.isEmpty())
        FDefault = printer.Name;
}

void TRecordingPrintSystem::SetDefault(const QString &name)
{
    QMutexLocker lock(&FLock);
    FDefault = name;
}

void TRecordingPrintSystem::SetFaults(const QString &name, const TRecordingFaults &faults)
{
    QMutexLocker lock(&FLock);
    // Replaces earlier faults for that name; Open copies them, so they reach only devices opened
    // afterwards.
    FFaults.insert(name, faults);
}

QStringList TRecordingPrintSystem::PrinterNames() const
{
    QMutexLocker lock(&FLock);
    QStringList names;
    for (const TRecordingPrinter &printer : FPrinters)
        names << printer.Name;
    return names;
}

QString TRecordingPrintSystem::DefaultPrinterName() const
{
    QMutexLocker lock(&FLock);
    return FDefault;
}

std::unique_ptr<TPrintDevice> TRecordingPrintSystem::Open(const QString &name) const
{
    QMutexLocker lock(&FLock);
    for (const TRecordingPrinter &printer : FPrinters) {
        // Names match exactly, with case, unlike FindPrinterName.
        if (printer.Name == name) {
            auto job = std::make_shared<TRecordedJob>();
            FJobs.push_back(job);
            return std::make_unique<TRecordingPrintDevice>(printer, job, FFaults.value(name));
        }
    }
    throw EAppError(TPrintDeviceTexts::Current().sMsgPrinterNotInstalled.arg(name));
}

std::vector<std::shared_ptr<TRecordedJob>> TRecordingPrintSystem::Jobs() const
{
    QMutexLocker lock(&FLock);
    return FJobs;
}

std::shared_ptr<TRecordedJob> TRecordingPrintSystem::LastJob() const
{
    QMutexLocker lock(&FLock);
    // Null before any Open.
    return FJobs.empty() ? nullptr : FJobs.back();
}
