#include "barcode/linear/EncodeJob.h"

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
