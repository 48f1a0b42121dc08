/*
 * Keeps one error sink for the whole program, which scoped sinks replace and put back as they
 * nest; an empty sink sends messages to the application-wide report.
 */
#include "designer/base/SlotGuard.h"

namespace {

TErrorSink &CurrentSink()
{
    static TErrorSink sink;
    return sink;
}

} // namespace

void RaiseToErrorSink(const QString &message)
{
    if (const TErrorSink &sink = CurrentSink())
        sink(message);
    else
        ReportAppError(message);
}

TScopedErrorSink::TScopedErrorSink(TErrorSink sink) : FPrevious(std::move(CurrentSink()))
{
    CurrentSink() = std::move(sink);
}

TScopedErrorSink::~TScopedErrorSink()
{
    CurrentSink() = std::move(FPrevious);
}
