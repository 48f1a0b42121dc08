/*
 * Turns typed lines and scanned chunks into codes for TCodeWork's queue. For each code it runs
 * TSearchPrint's lookup and print, then tells the window through signals.
 */
#include "data/production/SearchWork.h"

#include "engine/binding/LabelBinding.h"

TSearchWork::TSearchWork(TLabelSearchSet &set, TLabelPrint &document, TErrorReport report, QObject *parent)
    : TCodeWork(std::move(report), parent), FSet(set), FSearch(document, set)
{
}

TScannerChoice TSearchWork::Scanner() const
{
    return {FSet.EnableCom == 1, FSet.ComPort, FSet.ComBaud};
}

void TSearchWork::KeyboardLine(const QString &text)
{
    const QString code = SearchCodeFromText(text);
    if (!code.isEmpty())
        Submit({TCodeSource::Keyboard, code});
}

void TSearchWork::SerialText(const QString &text)
{
    // Only serial chunks are dropped outside work; keyboard lines are searched either way.
    if (!IsWorking())
        return;
    const QString code = SearchCodeFromText(text);
    if (!code.isEmpty())
        Submit({TCodeSource::Serial, code});
}

void TSearchWork::HandleCode(const TCodeInput &input)
{
    if (input.Source == TCodeSource::Serial)
        emit LineAdded(input.Code);
    // A missing field, an unreadable database or a failed print raises here, so neither
    // CodeHandled nor NoMatch is emitted for that code.
    const bool matched = FSearch.SearchAndPrint(input.Code);
    if (input.Source == TCodeSource::Keyboard)
        emit CodeHandled();
    if (!matched)
        emit NoMatch(input.Source);
}
