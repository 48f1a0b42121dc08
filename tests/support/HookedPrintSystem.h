#pragma once
// A print system that hands everything to another one and runs a test's action as each new
// page of a job starts: what happens to a printer while a run draws its labels (a jam, a queue
// deleted), timed to the page, whatever prints underneath.
#include <QPainter>
#include <functional>
#include <memory>

#include "platform/print/PrintDevice.h"

namespace brxtest {

// `page` is the number of the page about to start, from 2 (BeginDoc starts the first). The
// action may raise: the page is then not started.
using TNewPageHook = std::function<void(int page)>;

class THookedPrintDevice : public TPrintDevice {
public:
    THookedPrintDevice(std::unique_ptr<TPrintDevice> inner, TNewPageHook hook)
        : FInner(std::move(inner)), FHook(std::move(hook))
    {
    }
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
    QPainter &BeginDoc() override
    {
        FPage = 1;
        return FInner->BeginDoc();
    }
    void NewPage() override
    {
        if (FHook)
            FHook(++FPage);
        FInner->NewPage();
    }
    void EndDoc() override { FInner->EndDoc(); }
    void Abort() override { FInner->Abort(); }
    bool Printing() const override { return FInner->Printing(); }

private:
    std::unique_ptr<TPrintDevice> FInner;
    TNewPageHook FHook;
    int FPage = 0;
};

class THookedPrintSystem : public TPrintSystem {
public:
    THookedPrintSystem(std::shared_ptr<TPrintSystem> inner, TNewPageHook hook)
        : FInner(std::move(inner)), FHook(std::move(hook))
    {
    }
    QStringList PrinterNames() const override { return FInner->PrinterNames(); }
    QString DefaultPrinterName() const override { return FInner->DefaultPrinterName(); }
    std::unique_ptr<TPrintDevice> Open(const QString &name) const override
    {
        return std::make_unique<THookedPrintDevice>(FInner->Open(name), FHook);
    }

private:
    std::shared_ptr<TPrintSystem> FInner;
    TNewPageHook FHook;
};

} // namespace brxtest
