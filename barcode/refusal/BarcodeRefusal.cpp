#include "barcode/refusal/BarcodeRefusal.h"

#include <iterator>
#include <utility>

#include "barcode/refusal/BarcodeTexts.h"

namespace {

// The text of each reason, made from the one list of reasons, in its order.
// clang-format off
#define BRX_BARCODE_REASON_TEXT(name, subject, values, text) &TBarcodeTexts::text,
QString TBarcodeTexts::*const kReasonTexts[] = {BRX_BARCODE_REASONS(BRX_BARCODE_REASON_TEXT)};
#undef BRX_BARCODE_REASON_TEXT
// clang-format on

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

const TReasonDeclaration *ReasonDeclaration(TBarcodeReason reason)
{
    const auto index = static_cast<size_t>(reason);
    if (index == 0 || index > std::size(kBarcodeReasons))
        return nullptr;
    return &kBarcodeReasons[index - 1];
}

QString RefusalText(const TBarcodeRefusal &refusal)
{
    if (!ReasonDeclaration(refusal.Reason))
        return {};
    return Filled(TBarcodeTexts::Text(kReasonTexts[static_cast<size_t>(refusal.Reason) - 1]), refusal.Args);
}

EBarcodeError::EBarcodeError(TBarcodeRefusal refusal) : EAppError(RefusalText(refusal)), FRefusal(std::move(refusal))
{
}
