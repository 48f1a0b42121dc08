#pragma once
// A label for the scan tests: one parameter, "Code", shown by a text item, printed through a
// print system that notes the parameter's value at every print and fails the prints a test
// chooses; it prints on a recording printer, or on a real print system's printer.
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

#include "engine/document/LabelPrint.h"
#include "platform/print/RecordingPrintDevice.h"

namespace scantest {

class TProbePrintSystem : public TPrintSystem {
public:
    // Without `inner`, a recording printer "Probe".
    TProbePrintSystem(const TLabelPrint &label, std::shared_ptr<TPrintSystem> inner);

    QStringList PrinterNames() const override { return FInner->PrinterNames(); }
    QString DefaultPrinterName() const override { return FInner->DefaultPrinterName(); }
    std::unique_ptr<TPrintDevice> Open(const QString &name) const override;

    // The value of "Code" at each print, in order; failed prints are not in it.
    QStringList Printed() const { return FPrinted; }
    // The prints (counted from 1, failed ones included) that raise EAppError.
    QSet<int> Failing;
    // Runs inside every print, before it is counted: what arrives while a label prints.
    std::function<void()> DuringPrint;

private:
    const TLabelPrint &FLabel;
    std::shared_ptr<TPrintSystem> FInner;
    mutable QStringList FPrinted;
    mutable int FCalls = 0;
};

// A collected code's line in the scan window's list once it printed, or could not print.
QString PrintedLine(const QString &code);
QString NotPrintedLine(const QString &code, const QString &why);

// The document and its probe installed as the process's print system while it lives.
struct TScanLabel {
    // On `printer` of `inner`, else on the recording printer "Probe".
    explicit TScanLabel(std::shared_ptr<TPrintSystem> inner = {}, const QString &printer = QStringLiteral("Probe"));
    ~TScanLabel();
    TLabelPrint doc;
    std::shared_ptr<TProbePrintSystem> printers;
};

} // namespace scantest
