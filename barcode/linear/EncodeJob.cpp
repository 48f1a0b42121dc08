/*
 * Shared helpers for the linear encoders: symbology names for refusal messages, zero padding, the
 * modulo-10 check digit and the conversion of width digits into pattern characters. Fail records
 * why a text was refused and returns false, so an encoder can end with "return job.Fail(...)"
 * instead of throwing.
 */
#include "barcode/linear/EncodeJob.h"

#include <iterator>

namespace {

// Indexed by TbcBarcodeType: the names the barcode frame lists, without its language words.
constexpr const char *kSymbologyNames[] = {
    "Interleaved 25",  "Industrial 25", "Matrix 25", "Code39",   "Code39 Extended",
    "Code128",         "Code128A",      "Code128B",  "Code128C", "Code93",
    "Code93 Extended", "MSI",           "PostNet",   "Codabar",  "EAN8",
    "EAN13",           "UPC_A",         "UPC_E0",    "UPC_E1",   "UPC_Supp2",
    "UPC_Supp5",       "EAN128",        "EAN128A",   "EAN128B",  "EAN128C",
};
// Keeps the name table the same length as the type enumeration, so every valid type has a name.
static_assert(std::size(kSymbologyNames) == bcBarcodeTypeCount);

} // namespace

QString SymbologyName(TbcBarcodeType typ)
{
    // A value outside the enumeration is named by its number rather than indexing past the table.
    if (typ < 0 || typ >= bcBarcodeTypeCount)
        return QString::number(int(typ));
    return QString::fromLatin1(kSymbologyNames[typ]);
}

bool TbcEncodeJob::Fail(TBarcodeReason reason, std::initializer_list<QString> more)
{
    // Each call overwrites any earlier refusal, so the last Fail of a job is the one reported.
    Refusal.Reason = reason;
    Refusal.Args = QStringList{SymbologyName(Typ)};
    Refusal.Args.append(QStringList(more));
    return false;
}

// For example, "42" with n 5 gives "00042", and "123456" with n 5 stays "123456".
std::string SetLen(std::string_view text, size_t n)
{
    std::string result;
    if (text.size() < n)
        result.assign(n - text.size(), '0');
    result.append(text);
    return result;
}

char Modulo10Digit(std::string_view digits)
{
    int sum = 0;
    int weight = 3;
    // Weights alternate 3, 1 from the right. For "123": 3·3 + 2·1 + 1·3 = 14, and (10 − 4) % 10
    // gives '6'. The outer % 10 turns a sum that is a multiple of ten into '0' rather than 10, and
    // an empty string also gives '0'.
    for (size_t i = digits.size(); i-- > 0;) {
        sum += (digits[i] - '0') * weight;
        weight = 4 - weight;
    }
    return char('0' + (10 - sum % 10) % 10);
}

std::string DoCheckSumming(std::string_view text, TbcCheckSumMethod method)
{
    std::string result(text);
    if (method == csmModulo10)
        result += Modulo10Digit(text);
    return result;
}

void WidthsToPattern(std::string &widths, size_t from)
{
    for (size_t i = from; i < widths.size(); ++i)
        widths[i] = ((i - from) % 2 == 0) ? char(widths[i] + 4) : char(widths[i] - 1);
}
