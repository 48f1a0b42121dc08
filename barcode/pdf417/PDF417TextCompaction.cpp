#include "barcode/pdf417/PDF417TextCompaction.h"

#include <array>
#include <string_view>

namespace PDF417 {

namespace {

enum TSubMode { Alpha, Lower, Mixed, Punct };

constexpr std::uint8_t Bit(TSubMode mode)
{
    return std::uint8_t(1u << mode);
}

// Switching values (ISO/IEC 15438 Table 2).
constexpr int kToLower = 27;      // ll from Alpha or Mixed
constexpr int kShiftAlpha = 27;   // as from Lower
constexpr int kToMixed = 28;      // ml from Alpha or Lower
constexpr int kMixedToAlpha = 28; // al from Mixed
constexpr int kMixedToPunct = 25; // pl from Mixed
constexpr int kShiftPunct = 29;   // ps from Alpha, Lower or Mixed
constexpr int kPunctToAlpha = 29; // al from Punctuation
constexpr int kByteShift = 913;

// Characters of the Mixed and Punctuation sub-modes by value. A character in both (CR, HT,
// comma, colon, hyphen, full stop, dollar, slash, asterisk) has the same value in each.
constexpr std::string_view kMixedChars{"0123456789&\r\t,:#-.$/+%*=^", 25};
constexpr std::string_view kPunctChars{";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'", 29};

struct TTextChar {
    std::uint8_t modes = 0; // Bit(sub-mode) for every sub-mode holding the byte
    std::uint8_t value = 0; // its value there
};

constexpr std::array<TTextChar, 256> BuildTable()
{
    std::array<TTextChar, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c)
        t[std::size_t(c)] = {Bit(Alpha), std::uint8_t(c - 'A')};
    for (int c = 'a'; c <= 'z'; ++c)
        t[std::size_t(c)] = {Bit(Lower), std::uint8_t(c - 'a')};
    for (std::size_t v = 0; v < kMixedChars.size(); ++v) {
        TTextChar &e = t[std::uint8_t(kMixedChars[v])];
        e.modes |= Bit(Mixed);
        e.value = std::uint8_t(v);
    }
    for (std::size_t v = 0; v < kPunctChars.size(); ++v) {
        TTextChar &e = t[std::uint8_t(kPunctChars[v])];
        e.modes |= Bit(Punct);
        e.value = std::uint8_t(v);
    }
    t[' '] = {std::uint8_t(Bit(Alpha) | Bit(Lower) | Bit(Mixed)), 26};
    return t;
}

constexpr std::array<TTextChar, 256> kTextChars = BuildTable();

static_assert(kTextChars[','].modes == (Bit(Mixed) | Bit(Punct)) && kTextChars[','].value == 13);
static_assert(kTextChars['\n'].modes == Bit(Punct) && kTextChars['\n'].value == 15);
static_assert(kTextChars['^'].value == 24 && kTextChars['\''].value == 28);

// Pairs values into codewords 30 * first + second.
class TValueWriter {
public:
    explicit TValueWriter(std::vector<int> &out) : FOut(out) {}
    void Value(int v)
    {
        if (FPending < 0) {
            FPending = v;
        } else {
            FOut.push_back(FPending * 30 + v);
            FPending = -1;
        }
    }
    bool Odd() const { return FPending >= 0; }
    void Raw(int codeword) { FOut.push_back(codeword); }

private:
    std::vector<int> &FOut;
    int FPending = -1;
};

class TTextCompactor {
public:
    TTextCompactor(const std::uint8_t *bytes, int end, std::vector<int> &out) : FBytes(bytes), FEnd(end), FOut(out) {}

    void Run(int start)
    {
        for (int i = start; i < FEnd; ++i) {
            const TTextChar ch = kTextChars[FBytes[i]];
            if (ch.modes & Bit(FMode)) {
                FOut.Value(ch.value);
            } else if (ch.modes == 0) {
                ByteShift(FBytes[i]);
            } else if (FMode == Punct) {
                // Back to Alpha, then the byte once more from there.
                FOut.Value(kPunctToAlpha);
                FMode = Alpha;
                --i;
            } else {
                SwitchFor(ch.modes, i);
                FOut.Value(ch.value);
            }
        }
        if (FOut.Odd())
            FOut.Value(kShiftPunct);
    }

private:
    bool NextTwoIn(int i, TSubMode mode) const
    {
        return i + 2 < FEnd && (kTextChars[FBytes[i + 1]].modes & Bit(mode)) &&
               (kTextChars[FBytes[i + 2]].modes & Bit(mode));
    }

    void ByteShift(std::uint8_t b)
    {
        // The shift must start a codeword: a half-filled one is completed with 29, which
        // leaves Punctuation for Alpha and is an unused shift in the other sub-modes.
        if (FOut.Odd()) {
            FOut.Value(kShiftPunct);
            if (FMode == Punct)
                FMode = Alpha;
        }
        FOut.Raw(kByteShift);
        FOut.Raw(b);
    }

    // Punctuation is latched only for a run of three; a single one is shifted.
    void ToPunct(int i, bool fromMixed)
    {
        if (NextTwoIn(i, Punct)) {
            if (!fromMixed)
                FOut.Value(kToMixed);
            FOut.Value(kMixedToPunct);
            FMode = Punct;
        } else {
            FOut.Value(kShiftPunct);
        }
    }

    void SwitchFor(std::uint8_t modes, int i)
    {
        switch (FMode) {
        case Alpha:
            if (modes & Bit(Lower)) {
                FOut.Value(kToLower);
                FMode = Lower;
            } else if (modes & Bit(Mixed)) {
                FOut.Value(kToMixed);
                FMode = Mixed;
            } else {
                ToPunct(i, false);
            }
            break;
        case Lower:
            if (modes & Bit(Alpha)) {
                // A run of capitals latches back (ml, al); a single one is shifted.
                if (NextTwoIn(i, Alpha)) {
                    FOut.Value(kToMixed);
                    FOut.Value(kMixedToAlpha);
                    FMode = Alpha;
                } else {
                    FOut.Value(kShiftAlpha);
                }
            } else if (modes & Bit(Mixed)) {
                FOut.Value(kToMixed);
                FMode = Mixed;
            } else {
                ToPunct(i, false);
            }
            break;
        case Mixed:
            if (modes & Bit(Lower)) {
                FOut.Value(kToLower);
                FMode = Lower;
            } else if (modes & Bit(Alpha)) {
                FOut.Value(kMixedToAlpha);
                FMode = Alpha;
            } else {
                ToPunct(i, true);
            }
            break;
        case Punct:
            break;
        }
    }

    const std::uint8_t *FBytes;
    int FEnd;
    TValueWriter FOut;
    TSubMode FMode = Alpha;
};

} // namespace

void CompactText(const std::uint8_t *bytes, int start, int end, std::vector<int> &out)
{
    TTextCompactor(bytes, end, out).Run(start);
}

} // namespace PDF417
