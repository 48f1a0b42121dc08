#include "barcode/linear/Code39.h"

#include <array>

#include "barcode/linear/FullAscii.h"

namespace {

struct TCode39Char {
    char Char;
    const char *Wide; // bar, space, bar ... bar: which of the nine elements are wide
};

// ISO/IEC 16388, in value order; the start/stop character "*" comes last and counts as 0,
// so the check value 0 is written as the digit "0".
constexpr TCode39Char Code39Table[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
    {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"}, {'*', "010010100"},
};
constexpr int StarIndex = 43;
constexpr int CheckModulus = 43;

// Character code to table index, -1 for characters Code 39 lacks.
constexpr std::array<int8_t, 256> MakeIndex()
{
    std::array<int8_t, 256> index{};
    index.fill(-1);
    for (int i = 0; i < int(std::size(Code39Table)); ++i)
        index[static_cast<unsigned char>(Code39Table[i].Char)] = int8_t(i);
    return index;
}
constexpr std::array<int8_t, 256> Code39Index = MakeIndex();

void AppendChar(std::string &p, int index)
{
    const char *wide = Code39Table[index].Wide;
    for (int k = 0; k < 9; ++k) {
        if (k % 2 == 0)
            p += wide[k] == '1' ? '6' : '5';
        else
            p += wide[k] == '1' ? '1' : '0';
    }
    p += '0'; // the gap between characters
}

bool Fail(TbcEncodeJob &job, char c)
{
    return job.Fail(TBarcodeReason::BadCharacter, {RefusedCharacter(c)});
}

// Encodes `data` between start and stop, with the modulo-43 check character when asked.
// A character Code 39 lacks fails the job: leaving it out would make the symbol carry other
// data than its text.
bool EncodeData(TbcEncodeJob &job, std::string_view data)
{
    std::string &p = job.Pattern;
    p.reserve((data.size() + 3) * 10);
    AppendChar(p, StarIndex);
    int sum = 0;
    for (char c : data) {
        const int index = Code39Index[static_cast<unsigned char>(c)];
        if (index < 0 || index == StarIndex)
            return Fail(job, c);
        AppendChar(p, index);
        sum += index;
    }
    if (job.CheckSum)
        AppendChar(p, sum % CheckModulus);
    AppendChar(p, StarIndex);
    p.pop_back(); // no gap after the stop character
    return true;
}

} // namespace

bool Code_39(TbcEncodeJob &job)
{
    // A "*" typed at either end stands for the start or stop character that is always
    // drawn; inside the text it cannot be encoded.
    std::string_view data = job.Text;
    if (!data.empty() && data.front() == '*')
        data.remove_prefix(1);
    if (!data.empty() && data.back() == '*')
        data.remove_suffix(1);
    job.TextReal = job.Text;
    return EncodeData(job, data);
}

bool Code_39Extended(TbcEncodeJob &job)
{
    job.Scratch.clear();
    if (!Code39FullAscii(job.Text, job.Scratch))
        return Fail(job, FirstBeyondAscii(job.Text));
    job.TextReal = job.Scratch;
    return EncodeData(job, job.Scratch);
}
