#include "tests/data/production/ScanTestSupport.h"

#include "engine/items/LabelItemFactory.h"
#include "platform/AppError.h"

namespace scantest {

TProbePrintSystem::TProbePrintSystem(const TLabelPrint &label) : FLabel(label)
{
    TRecordingPrinter probe;
    probe.Name = QStringLiteral("Probe");
    FRecording.AddPrinter(probe);
}

std::unique_ptr<TPrintDevice> TProbePrintSystem::Open(const QString &name) const
{
    if (DuringPrint)
        DuringPrint();
    if (Failing.contains(++FCalls))
        throw EAppError(QStringLiteral("the queue is stopped"));
    FPrinted << FLabel.GetParaValue(QStringLiteral("Code"));
    return FRecording.Open(name);
}

TScanLabel::TScanLabel() : printers(std::make_shared<TProbePrintSystem>(doc))
{
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Code")));
    auto text = CreateLabelItem(QStringLiteral("TLabelText"), &doc);
    text->SetText(QStringLiteral("[#%Code%#]"));
    doc.FItems.push_back(std::move(text));
    doc.FIsDefPrinter = false;
    doc.FPrinterName = QStringLiteral("Probe");
    doc.FLabelScanSet.ParaName = QStringLiteral("Code");
    doc.FLabelScanSet.Len = 0;
    SetCurrentPrintSystem(printers);
}

TScanLabel::~TScanLabel()
{
    SetCurrentPrintSystem({});
}

} // namespace scantest
