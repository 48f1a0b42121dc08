#pragma once
// A print system for tests: printers that exist only in memory, and devices that keep every
// call made on them and every page as an image, so a test can look at what a run printed
// without a print server.
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/print/PrintDevice.h"

// One installed printer of the recording system.
struct TRecordingPrinter {
    QString Name;
    QStringList OtherNames; // description, make and model
    int Dpi = 100;
    bool MultipleCopies = true;
    bool ManualFeed = true;
};

// Faults a test gives a printer, as a real print system shows them. DropAtPage n (from 2):
// starting page n raises and drops the job, as a queue deleted during a run; 0 never.
// Refusal: EndDoc refuses every job with this message, as a queue that rejects jobs; empty,
// every job is accepted.
struct TRecordingFaults {
    int DropAtPage = 0;
    QString Refusal;
};

// What happened to one device, from opening to the end of its job.
struct TRecordedJob {
    QString PrinterName;
    // Every call in order: "SetUserPaper 1000 500 1", "SetManualFeed", "SetTitle Qued...",
    // "SetCopies 3", "BeginDoc", "NewPage", "EndDoc", "Abort".
    QStringList Calls;
    int PaperWidth = 2100; // tenths of a millimetre, as fed
    int PaperLength = 2970;
    TPaperOrientation Orientation = poPortrait;
    bool ManualFeed = false;
    QString Title;
    int Copies = 1;
    std::vector<QImage> Pages; // finished pages, in order
    bool Ended = false;        // the job was accepted: its pages are printed
    bool Refused = false;      // EndDoc raised: nothing of it is printed
    bool Aborted = false;      // dropped: nothing of it is printed
    // The pages that came out of the printer.
    std::size_t PrintedPages() const { return Ended ? Pages.size() : 0; }
};

class TRecordingPrintDevice : public TPrintDevice {
public:
    TRecordingPrintDevice(TRecordingPrinter printer, std::shared_ptr<TRecordedJob> job, TRecordingFaults faults = {});
    ~TRecordingPrintDevice() override;

    QString PrinterName() const override { return FPrinter.Name; }
    QStringList ModelNames() const override;
    int DpiX() const override { return FPrinter.Dpi; }
    int DpiY() const override { return FPrinter.Dpi; }
    void SetUserPaper(int width, int length, TPaperOrientation orientation) override;
    void SetManualFeed() override;
    void SetTitle(const QString &title) override;
    void SetCopies(int copies) override;
    int Copies() const override { return FJob->Copies; }
    bool SupportsMultipleCopies() const override { return FPrinter.MultipleCopies; }
    QPainter &BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override { return FPainter.isActive(); }

private:
    void StartPage();
    void FinishPage();

    TRecordingPrinter FPrinter;
    std::shared_ptr<TRecordedJob> FJob;
    TRecordingFaults FFaults;
    QImage FPage;
    QPainter FPainter;
};

class TRecordingPrintSystem : public TPrintSystem {
public:
    // Adds an installed printer; the first one added is the default until SetDefault.
    void AddPrinter(const TRecordingPrinter &printer);
    void SetDefault(const QString &name);
    // The faults of the printer of that name from its next job on.
    void SetFaults(const QString &name, const TRecordingFaults &faults);

    QStringList PrinterNames() const override;
    QString DefaultPrinterName() const override;
    std::unique_ptr<TPrintDevice> Open(const QString &name) const override;

    // Every device opened so far, oldest first.
    std::vector<std::shared_ptr<TRecordedJob>> Jobs() const;
    // The newest job; null when no device was opened.
    std::shared_ptr<TRecordedJob> LastJob() const;

private:
    mutable QMutex FLock;
    std::vector<TRecordingPrinter> FPrinters;
    QMap<QString, TRecordingFaults> FFaults;
    QString FDefault;
    mutable std::vector<std::shared_ptr<TRecordedJob>> FJobs;
};
