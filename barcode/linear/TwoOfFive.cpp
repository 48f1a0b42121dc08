#include "barcode/linear/TwoOfFive.h"

namespace {

// Per digit, which of the five elements are wide.
constexpr const char *DigitWide[10] = {"00110", "10001", "01001", "11000", "00101",
                                       "10100", "01100", "00011", "10010", "01010"};

const char *Wide(char digit)
{
    return DigitWide[digit - '0'];
}

} // namespace

bool Code_2_5_interleaved(TbcEncodeJob &job)
{
    if (job.CheckSum && job.Text.size() % 2 == 1)
        job.Text = DoCheckSumming(job.Text, job.CheckSumMethod);
    // Pairs are the only thing the symbology can hold: rather than leave the last digit out
    // of the symbol, an odd count is refused.
    if (job.Text.size() % 2 == 1)
        return job.Fail(TBarcodeReason::DigitPairs);
    job.TextReal = job.Text;
    std::string &p = job.Pattern;
    p.reserve(7 + job.Text.size() * 5);
    p = "5050";
    for (size_t i = 0; i + 1 < job.Text.size(); i += 2) {
        const char *bars = Wide(job.Text[i]);
        const char *spaces = Wide(job.Text[i + 1]);
        for (int k = 0; k < 5; ++k) {
            p += bars[k] == '1' ? '6' : '5';
            p += spaces[k] == '1' ? '1' : '0';
        }
    }
    p += "605";
    return true;
}

bool Code_2_5_industrial(TbcEncodeJob &job)
{
    job.TextReal = job.Text;
    std::string &p = job.Pattern;
    p.reserve(16 + job.Text.size() * 10);
    // The wide bars of start and stop are two narrow bars side by side.
    p = "55055050";
    for (char digit : job.Text) {
        const char *wide = Wide(digit);
        for (int k = 0; k < 5; ++k)
            p += wide[k] == '1' ? "60" : "50";
    }
    p += "55050550";
    return true;
}

bool Code_2_5_matrix(TbcEncodeJob &job)
{
    job.TextReal = job.Text;
    std::string &p = job.Pattern;
    p.reserve(11 + job.Text.size() * 6);
    p = "705050";
    for (char digit : job.Text) {
        const char *wide = Wide(digit);
        for (int k = 0; k < 5; ++k) {
            if (k % 2 == 0)
                p += wide[k] == '1' ? '6' : '5';
            else
                p += wide[k] == '1' ? '1' : '0';
        }
        p += '0';
    }
    p += "70505";
    return true;
}
