#include "barcode/refusal/BarcodeRefusal.h"

#include <utility>

#include "barcode/refusal/BarcodeTexts.h"

namespace {

struct TReasonText {
    TBarcodeReason Reason;
    QString TBarcodeTexts::*Field;
};

const TReasonText kReasonTexts[] = {
    {TBarcodeReason::NotNumeric, &TBarcodeTexts::sMsgNotNumeric},
    {TBarcodeReason::UnknownSymbology, &TBarcodeTexts::sMsgUnknownSymbology},
    {TBarcodeReason::PatternFault, &TBarcodeTexts::sMsgPatternFault},
    {TBarcodeReason::TooManyDigits, &TBarcodeTexts::sMsgTooManyDigits},
    {TBarcodeReason::DigitPairs, &TBarcodeTexts::sMsgDigitPairs},
    {TBarcodeReason::BadCharacter, &TBarcodeTexts::sMsgBadCharacter},
    {TBarcodeReason::StartStopInside, &TBarcodeTexts::sMsgStartStopInside},
    {TBarcodeReason::CannotEncode, &TBarcodeTexts::sMsgCannotEncodeAs},
    {TBarcodeReason::EmptyText, &TBarcodeTexts::sMsgEmptyText},
    {TBarcodeReason::TextTooBig, &TBarcodeTexts::sMsgTextTooBig},
    {TBarcodeReason::TextTooBigForSize, &TBarcodeTexts::sMsgTextTooBigForSize},
    {TBarcodeReason::CodePageUnsupported, &TBarcodeTexts::sMsgCodePageUnsupported},
    {TBarcodeReason::CodePageLacks, &TBarcodeTexts::sMsgCodePageLacks},
    {TBarcodeReason::ShiftJisLacks, &TBarcodeTexts::sMsgShiftJisLacks},
    {TBarcodeReason::ModuleSize, &TBarcodeTexts::sMsgModuleSize},
    {TBarcodeReason::NoRoom, &TBarcodeTexts::sMsgNoRoom},
    {TBarcodeReason::WrongCheckDigit, &TBarcodeTexts::sMsgWrongCheckDigit},
    {TBarcodeReason::BarsTooNarrow, &TBarcodeTexts::sMsgBarsTooNarrow},
    {TBarcodeReason::PastLabelEdge, &TBarcodeTexts::sMsgPastLabelEdge},
};

// All placeholders at once, so a value holding "%2" is never taken for one.
QString Filled(const QString &text, const QStringList &args)
{
    switch (args.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(args[0]);
    case 2:
        return text.arg(args[0], args[1]);
    case 3:
        return text.arg(args[0], args[1], args[2]);
    default:
        return text.arg(args[0], args[1], args[2], args[3]);
    }
}

} // namespace

QString RefusedCharacter(char c)
{
    const auto code = static_cast<unsigned char>(c);
    if (code > 32 && code < 127)
        return QString(QLatin1Char(c));
    return QStringLiteral("0x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString RefusalText(const TBarcodeRefusal &refusal)
{
    for (const TReasonText &row : kReasonTexts)
        if (row.Reason == refusal.Reason)
            return Filled(TBarcodeTexts::Text(row.Field), refusal.Args);
    return {};
}

EBarcodeError::EBarcodeError(TBarcodeRefusal refusal) : EAppError(RefusalText(refusal)), FRefusal(std::move(refusal))
{
}
