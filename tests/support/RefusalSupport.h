#pragma once
// An encoder's refusal as a short tag for test tables and failure output: the reason's name
// and its values, "TooManyDigits(EAN8,8,9)", "None" for no refusal. Reasons are compared,
// not sentences, so the tables hold whatever language the test runs in.
#include <QStringList>
#include <string>

#include "barcode/refusal/BarcodeRefusal.h"

namespace brxtest {

inline std::string RefusalTag(const TBarcodeRefusal &refusal)
{
    static const char *const names[] = {
        "None",
        "NotNumeric",
        "UnknownSymbology",
        "PatternFault",
        "TooManyDigits",
        "DigitPairs",
        "BadCharacter",
        "StartStopInside",
        "CannotEncode",
        "EmptyText",
        "TextTooBig",
        "TextTooBigForSize",
        "CodePageUnsupported",
        "CodePageLacks",
        "ShiftJisLacks",
        "ModuleSize",
        "NoRoom",
        "WrongCheckDigit",
        "BarsTooNarrow",
        "PastLabelEdge",
    };
    std::string tag = names[static_cast<int>(refusal.Reason)];
    if (!refusal.Args.isEmpty())
        tag += "(" + refusal.Args.join(QLatin1Char(',')).toStdString() + ")";
    return tag;
}

} // namespace brxtest
