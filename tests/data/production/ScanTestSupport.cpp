/*
 * Test support for scan printing: a print system that wraps another, noting the label's "Code"
 * value on each open and throwing on chosen calls, plus a one-parameter label installed as the
 * current print system while it lives. TScanLabel builds the document first, then the probe, which
 * reads the document by reference.
 */
#include "tests/data/production/ScanTestSupport.h"

#include "data/production/ScanTexts.h"
#include "engine/items/LabelItemFactory.h"
#include "platform/AppError.h"

namespace scantest {

TProbePrintSystem::TProbePrintSystem(const TLabelPrint &label, std::shared_ptr<TPrintSystem> inner)
    : FLabel(label), FInner(std::move(inner))
{
    // With no inner system, a recording one with a single printer "Probe" is used, matching
    // TScanLabel's default printer name.
    if (!FInner) {
        auto recording = std::make_shared<TRecordingPrintSystem>();
        TRecordingPrinter probe;
        probe.Name = QStringLiteral("Probe");
        recording->AddPrinter(probe);
        FInner = recording;
    }
}

std::unique_ptr<TPrintDevice> TProbePrintSystem::Open(const QString &name) const
{
    // DuringPrint runs before the count, so codes it submits print nested inside this call. A
    // failing call, counted from 1, throws before noting the code or opening the inner device.
    if (DuringPrint)
        DuringPrint();
    if (Failing.contains(++FCalls))
        throw EAppError(QStringLiteral("the queue is stopped"));
    FPrinted << FLabel.GetParaValue(QStringLiteral("Code"));
    return FInner->Open(name);
}

QString PrintedLine(const QString &code)
{
    return TScanWorkTexts::Text(&TScanWorkTexts::msgCodePrinted).arg(code);
}

QString NotPrintedLine(const QString &code, const QString &why)
{
    return TScanWorkTexts::Text(&TScanWorkTexts::msgCodeNotPrinted).arg(code, why);
}

TScanLabel::TScanLabel(std::shared_ptr<TPrintSystem> inner, const QString &printer)
    : printers(std::make_shared<TProbePrintSystem>(doc, std::move(inner)))
{
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Code")));
    auto text = CreateLabelItem(QStringLiteral("TLabelText"), &doc);
    text->SetLeft(TFixed::FromInt(2));
    text->SetTop(TFixed::FromInt(2));
    text->SetRight(TFixed::FromInt(48));
    text->SetBottom(TFixed::FromInt(20));
    text->SetText(QStringLiteral("[#%Code%#]"));
    doc.FItems.push_back(std::move(text));
    doc.FIsDefPrinter = false;
    doc.FPrinterName = printer;
    doc.FLabelScanSet.ParaName = QStringLiteral("Code");
    // A length of 0 accepts codes of any length.
    doc.FLabelScanSet.Len = 0;
    SetCurrentPrintSystem(printers);
}

TScanLabel::~TScanLabel()
{
    // Clearing the global print system here detaches it before the probe and the document it reads
    // are destroyed.
    SetCurrentPrintSystem({});
}

} // namespace scantest
