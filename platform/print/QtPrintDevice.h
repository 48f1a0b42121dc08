#pragma once
// Print devices over QPrinter: a CUPS printer, or a PDF file written by Qt itself (tools and
// benchmarks that want a real print job without a print server).
//
// For a CUPS printer Qt writes the job as a PDF file of ours, which the device hands to CUPS
// itself (CupsJob.h) when the job ends: that is how it learns whether CUPS took the job, and
// how it asks for the copies of each page to come out together.
#include <QString>
#include <memory>

#include "platform/print/CupsJob.h"
#include "platform/print/PrintDevice.h"

class QPrinter;
class QTemporaryFile;
class TPageRecorder;
class TPageWriter;

class TQtPrintDevice : public TPrintDevice {
public:
    // The installed printer of exactly that name; raises EAppError when there is none.
    explicit TQtPrintDevice(const QString &printerName);
    // A PDF file at `dpi` device pixels per inch, written when the job ends.
    static std::unique_ptr<TQtPrintDevice> ForPdfFile(const QString &fileName, int dpi,
                                                      const QString &printerName = QStringLiteral("PDF"));
    ~TQtPrintDevice() override;

    QString PrinterName() const override;
    QStringList ModelNames() const override;
    int DpiX() const override;
    int DpiY() const override;
    void SetUserPaper(int width, int length, TPaperOrientation orientation) override;
    void SetManualFeed() override;
    void SetTitle(const QString &title) override;
    void SetCopies(int copies) override;
    int Copies() const override;
    bool SupportsMultipleCopies() const override;
    QPainter &BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override { return FPainter != nullptr; }

    QPrinter &Printer() { return *FPrinter; }

private:
    TQtPrintDevice() = default;

    // Ends the job: with `finish` every page drawn is written and the job sent, else the
    // job is dropped. False when a page could not be written (the job is dropped then too).
    bool StopWriting(bool finish);
    // The options of the CUPS job: the paper, the copies, one side.
    TCupsOptions JobOptions() const;

    std::unique_ptr<QPrinter> FPrinter;
    // The CUPS queue the job goes to; empty for a PDF file.
    QString FQueue;
    QString FTitle;
    int FCopies = 1;
    // Whether the queue's driver makes a job's copies (CupsQueueMakesCopies).
    bool FMakesCopies = false;
    // The paper named to CUPS in the page's own whole points (see SetUserPaper).
    QByteArray FPageSizeOption;
    // The PDF file Qt writes the job into until it is handed to CUPS.
    std::unique_ptr<QTemporaryFile> FSpool;
    // The printer's own painter, which the writer plays the pages onto.
    std::unique_ptr<QPainter> FPainter;
    // What the caller draws on: a stand-in for the printer, taken page by page.
    std::unique_ptr<TPageRecorder> FRecorder;
    std::unique_ptr<QPainter> FRecordPainter;
    std::unique_ptr<TPageWriter> FWriter;
    QStringList FModelNames;
};

// The printers CUPS offers, through QPrinterInfo.
class TCupsPrintSystem : public TPrintSystem {
public:
    QStringList PrinterNames() const override;
    QString DefaultPrinterName() const override;
    std::unique_ptr<TPrintDevice> Open(const QString &name) const override;
    QList<TPrinterOption> PrinterOptions(const QString &name) const override;
    void SetPrinterOptions(const QString &name, const QMap<QString, QString> &choices) const override;
};

// One printer, `printerName`, whose every job is written to the PDF file `fileName`.
class TPdfFilePrintSystem : public TPrintSystem {
public:
    TPdfFilePrintSystem(QString printerName, QString fileName, int dpi = 600)
        : FPrinterName(std::move(printerName)), FFileName(std::move(fileName)), FDpi(dpi)
    {
    }
    QStringList PrinterNames() const override { return {FPrinterName}; }
    QString DefaultPrinterName() const override { return FPrinterName; }
    std::unique_ptr<TPrintDevice> Open(const QString &name) const override;

private:
    QString FPrinterName;
    QString FFileName;
    int FDpi;
};
