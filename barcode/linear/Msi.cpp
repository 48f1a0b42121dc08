#include "barcode/linear/Msi.h"

namespace {

// Four bits per digit, most significant first: 0 = narrow bar and wide space, 1 = wide bar
// and narrow space.
constexpr const char *MsiDigits[10] = {
    "51515151", "51515160", "51516051", "51516060", "51605151",
    "51605160", "51606051", "51606060", "60515151", "60515160",
};

} // namespace

char MsiCheckDigit(std::string_view digits)
{
    // Doubling every other digit from the right and summing the digits of each product is
    // the same as doubling the number those digits form and summing its digits, without the
    // overflow a long text would bring.
    int sum = 0;
    bool doubled = true;
    for (size_t i = digits.size(); i-- > 0;) {
        int value = digits[i] - '0';
        if (doubled) {
            value *= 2;
            if (value > 9)
                value -= 9;
        }
        sum += value;
        doubled = !doubled;
    }
    const int m = sum % 10;
    return char('0' + (m > 0 ? 10 - m : 0));
}

bool Code_MSI(TbcEncodeJob &job)
{
    const char check = MsiCheckDigit(job.Text);
    std::string &p = job.Pattern;
    p.reserve(5 + (job.Text.size() + 1) * 8);
    p = "60";
    for (char digit : job.Text)
        p += MsiDigits[digit - '0'];
    p += MsiDigits[check - '0'];
    p += "515";
    job.TextReal = job.Text;
    job.TextReal += check;
    return true;
}
