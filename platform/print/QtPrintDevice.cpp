#include "platform/print/QtPrintDevice.h"

#include <QDir>
#include <QMarginsF>
#include <QMutex>
#include <QMutexLocker>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>

#include "platform/AppError.h"
#include "platform/print/CupsPrinterOptions.h"
#include "platform/print/CupsResolution.h"
#include "platform/print/PageRecorder.h"
#include "platform/print/PageWriter.h"
#include "platform/print/PrintDeviceTexts.h"

namespace {

// The CUPS destination list is not meant to be read from several threads at once.
QMutex gCupsLock;

} // namespace

TQtPrintDevice::TQtPrintDevice(const QString &printerName)
{
    QPrinterInfo info;
    int dpi = 0;
    {
        QMutexLocker lock(&gCupsLock);
        info = QPrinterInfo::printerInfo(printerName);
        if (!info.isNull()) {
            dpi = CupsQueueResolution(info.printerName());
            FMakesCopies = CupsQueueMakesCopies(info.printerName());
        }
    }
    if (info.isNull())
        throw EAppError(TPrintDeviceTexts::Current().sMsgPrinterNotInstalled.arg(printerName));
    // Qt's own CUPS printer writes the same PDF and then sends it without looking at the
    // answer; this one writes it into our file (BeginDoc) and the device sends it (EndDoc).
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    // The printer's filters rasterise every shape onto its own dots: drawn on those dots, the
    // whole-pixel fitting of barcodes is what prints. A queue that names no resolution keeps
    // Qt's high one.
    if (dpi > 0)
        FPrinter->setResolution(dpi);
    FPrinter->setFullPage(true);
    FQueue = info.printerName();
    FModelNames = {info.printerName(), info.description(), info.makeAndModel()};
}

std::unique_ptr<TQtPrintDevice> TQtPrintDevice::ForPdfFile(const QString &fileName, int dpi, const QString &printerName)
{
    std::unique_ptr<TQtPrintDevice> device(new TQtPrintDevice());
    device->FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    device->FPrinter->setOutputFormat(QPrinter::PdfFormat);
    device->FPrinter->setOutputFileName(fileName);
    device->FPrinter->setResolution(dpi);
    device->FPrinter->setFullPage(true);
    device->FModelNames = {printerName};
    return device;
}

TQtPrintDevice::~TQtPrintDevice()
{
    if (FPainter)
        Abort();
}

QString TQtPrintDevice::PrinterName() const
{
    return FModelNames.value(0);
}

QStringList TQtPrintDevice::ModelNames() const
{
    return FModelNames;
}

int TQtPrintDevice::DpiX() const
{
    return FPrinter->logicalDpiX();
}

int TQtPrintDevice::DpiY() const
{
    return FPrinter->logicalDpiY();
}

void TQtPrintDevice::SetUserPaper(int width, int length, TPaperOrientation orientation)
{
    // Exactly the size asked for: a label roll must not snap to the nearest standard sheet.
    const QPageSize size(QSizeF(width / 10.0, length / 10.0), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QPageLayout layout(size, orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!FPrinter->setPageLayout(layout))
        throw EAppError(TPrintDeviceTexts::Current().sMsgPaperNotTaken.arg(PrinterName(), QString::number(width / 10.0),
                                                                           QString::number(length / 10.0)));
    FPrinter->setFullPage(true);
    // Qt names the paper to CUPS in millimetres ("media") but writes the page in whole
    // points. CUPS then fits the one into the other, and the printer's filters scale and
    // shift every edge by a fraction of a dot: bars print a dot too wide and do not scan.
    // The paper named in the same whole points as the page keeps the drawing on the dots.
    const QSize points = size.sizePoints();
    FPageSizeOption = QStringLiteral("Custom.%1x%2").arg(points.width()).arg(points.height()).toUtf8();
}

void TQtPrintDevice::SetManualFeed()
{
    // Qt hands the source to drivers that know one and drops it for the others, which is
    // what an unmarked source in a Windows device mode does too.
    FPrinter->setPaperSource(QPrinter::Manual);
}

void TQtPrintDevice::SetTitle(const QString &title)
{
    FTitle = title;
    FPrinter->setDocName(title);
    FPrinter->setCreator(QStringLiteral("Brindomex"));
}

void TQtPrintDevice::SetCopies(int copies)
{
    FCopies = std::max(copies, 1);
}

int TQtPrintDevice::Copies() const
{
    return FCopies;
}

bool TQtPrintDevice::SupportsMultipleCopies() const
{
    return FMakesCopies;
}

TCupsOptions TQtPrintDevice::JobOptions() const
{
    TCupsOptions options;
    options.append({QByteArrayLiteral("media"), FPrinter->pageLayout().pageSize().key().toUtf8()});
    if (!FPageSizeOption.isEmpty())
        options.append({QByteArrayLiteral("PageSize"), FPageSizeOption});
    if (FCopies > 1) {
        // A record's copies belong together (three labels for one carton): each page comes
        // out its copies in a row, not the whole job once and then again.
        options.append({QByteArrayLiteral("copies"), QByteArray::number(FCopies)});
        options.append({QByteArrayLiteral("Collate"), QByteArrayLiteral("False")});
    }
    // A label roll has one side.
    options.append({QByteArrayLiteral("sides"), QByteArrayLiteral("one-sided")});
    return options;
}

QPainter &TQtPrintDevice::BeginDoc()
{
    if (!FQueue.isEmpty()) {
        // A queue that is gone or rejects jobs refuses the run before a label is drawn; EndDoc
        // still learns the answer for the job itself.
        TCupsQueueState state;
        {
            QMutexLocker lock(&gCupsLock);
            state = CupsQueueState(FQueue);
        }
        if (state != TCupsQueueState::Ready)
            throw EAppError(CupsQueueStateMessage(FQueue, state));
        FSpool = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/brindomex-job-XXXXXX.pdf"));
        if (!FSpool->open()) {
            FSpool.reset();
            throw EAppError(TPrintDeviceTexts::Current().sMsgJobCannotStart.arg(PrinterName()));
        }
        FPrinter->setOutputFileName(FSpool->fileName());
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(FPrinter.get())) {
        FSpool.reset();
        throw EAppError(TPrintDeviceTexts::Current().sMsgJobCannotStart.arg(PrinterName()));
    }
    // Qt's PDF output would store pictures as JPEG: barcodes drawn as images must reach the
    // printer without compression artefacts.
    painter->setRenderHint(QPainter::LosslessImageRendering);
    // The caller draws on a stand-in with the printer's measures; the pages reach the
    // printer's painter on the writer's thread, where Qt writes and compresses them.
    auto recorder = std::make_unique<TPageRecorder>(*FPrinter);
    auto recordPainter = std::make_unique<QPainter>();
    if (!recordPainter->begin(recorder.get())) {
        FPrinter->abort();
        painter->end();
        FSpool.reset();
        throw EAppError(TPrintDeviceTexts::Current().sMsgJobCannotStart.arg(PrinterName()));
    }
    recordPainter->setRenderHint(QPainter::LosslessImageRendering);
    FPainter = std::move(painter);
    FRecorder = std::move(recorder);
    FRecordPainter = std::move(recordPainter);
    FWriter = std::make_unique<TPageWriter>(*FPainter, [printer = FPrinter.get()] { return printer->newPage(); });
    return *FRecordPainter;
}

void TQtPrintDevice::NewPage()
{
    if (!FWriter || !FWriter->Submit(FRecorder->TakePage(), true))
        throw EAppError(TPrintDeviceTexts::Current().sMsgCannotNewPage.arg(PrinterName()));
}

bool TQtPrintDevice::StopWriting(bool finish)
{
    QPrinter *printer = FPrinter.get();
    QPainter *painter = FPainter.get();
    // On the writer's thread, after its pages: a job missing pages is not sent.
    const auto ending = [printer, painter, finish](bool failed) {
        if (failed || !finish)
            printer->abort();
        painter->end();
    };
    bool written = true;
    if (FWriter) {
        if (finish)
            written = FWriter->Submit(FRecorder->TakePage(), false);
        written = FWriter->End(ending, !finish) && written;
    } else {
        ending(!finish);
    }
    FWriter.reset();
    if (FRecordPainter)
        FRecordPainter->end();
    FRecordPainter.reset();
    FRecorder.reset();
    FPainter.reset();
    return written;
}

void TQtPrintDevice::EndDoc()
{
    if (!FPainter)
        return;
    // However the job ends, our copy of it goes: CUPS keeps its own.
    const std::unique_ptr<QTemporaryFile> spool = std::move(FSpool);
    if (!StopWriting(true))
        throw EAppError(TPrintDeviceTexts::Current().sMsgCannotNewPage.arg(PrinterName()));
    if (spool)
        SubmitCupsJob(FQueue, FTitle, spool->fileName(), JobOptions());
}

void TQtPrintDevice::Abort()
{
    if (!FPainter)
        return;
    StopWriting(false);
    FSpool.reset();
}

QStringList TCupsPrintSystem::PrinterNames() const
{
    QMutexLocker lock(&gCupsLock);
    return QPrinterInfo::availablePrinterNames();
}

QString TCupsPrintSystem::DefaultPrinterName() const
{
    QMutexLocker lock(&gCupsLock);
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<TPrintDevice> TCupsPrintSystem::Open(const QString &name) const
{
    return std::make_unique<TQtPrintDevice>(name);
}

QList<TPrinterOption> TCupsPrintSystem::PrinterOptions(const QString &name) const
{
    QMutexLocker lock(&gCupsLock);
    return CupsPrinterOptions(name);
}

void TCupsPrintSystem::SetPrinterOptions(const QString &name, const QMap<QString, QString> &choices) const
{
    QMutexLocker lock(&gCupsLock);
    SetCupsPrinterOptions(name, choices);
}

std::unique_ptr<TPrintDevice> TPdfFilePrintSystem::Open(const QString &name) const
{
    if (name != FPrinterName)
        throw EAppError(TPrintDeviceTexts::Current().sMsgPrinterNotInstalled.arg(name));
    return TQtPrintDevice::ForPdfFile(FFileName, FDpi, FPrinterName);
}
