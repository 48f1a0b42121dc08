#pragma once
// Printers of the recording print system that do not print what they are given, as a real
// print system shows it, and the message a run on one of them raises.
#include <QString>

#include "platform/print/PrintDeviceTexts.h"
#include "platform/print/RecordingPrintDevice.h"

namespace brxtest {

// Printers that do not print what they are given, as a real print system shows it:
// "Dropping" drops a job at its page `dropAtPage` (a queue deleted during a run), "Refusing"
// refuses every job (a queue that rejects jobs).
inline const QString &JobRefusal()
{
    static const QString refusal = QStringLiteral("Refusing did not accept the job");
    return refusal;
}
inline void AddFailingPrinters(TRecordingPrintSystem &printers, int dpi = 100, bool copies = true, int dropAtPage = 2)
{
    printers.AddPrinter({QStringLiteral("Dropping"), {}, dpi, copies, true});
    printers.SetFaults(QStringLiteral("Dropping"), {dropAtPage, {}});
    printers.AddPrinter({QStringLiteral("Refusing"), {}, dpi, copies, true});
    printers.SetFaults(QStringLiteral("Refusing"), {0, JobRefusal()});
}
// What a run on one of them raises: the printer's own word.
inline QString NotPrintedMessage(const QString &printer)
{
    return printer == QLatin1String("Refusing") ? JobRefusal()
                                                : TPrintDeviceTexts::Current().sMsgCannotNewPage.arg(printer);
}

} // namespace brxtest
