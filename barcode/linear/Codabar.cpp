/*
 * Builds a Codabar pattern: a start character, the data characters and a stop character, each made
 * of seven alternating bars and spaces (narrow or wide) and separated by one narrow space.
 * Code_Codabar strips optional start and stop letters from the ends of the text, then looks each
 * remaining byte up in a byte index and refuses unknown bytes and inner letters A to D.
 */
#include "barcode/linear/Codabar.h"

#include <array>

namespace {

constexpr char CodabarChars[] = "0123456789-$:/.+ABCD";
// Bar, space ... bar: which of the seven elements are wide.
constexpr const char *CodabarWide[20] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001", "0100100", "0110000", "1001000",
    "0001100", "0011000", "1000101", "1010001", "1010100", "0010101", "0011010", "0101001", "0001011", "0001110",
};
// The index of 'A' in CodabarChars; every index from here on is a start/stop letter A to D.
constexpr int FirstStartStop = 16;

constexpr std::array<int8_t, 256> MakeIndex()
{
    std::array<int8_t, 256> index{};
    index.fill(-1);
    for (int i = 0; i < 20; ++i)
        index[static_cast<unsigned char>(CodabarChars[i])] = int8_t(i);
    return index;
}
constexpr std::array<int8_t, 256> CodabarIndex = MakeIndex();

void AppendChar(std::string &p, int index)
{
    const char *wide = CodabarWide[index];
    for (int k = 0; k < 7; ++k) {
        // Even elements are bars ('6' wide, '5' narrow) and odd ones are spaces ('1' wide, '0'
        // narrow), so each character starts and ends with a bar.
        if (k % 2 == 0)
            p += wide[k] == '1' ? '6' : '5';
        else
            p += wide[k] == '1' ? '1' : '0';
    }
}

bool IsStartStop(char c)
{
    return c >= 'A' && c <= 'D';
}

} // namespace

bool Code_Codabar(TbcEncodeJob &job)
{
    std::string_view data = job.Text;
    int start = CodabarIndex['A'];
    int stop = CodabarIndex['B'];
    // A lone letter such as "C" is taken as the start, which leaves the default stop B and no
    // data.
    if (!data.empty() && IsStartStop(data.front())) {
        start = CodabarIndex[static_cast<unsigned char>(data.front())];
        data.remove_prefix(1);
    }
    if (!data.empty() && IsStartStop(data.back())) {
        stop = CodabarIndex[static_cast<unsigned char>(data.back())];
        data.remove_suffix(1);
    }
    std::string &p = job.Pattern;
    p.reserve((data.size() + 2) * 8);
    AppendChar(p, start);
    p += '0';
    for (char c : data) {
        // A start/stop letter inside the data would end the symbol for a reader.
        const int index = CodabarIndex[static_cast<unsigned char>(c)];
        if (index < 0)
            return job.Fail(TBarcodeReason::BadCharacter, {RefusedCharacter(c)});
        if (index >= FirstStartStop)
            return job.Fail(TBarcodeReason::StartStopInside, {RefusedCharacter(c)});
        AppendChar(p, index);
        p += '0';
    }
    AppendChar(p, stop);
    // The readable text keeps any typed start and stop letters.
    job.TextReal = job.Text;
    return true;
}
