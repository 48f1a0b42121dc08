/*
 * Encodes Code 128 text into a widths string of start, data, check and stop characters. The text
 * is read as tokens: either a control written as &, letter, ; (set A, B or C, shift S, functions 1
 * to 4, in either case) or data, which is one byte in sets A and B and a digit pair in set C. For
 * the automatic types, the typed set and shift tokens are dropped and NextCode128Run chooses the
 * sets anew, switching to C for four digits or more. Code_128 then walks the tokens, writes each
 * value and sums the weighted modulo-103 check.
 */
#include "barcode/linear/Code128.h"

#include <algorithm>

namespace {

// Element widths of the values 0..105.
constexpr const char *Code128Widths[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232",
};
constexpr const char *StopWidths = "2331112"; // stop character and final bar

constexpr int ValueFnc3 = 96;
constexpr int ValueFnc2 = 97;
constexpr int ValueShift = 98;
constexpr int ValueCodeC = 99;
constexpr int ValueCodeB = 100; // FNC4 in code set B
constexpr int ValueCodeA = 101; // FNC4 in code set A
constexpr int ValueFnc1 = 102;
// Start A. Code_128 adds the set's distance from A to this value, giving Start B (104) and Start C
// (105).
constexpr int ValueStartA = 103;

bool IsControlLetter(char c)
{
    switch (c) {
    case 'A':
    case 'B':
    case 'C':
    case 'S':
    case '1':
    case '2':
    case '3':
    case '4':
        return true;
    default:
        return false;
    }
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a data token in a code set; -1 when the set lacks it.
int LookUp(std::string_view data, TCode128Set set)
{
    if (set == TCode128Set::C) {
        // A pair such as "07" gives 7; a single character or a non-digit gives -1.
        if (data.size() == 2 && IsDigit(data[0]) && IsDigit(data[1]))
            return (data[0] - '0') * 10 + (data[1] - '0');
        return -1;
    }
    if (data.size() != 1)
        return -1;
    const auto c = static_cast<unsigned char>(data[0]);
    if (set == TCode128Set::A) {
        // Set A holds control bytes 0 to 31 at values 64 to 95 and bytes 32 to 95 at values 0 to
        // 63. For example, a tab (9) is 73.
        if (c < 32)
            return c + 64;
        return c <= 95 ? c - 32 : -1;
    }
    // Set B holds bytes 32 to 127 at values 0 to 95.
    return (c >= 32 && c <= 127) ? c - 32 : -1;
}

enum class TCharClass { A, B, AB };

// Characters neither set holds count as class A, so that encoding them fails later.
TCharClass ClassOf(char ch)
{
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c <= 95)
        return TCharClass::AB;
    if (c >= 96 && c <= 127)
        return TCharClass::B;
    return TCharClass::A;
}

void RemoveAll(std::string &text, std::string_view what)
{
    size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos)
        text.erase(at, what.size());
}

void ReplaceAll(std::string &text, std::string_view what, std::string_view with)
{
    size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos) {
        text.replace(at, what.size(), with);
        at += with.size();
    }
}

TCode128Set Other(TCode128Set set)
{
    return set == TCode128Set::A ? TCode128Set::B : TCode128Set::A;
}

// Refuses data the set in force cannot hold: a digit left over in set C (digits go in
// pairs there), or the first character the set lacks.
bool Unreadable(TbcEncodeJob &job, std::string_view data, TCode128Set set)
{
    // Set C reads a single digit only at the end of the text, so an odd digit count fails here.
    // For example, "&C;123" reads 12 and then a lone 3.
    if (set == TCode128Set::C && data.size() == 1 && IsDigit(data[0]))
        return job.Fail(TBarcodeReason::DigitPairs);
    // Otherwise the first byte the set cannot hold is named; in set C, that is the first
    // non-digit.
    for (char c : data)
        if (set != TCode128Set::C || !IsDigit(c))
            return job.Fail(TBarcodeReason::BadCharacter, {RefusedCharacter(c)});
    return job.Fail(TBarcodeReason::CannotEncode);
}

} // namespace

TCode128Token NextCode128Token(std::string_view text, size_t &p, TCode128Set set)
{
    if (p >= text.size())
        return {0, {}};
    // A control needs all three characters, and its letter must be a control letter. A lone & or a
    // &X; with any other letter is read as data.
    if (text[p] == '&' && p + 2 < text.size() && text[p + 2] == ';' && IsControlLetter(Upper(text[p + 1]))) {
        const char control = Upper(text[p + 1]);
        const std::string_view data = text.substr(p, 3);
        p += 3;
        return {control, data};
    }
    // Set C takes a pair but falls back to one character at the end of the text, so that
    // Unreadable can refuse it.
    const size_t n = (set == TCode128Set::C && p + 1 < text.size()) ? 2 : 1;
    const std::string_view data = text.substr(p, n);
    p += n;
    return {0, data};
}

void StripCode128Controls(std::string_view text, bool functions, std::string &out)
{
    out.clear();
    size_t p = 0;
    while (p < text.size()) {
        const TCode128Token token = NextCode128Token(text, p, TCode128Set::None);
        const bool setOrShift =
            token.Control == 'A' || token.Control == 'B' || token.Control == 'C' || token.Control == 'S';
        // Set and shift tokens are always dropped; function tokens are dropped only when
        // `functions` is set.
        if (setOrShift || (functions && token.Control != 0))
            continue;
        out.append(token.Data);
    }
}

size_t IsCode128DigitRun(std::string_view text, size_t p)
{
    size_t i = p;
    size_t digits = 0;
    while (i < text.size()) {
        // An FNC1 token may sit between digit pairs without ending the run, but only the digits
        // count toward the minimum.
        if (text.substr(i, 3) == "&1;") {
            i += 3;
        } else if (i + 1 < text.size() && IsDigit(text[i]) && IsDigit(text[i + 1])) {
            i += 2;
            digits += 2;
        } else {
            break;
        }
    }
    // A run needs four digits or more. For example, "12345" gives 4 and leaves the 5 to the next
    // run, while "123" gives 0.
    return digits >= 4 ? i - p : 0;
}

void NextCode128Run(std::string_view text, size_t &p, TCode128Set &q, std::string &out)
{
    if (const size_t run = IsCode128DigitRun(text, p)) {
        if (q != TCode128Set::C)
            out += "&C;";
        q = TCode128Set::C;
        out.append(text.substr(p, run));
        p += run;
        return;
    }
    TCharClass s = ClassOf(text[p]);
    size_t end = p + 1;
    // The span grows while its bytes share a set. A byte that fits either set fits anything, and
    // the first A-only or B-only byte fixes the class. A byte of the other class, or the start of
    // a digit run, ends the span.
    while (end < text.size() && !IsCode128DigitRun(text, end)) {
        const TCharClass next = ClassOf(text[end]);
        if (next != TCharClass::AB) {
            if (s == TCharClass::AB)
                s = next;
            else if (s != next)
                break;
        }
        ++end;
    }
    const TCode128Set set = s == TCharClass::A ? TCode128Set::A : TCode128Set::B;
    if (set != q) {
        // A single byte needing the other of sets A and B is shifted in, and q is kept. For
        // example, in set B "ab\x01cd" becomes "&B;ab&S;\x01cd". From set C, or at the start, a
        // full set token is written instead.
        if (end - p == 1 && (q == TCode128Set::A || q == TCode128Set::B)) {
            out += "&S;";
        } else {
            out += set == TCode128Set::A ? "&A;" : "&B;";
            q = set;
        }
    }
    out.append(text.substr(p, end - p));
    p = end;
}

void AutoCode128Sets(std::string_view text, std::string &out, std::string &scratch)
{
    StripCode128Controls(text, false, scratch);
    out.clear();
    TCode128Set q = TCode128Set::None;
    size_t p = 0;
    while (p < scratch.size())
        NextCode128Run(scratch, p, q, out);
}

bool Code_128(TbcEncodeJob &job)
{
    // The human-readable text drops the four function tokens.
    job.TextReal = job.Text;
    for (std::string_view function : {"&1;", "&2;", "&3;", "&4;"})
        RemoveAll(job.TextReal, function);

    std::string &work = job.Scratch2;
    const auto invalid = [&job] { return job.Fail(TBarcodeReason::CannotEncode); };
    switch (job.Typ) {
    case bcCode128:
    case bcCodeEAN128:
        job.Scratch = job.Text;
        ReplaceAll(job.Scratch, "&FNC1;", "&1;");
        // job.Pattern serves as AutoCode128Sets' scratch buffer here. It is cleared only after
        // `work` is built, so these steps must stay in this order.
        AutoCode128Sets(job.Scratch, work, job.Pattern);
        break;
    default: {
        const bool setA = job.Typ == bcCode128A || job.Typ == bcCodeEAN128A;
        const bool setB = job.Typ == bcCode128B || job.Typ == bcCodeEAN128B;
        // Each fixed type opens with its own set token; bcCode128C and bcCodeEAN128C fall through
        // to set C.
        work = setA ? "&A;" : setB ? "&B;" : "&C;";
        work += job.Text;
        ReplaceAll(work, "&FNC1;", "&1;");
        break;
    }
    }
    // The EAN128 types get FNC1 right after the opening set token. On an empty automatic text, the
    // FNC1 lands first, and the check below then refuses the text.
    if (job.Typ >= bcCodeEAN128)
        work.insert(std::min<size_t>(3, work.size()), "&1;");

    size_t p = 0;
    const TCode128Token first = NextCode128Token(work, p, TCode128Set::None);
    if (first.Control != 'A' && first.Control != 'B' && first.Control != 'C')
        return invalid();
    TCode128Set set = first.Control == 'A' ? TCode128Set::A : first.Control == 'B' ? TCode128Set::B : TCode128Set::C;

    std::string &widths = job.Pattern;
    widths.clear();
    widths.reserve(work.size() * 6 + 20);
    int value = ValueStartA + int(set) - int(TCode128Set::A);
    // The start value counts with weight 1, and the following values with weights 1, 2, 3 and so
    // on. For example, Start B (104) then "A" (33) sums to 137, and 137 % 103 gives a check value
    // of 34.
    int checksum = value;
    int weight = 1;
    widths += Code128Widths[value];
    bool shifted = false;
    const auto write = [&](int v) {
        widths += Code128Widths[v];
        checksum += weight * v;
        ++weight;
    };
    while (p < work.size()) {
        const TCode128Set readSet = shifted ? Other(set) : set;
        const TCode128Token token = NextCode128Token(work, p, readSet);
        // A shift applies to the one data character after it, and set C has neither shift
        // nor FNC2 to FNC4: its values 96 to 100 are digit pairs a reader would print.
        const bool setChange = token.Control == 'A' || token.Control == 'B' || token.Control == 'C';
        if (token.Control != 0 && (shifted || (set == TCode128Set::C && !setChange && token.Control != '1')))
            return invalid();
        switch (token.Control) {
        case 'A':
        case 'B':
        case 'C': {
            const TCode128Set target = token.Control == 'A'   ? TCode128Set::A
                                       : token.Control == 'B' ? TCode128Set::B
                                                              : TCode128Set::C;
            // Naming the set already in force changes nothing; its value would be read as
            // FNC4 or as a digit pair.
            if (target != set) {
                write(target == TCode128Set::A ? ValueCodeA : target == TCode128Set::B ? ValueCodeB : ValueCodeC);
                set = target;
            }
            break;
        }
        case 'S':
            write(ValueShift);
            shifted = true;
            break;
        case '1':
            write(ValueFnc1);
            break;
        case '2':
            write(ValueFnc2);
            break;
        case '3':
            write(ValueFnc3);
            break;
        case '4':
            // FNC4 shares its value with the code of the set in force; set C never reaches this
            // case, because its FNC4 is refused above.
            write(set == TCode128Set::A ? ValueCodeA : ValueCodeB);
            break;
        default: {
            const int v = LookUp(token.Data, readSet);
            if (v < 0)
                return Unreadable(job, token.Data, readSet);
            write(v);
            shifted = false;
            break;
        }
        }
    }
    // A shift with no data character after it is refused.
    if (shifted)
        return invalid();
    widths += Code128Widths[checksum % 103];
    widths += StopWidths;
    WidthsToPattern(widths);
    return true;
}
