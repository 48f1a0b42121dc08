/*
 * Rewrites ASCII text into the smaller character sets of Code 39 and Code 93, replacing each byte
 * by one or two characters from a 128-entry table indexed by the byte's code. The Code 93 table
 * writes its shift characters as "[", "]", "{", "}", which the Code 93 encoder accepts as data
 * only on this full-ASCII path. Output is appended to `out`, so callers clear their scratch buffer
 * first. When a byte lies outside ASCII the replacement returns false, and FirstBeyondAscii finds
 * that byte so the refusal can name it.
 */
#include "barcode/linear/FullAscii.h"

namespace {

// ISO/IEC 16388 full ASCII; "-" and "." are written "/M" and "/N" like the other
// punctuation, which every full-ASCII reader maps back.
constexpr const char *Code39Ascii[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O", "$P", "$Q", "$R",
    "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E", " ",  "/A", "/B", "/C", "/D", "/E",
    "/F", "/G", "/H", "/I", "/J", "/K", "/L", "/M", "/N", "/O", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
    "9",  "/Z", "%F", "%G", "%H", "%I", "%J", "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",
    "L",  "M",  "N",  "O",  "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N",
    "%O", "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O", "+P", "+Q",
    "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

// AIM USS Code 93 full ASCII with "[" = ($), "]" = (%), "{" = (/), "}" = (+).
constexpr const char *Code93Ascii[128] = {
    "]U", "[A", "[B", "[C", "[D", "[E", "[F", "[G", "[H", "[I", "[J", "[K", "[L", "[M", "[N", "[O", "[P", "[Q", "[R",
    "[S", "[T", "[U", "[V", "[W", "[X", "[Y", "[Z", "]A", "]B", "]C", "]D", "]E", " ",  "{A", "{B", "{C", "{D", "{E",
    "{F", "{G", "{H", "{I", "{J", "{K", "{L", "{M", "{N", "{O", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
    "9",  "{Z", "]F", "]G", "]H", "]I", "]J", "]V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",
    "L",  "M",  "N",  "O",  "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "]K", "]L", "]M", "]N",
    "]O", "]W", "}A", "}B", "}C", "}D", "}E", "}F", "}G", "}H", "}I", "}J", "}K", "}L", "}M", "}N", "}O", "}P", "}Q",
    "}R", "}S", "}T", "}U", "}V", "}W", "}X", "}Y", "}Z", "]P", "]Q", "]R", "]S", "]T",
};

// Reserves two characters per byte because no table entry is longer. It stops at the first byte of
// 128 or above, leaving in `out` whatever was appended before it. With the Code 39 table, "a-"
// becomes "+A/M".
bool Replace(const char *const (&table)[128], std::string_view text, std::string &out)
{
    out.reserve(out.size() + text.size() * 2);
    for (char c : text) {
        // The cast matters where char is signed: a byte above 127 would otherwise be negative,
        // pass the test and index before the table.
        const auto code = static_cast<unsigned char>(c);
        if (code >= 128)
            return false;
        out += table[code];
    }
    return true;
}

} // namespace

bool Code39FullAscii(std::string_view text, std::string &out)
{
    return Replace(Code39Ascii, text, out);
}

bool Code93FullAscii(std::string_view text, std::string &out)
{
    return Replace(Code93Ascii, text, out);
}

char FirstBeyondAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 128)
            return c;
    // '\0' is returned only when every byte is ASCII; the callers ask only after a replacement has
    // failed, so a byte is always found there.
    return '\0';
}
