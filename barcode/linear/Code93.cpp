#include "barcode/linear/Code93.h"

#include <array>

#include "barcode/linear/FullAscii.h"

namespace {

// Value order 0..46: digits, letters, "-", ".", blank, "$", "/", "+", "%", then the shift
// characters ($), (%), (/), (+), held as "[", "]", "{", "}". Six width digits each.
constexpr char Code93Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";
constexpr const char *Code93Widths[47] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211",
};
constexpr int FirstShift = 43;

constexpr std::array<int8_t, 256> MakeIndex()
{
    std::array<int8_t, 256> index{};
    index.fill(-1);
    for (int i = 0; i < 47; ++i)
        index[static_cast<unsigned char>(Code93Chars[i])] = int8_t(i);
    return index;
}
constexpr std::array<int8_t, 256> Code93Index = MakeIndex();

// Weighted sum of the values (one per byte) from the rightmost, weights 1..maxWeight
// repeating, modulo 47.
int CheckValue(std::string_view values, int maxWeight)
{
    int sum = 0;
    int weight = 1;
    for (size_t i = values.size(); i-- > 0;) {
        sum += weight * values[i];
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

// `data` between start and stop with both check characters. The shift characters are data
// only where the full-ASCII replacement wrote them: in a plain Code 93 text a reader would
// take them as shifts and read other characters than the ones typed.
bool EncodeData(TbcEncodeJob &job, std::string_view data, bool allowShifts)
{
    std::string &p = job.Pattern;
    p.reserve((data.size() + 4) * 6 + 1);
    p = "111141";
    // The values, one per byte, for the two weighted sums.
    std::string &values = job.Scratch2;
    values.clear();
    for (char c : data) {
        const int index = Code93Index[static_cast<unsigned char>(c)];
        if (index < 0 || (!allowShifts && index >= FirstShift))
            return job.Fail(TBarcodeReason::BadCharacter, {RefusedCharacter(c)});
        p += Code93Widths[index];
        values += char(index);
    }
    const int c = CheckValue(values, 20);
    // K weighs the data from 2 upward and adds C: C is simply its rightmost value.
    values += char(c);
    const int k = CheckValue(values, 15);
    p += Code93Widths[c];
    p += Code93Widths[k];
    p += "1111411";
    WidthsToPattern(p);
    return true;
}

} // namespace

bool Code_93(TbcEncodeJob &job)
{
    job.TextReal = job.Text;
    return EncodeData(job, job.Text, false);
}

bool Code_93Extended(TbcEncodeJob &job)
{
    job.Scratch.clear();
    if (!Code93FullAscii(job.Text, job.Scratch))
        return job.Fail(TBarcodeReason::BadCharacter, {RefusedCharacter(FirstBeyondAscii(job.Text))});
    job.TextReal = job.Scratch;
    return EncodeData(job, job.Scratch, true);
}
