#pragma once
// A recording print system for one test, and one whose printer jams at the second page.
#include <QPainter>
#include <memory>

#include "platform/AppError.h"
#include "platform/print/RecordingPrintDevice.h"

namespace brxtest {

// Installs `system` as the process's print system for a scope.
struct TScopedPrintSystem {
    explicit TScopedPrintSystem(std::shared_ptr<TPrintSystem> system) { SetCurrentPrintSystem(std::move(system)); }
    ~TScopedPrintSystem() { SetCurrentPrintSystem(nullptr); }
};

inline std::shared_ptr<TRecordingPrintSystem> RecordingPrinters(int dpi = 100)
{
    auto system = std::make_shared<TRecordingPrintSystem>();
    system->AddPrinter(TRecordingPrinter{QStringLiteral("Recorder"), {}, dpi, true, true});
    return system;
}

// A device that prints the first page and then jams.
class TJammingDevice : public TPrintDevice {
public:
    explicit TJammingDevice(std::unique_ptr<TPrintDevice> inner) : FInner(std::move(inner)) {}
    QString PrinterName() const override { return FInner->PrinterName(); }
    QStringList ModelNames() const override { return FInner->ModelNames(); }
    int DpiX() const override { return FInner->DpiX(); }
    int DpiY() const override { return FInner->DpiY(); }
    void SetUserPaper(int w, int l, TPaperOrientation o) override { FInner->SetUserPaper(w, l, o); }
    void SetManualFeed() override { FInner->SetManualFeed(); }
    void SetTitle(const QString &title) override { FInner->SetTitle(title); }
    void SetCopies(int copies) override { FInner->SetCopies(copies); }
    int Copies() const override { return FInner->Copies(); }
    bool SupportsMultipleCopies() const override { return FInner->SupportsMultipleCopies(); }
    QPainter &BeginDoc() override { return FInner->BeginDoc(); }
    void NewPage() override { throw EAppError(QStringLiteral("paper jam")); }
    void EndDoc() override { FInner->EndDoc(); }
    void Abort() override { FInner->Abort(); }
    bool Printing() const override { return FInner->Printing(); }

private:
    std::unique_ptr<TPrintDevice> FInner;
};

class TJammingPrintSystem : public TPrintSystem {
public:
    TJammingPrintSystem() : FInner(RecordingPrinters()) {}
    QStringList PrinterNames() const override { return FInner->PrinterNames(); }
    QString DefaultPrinterName() const override { return FInner->DefaultPrinterName(); }
    std::unique_ptr<TPrintDevice> Open(const QString &name) const override
    {
        return std::make_unique<TJammingDevice>(FInner->Open(name));
    }

private:
    std::shared_ptr<TRecordingPrintSystem> FInner;
};

} // namespace brxtest
