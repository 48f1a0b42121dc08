#include "barcode/linear/EanUpc.h"

namespace {

// Number sets A (L), B (G) and C (R) as pattern characters: L and G start with a space,
// R with a bar.
constexpr const char *SetL[10] = {"2605", "1615", "1516", "0805", "0526", "0625", "0508", "0706", "0607", "2506"};
constexpr const char *SetG[10] = {"0517", "0616", "1606", "0535", "1705", "0715", "3505", "1525", "2515", "1507"};
constexpr const char *SetR[10] = {"7150", "6160", "6061", "5350", "5071", "5170", "5053", "5251", "5152", "7051"};

// EAN-13 first-digit parity, "A" = set L, "B" = set G.
constexpr const char *Ean13Parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                         "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// UPC-E parity of number system 0 by check digit, "E" = even (set G), "o" = odd (set L);
// number system 1 takes the opposite sets.
constexpr const char *UpcEParity[10] = {"EEEooo", "EEoEoo", "EEooEo", "EEoooE", "EoEEoo",
                                        "EooEEo", "EoooEE", "EoEoEo", "EoEooE", "EooEoE"};

int Digit(char c)
{
    return c - '0';
}

// Digit `c` in set G when `setG`, else in set L.
const char *LeftDigit(bool setG, char c)
{
    return setG ? SetG[Digit(c)] : SetL[Digit(c)];
}

void AppendDigits(std::string &p, std::string_view digits, const char *const (&set)[10])
{
    for (char c : digits)
        p += set[Digit(c)];
}

// A text with more digits than the symbol holds, `most` being what it holds.
bool FailLen(TbcEncodeJob &job, size_t most)
{
    return job.Fail(TBarcodeReason::TooManyDigits, {QString::number(most), QString::number(job.Text.size())});
}

// A full-length text whose last digit is not the check digit `expected`: replacing the digit
// would print another number than the text, so the text is refused with the digit named.
bool FailCheckDigit(TbcEncodeJob &job, char expected)
{
    return job.Fail(TBarcodeReason::WrongCheckDigit,
                    {QString(QLatin1Char(expected)), QString(QLatin1Char(job.Text.back()))});
}

// The `full` digits of a symbol whose last digit checks the others: a shorter text is
// padded on the left to one digit short and gets its check digit; a full-length text is
// taken as it stands when its last digit is its check digit. Without the modulo-10 method
// no check digit can be added or verified, so only the length is refused.
bool DigitsWithCheck(TbcEncodeJob &job, size_t full, std::string &out)
{
    if (job.Text.size() > full || job.CheckSumMethod != csmModulo10)
        return FailLen(job, full);
    if (job.Text.size() < full) {
        out = DoCheckSumming(SetLen(job.Text, full - 1), job.CheckSumMethod);
        return true;
    }
    const char expected = Modulo10Digit(std::string_view(job.Text).substr(0, full - 1));
    if (job.Text.back() != expected)
        return FailCheckDigit(job, expected);
    out = job.Text;
    return true;
}

bool UpcE(TbcEncodeJob &job, char numberSystem)
{
    // Seven digits are six data digits and their check digit; the check digit is that of
    // the UPC-A number the six stand for, and only its parity row encodes it, so a seventh
    // digit that differs could not be printed whatever Checksum says.
    if (job.Text.size() > 7)
        return FailLen(job, 7);
    std::string six = job.Text.size() == 7 ? job.Text.substr(0, 6) : SetLen(job.Text, 6);
    const char check = Modulo10Digit(UpcEExpand(six, numberSystem));
    if (job.Text.size() == 7 && job.Text.back() != check)
        return FailCheckDigit(job, check);
    job.Text = six + check;
    job.TextReal = job.Text;
    const char *parity = UpcEParity[Digit(check)];
    const char even = numberSystem == '0' ? 'E' : 'o';
    std::string &p = job.Pattern;
    p.reserve(3 + 24 + 6);
    p = "505";
    for (int i = 0; i < 6; ++i)
        p += LeftDigit(parity[i] == even, six[i]);
    p += "050505";
    return true;
}

} // namespace

std::string UpcEExpand(std::string_view six, char numberSystem)
{
    std::string a(1, numberSystem);
    const char last = six[5];
    if (last <= '2') {
        a.append(six.substr(0, 2));
        a += last;
        a += "0000";
        a.append(six.substr(2, 3));
    } else if (last == '3') {
        a.append(six.substr(0, 3));
        a += "00000";
        a.append(six.substr(3, 2));
    } else if (last == '4') {
        a.append(six.substr(0, 4));
        a += "00000";
        a += six[4];
    } else {
        a.append(six.substr(0, 5));
        a += "0000";
        a += last;
    }
    return a;
}

char SupplementCheckDigit(std::string_view five)
{
    const int sum = 3 * (Digit(five[0]) + Digit(five[2]) + Digit(five[4])) + 9 * (Digit(five[1]) + Digit(five[3]));
    return char('0' + sum % 10);
}

bool Code_EAN8(TbcEncodeJob &job)
{
    std::string &data = job.Scratch;
    if (job.CheckSum) {
        if (!DigitsWithCheck(job, 8, data))
            return false;
    } else {
        data = SetLen(job.Text, 8);
    }
    if (data.size() != 8)
        return FailLen(job, 8);
    job.TextReal = data;
    std::string &p = job.Pattern;
    p.reserve(67);
    p = "505";
    AppendDigits(p, std::string_view(data).substr(0, 4), SetL);
    p += "05050";
    AppendDigits(p, std::string_view(data).substr(4, 4), SetR);
    p += "505";
    return true;
}

bool Code_EAN13(TbcEncodeJob &job)
{
    if (job.CheckSum && job.CheckSumMethod == csmModulo10) {
        std::string data;
        if (!DigitsWithCheck(job, 13, data))
            return false;
        job.Text = std::move(data);
    } else if (job.Text.size() != 13) {
        job.Text = SetLen(job.Text, 13);
        if (job.CheckSum)
            job.Text = DoCheckSumming(std::string_view(job.Text).substr(1), job.CheckSumMethod);
    }
    if (job.Text.size() != 13)
        return FailLen(job, 13);
    const std::string &data = job.Text;
    job.TextReal = data;
    const char *parity = Ean13Parity[Digit(data[0])];
    std::string &p = job.Pattern;
    p.reserve(95);
    p = "505";
    for (int i = 0; i < 6; ++i)
        p += LeftDigit(parity[i] != 'A', data[1 + i]);
    p += "05050";
    AppendDigits(p, std::string_view(data).substr(7, 6), SetR);
    p += "505";
    return true;
}

bool Code_UPC_A(TbcEncodeJob &job)
{
    if (job.CheckSum) {
        std::string data;
        if (!DigitsWithCheck(job, 12, data))
            return false;
        job.Text = std::move(data);
    } else {
        job.Text = SetLen(job.Text, 12);
    }
    if (job.Text.size() != 12)
        return FailLen(job, 12);
    const std::string &data = job.Text;
    job.TextReal = data;
    std::string &p = job.Pattern;
    p.reserve(95);
    p = "505";
    AppendDigits(p, std::string_view(data).substr(0, 6), SetL);
    p += "05050";
    AppendDigits(p, std::string_view(data).substr(6, 6), SetR);
    p += "505";
    return true;
}

bool Code_UPC_E0(TbcEncodeJob &job)
{
    return UpcE(job, '0');
}

bool Code_UPC_E1(TbcEncodeJob &job)
{
    return UpcE(job, '1');
}

bool Code_Supp5(TbcEncodeJob &job)
{
    // Five digits, or five and their check digit, which must be the one the five give (only
    // the parity encodes it); more cannot be held.
    if (job.Text.size() > (job.CheckSum ? 6u : 5u))
        return FailLen(job, job.CheckSum ? 6 : 5);
    const std::string five = SetLen(std::string_view(job.Text).substr(0, 5), 5);
    const char check = SupplementCheckDigit(five);
    if (job.Text.size() == 6 && job.Text.back() != check)
        return FailCheckDigit(job, check);
    job.Text = five;
    if (job.CheckSum)
        job.Text += check;
    job.TextReal = job.Text;
    const char *parity = UpcEParity[Digit(check)];
    std::string &p = job.Pattern;
    p.reserve(47);
    p = "506";
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            p += "05";
        p += LeftDigit(parity[i + 1] == 'E', five[i]);
    }
    return true;
}

bool Code_Supp2(TbcEncodeJob &job)
{
    if (job.Text.size() > 2)
        return FailLen(job, 2);
    job.Text = SetLen(job.Text, 2);
    job.TextReal = job.Text;
    const int value = Digit(job.Text[0]) * 10 + Digit(job.Text[1]);
    const int parity = value % 4; // 0 LL, 1 LG, 2 GL, 3 GG
    std::string &p = job.Pattern;
    p.reserve(20);
    p = "506";
    p += LeftDigit(parity & 2, job.Text[0]);
    p += "05";
    p += LeftDigit(parity & 1, job.Text[1]);
    return true;
}
