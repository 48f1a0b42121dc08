/*
 * Keeps the process-wide print system and the last selected printer behind one mutex, builds the
 * CUPS system lazily, and supplies the lookups and defaults every print system shares.
 */
#include "platform/print/PrintDevice.h"

#include <QMutex>
#include <QMutexLocker>

#include "platform/AppError.h"
#include "platform/print/PrintDeviceTexts.h"
#include "platform/print/QtPrintDevice.h"

namespace {

QMutex gLock;
std::shared_ptr<TPrintSystem> gSystem;
QString gSelected;

} // namespace

QString FindPrinterName(const TPrintSystem &system, const QString &name)
{
    // Returns the installed spelling rather than `name`, and the first case-insensitive match
    // wins: "zebra" finds "Zebra".
    for (const QString &candidate : system.PrinterNames()) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return {};
}

std::shared_ptr<TPrintSystem> CurrentPrintSystem()
{
    QMutexLocker lock(&gLock);
    // Built under the lock, so concurrent first callers share one instance; after
    // SetCurrentPrintSystem with an empty pointer, a fresh CUPS system is made here.
    if (!gSystem)
        gSystem = std::make_shared<TCupsPrintSystem>();
    return gSystem;
}

void SetCurrentPrintSystem(std::shared_ptr<TPrintSystem> system)
{
    QMutexLocker lock(&gLock);
    gSystem = std::move(system);
}

QString SelectedPrinterName()
{
    QMutexLocker lock(&gLock);
    return gSelected;
}

void SetSelectedPrinterName(const QString &name)
{
    QMutexLocker lock(&gLock);
    gSelected = name;
}

QList<TPrinterOption> TPrintSystem::PrinterOptions(const QString &) const
{
    return {};
}

void TPrintSystem::SetPrinterOptions(const QString &, const QMap<QString, QString> &) const
{
}

QString DefaultPrinterOrRaise(const TPrintSystem &system)
{
    const QString name = system.DefaultPrinterName();
    if (name.isEmpty())
        throw EAppError(TPrintDeviceTexts::Text(&TPrintDeviceTexts::sMsgNoDefaultPrinter));
    return name;
}
