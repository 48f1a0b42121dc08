#include "barcode/datamatrix/DataMatrixTriples.h"

#include <array>

namespace DataMatrix {
namespace {

// One character of a C40 or Text set: the shift that selects its set (0 = basic set) and its
// value there (ISO/IEC 16022 tables C.1 and C.2).
struct TSetValue {
    std::uint8_t shift;
    std::uint8_t value;
};
using TSetTable = std::array<TSetValue, 128>;

constexpr TSetTable MakeSetTable(bool text)
{
    TSetTable table{};
    for (int c = 0; c < 128; ++c) {
        TSetValue v{};
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        if (c < 32)
            v = {1, std::uint8_t(c)};
        else if (c == ' ')
            v = {0, 3};
        else if (c >= '0' && c <= '9')
            v = {0, std::uint8_t(c - '0' + 4)};
        else if (c <= 47)
            v = {2, std::uint8_t(c - 33)};
        else if (c >= 58 && c <= 64)
            v = {2, std::uint8_t(c - 58 + 15)};
        else if (c >= 91 && c <= 95)
            v = {2, std::uint8_t(c - 91 + 22)};
        else if (text ? lower : upper)
            v = {0, std::uint8_t(c - (text ? 'a' : 'A') + 14)};
        else if (!text)
            v = {3, std::uint8_t(c - 96)}; // 96 to 127
        else if (c == 96)
            v = {3, 0};
        else if (upper)
            v = {3, std::uint8_t(c - 'A' + 1)};
        else
            v = {3, std::uint8_t(c - 123 + 27)}; // 123 to 127
        table[std::size_t(c)] = v;
    }
    return table;
}

constexpr TSetTable kC40 = MakeSetTable(false);
constexpr TSetTable kText = MakeSetTable(true);

// Values of one byte: 1 to 4 (a byte of 128 or more is preceded by shift 2, upper shift).
int ByteValues(const TSetTable &table, std::uint8_t byte, std::uint8_t values[4])
{
    int n = 0;
    if (byte >= 128) {
        values[n++] = 1;
        values[n++] = 30;
        byte -= 128;
    }
    const TSetValue v = table[byte];
    if (v.shift)
        values[n++] = std::uint8_t(v.shift - 1);
    values[n++] = v.value;
    return n;
}

bool PutTriple(TCodewordWriter &out, int a, int b, int c)
{
    const int packed = 1600 * a + 40 * b + c + 1;
    return out.Put(packed / 256) && out.Put(packed % 256);
}

bool EncodeC40Like(std::span<const std::uint8_t> bytes, TCodewordWriter &out, const TSetTable &table, int latch)
{
    // Only whole triples are written in the set: the bytes from the one that starts the
    // unfinished last triple on go to ASCII after the unlatch.
    std::uint8_t values[4];
    std::size_t cut = 0;
    int total = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        total += ByteValues(table, bytes[i], values);
        if (total % 3 == 0)
            cut = i + 1;
    }
    // Latch, the pairs and the unlatch must all fit.
    int tripleValues = 0;
    for (std::size_t i = 0; i < cut; ++i)
        tripleValues += ByteValues(table, bytes[i], values);
    if (!out.Room(2 + tripleValues / 3 * 2))
        return false;
    out.Put(latch);
    std::uint8_t pending[3];
    int held = 0;
    for (std::size_t i = 0; i < cut; ++i) {
        const int n = ByteValues(table, bytes[i], values);
        for (int k = 0; k < n; ++k) {
            pending[held++] = values[k];
            if (held == 3) {
                PutTriple(out, pending[0], pending[1], pending[2]);
                held = 0;
            }
        }
    }
    out.Put(kUnlatch);
    return EncodeAsciiRun(bytes.subspan(cut), out);
}

constexpr int X12Value(std::uint8_t c)
{
    if (c == '\r')
        return 0;
    if (c == '*')
        return 1;
    if (c == '>')
        return 2;
    if (c == ' ')
        return 3;
    if (c >= '0' && c <= '9')
        return c - '0' + 4;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 14;
    return -1;
}

constexpr std::size_t kX12MinRun = 6;

} // namespace

bool EncodeAsciiRun(std::span<const std::uint8_t> bytes, TCodewordWriter &out)
{
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = bytes[i];
        if (b >= '0' && b <= '9' && i + 1 < n && bytes[i + 1] >= '0' && bytes[i + 1] <= '9') {
            if (!out.Put(130 + (b - '0') * 10 + (bytes[i + 1] - '0')))
                return false;
            ++i;
        } else if (!PutAsciiByte(out, b)) {
            return false;
        }
    }
    return true;
}

bool EncodeC40(std::span<const std::uint8_t> bytes, TCodewordWriter &out)
{
    return EncodeC40Like(bytes, out, kC40, kLatchC40);
}

bool EncodeText(std::span<const std::uint8_t> bytes, TCodewordWriter &out)
{
    return EncodeC40Like(bytes, out, kText, kLatchText);
}

bool EncodeX12(std::span<const std::uint8_t> bytes, TCodewordWriter &out)
{
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t run = 0;
        while (i + run < n && X12Value(bytes[i + run]) >= 0)
            ++run;
        if (run >= kX12MinRun) {
            // The run's last (length mod 3) characters cannot form a triple and go to ASCII.
            const std::size_t whole = run - run % 3;
            if (!out.Put(kLatchX12))
                return false;
            for (std::size_t k = 0; k < whole; k += 3) {
                if (!PutTriple(out, X12Value(bytes[i + k]), X12Value(bytes[i + k + 1]), X12Value(bytes[i + k + 2])))
                    return false;
            }
            if (!out.Put(kUnlatch))
                return false;
            i += whole;
            run -= whole;
        }
        // ASCII part: a short run, a run's remainder, and the byte that ended the run.
        const std::size_t stop = std::min(n, i + run + 1);
        for (; i < stop; ++i) {
            if (!PutAsciiByte(out, bytes[i]))
                return false;
        }
    }
    return true;
}

} // namespace DataMatrix
