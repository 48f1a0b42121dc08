#pragma once
// A recording print system for one test, and one whose printer jams at the second page.
#include <memory>

#include "platform/AppError.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/support/HookedPrintSystem.h"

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

// A recording printer that prints the first page and then jams.
class TJammingPrintSystem : public THookedPrintSystem {
public:
    TJammingPrintSystem()
        : THookedPrintSystem(RecordingPrinters(), [](int) { throw EAppError(QStringLiteral("paper jam")); })
    {
    }
};

} // namespace brxtest
