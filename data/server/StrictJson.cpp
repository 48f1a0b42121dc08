/*
 * Checks a request with a recursive-descent reader that only moves a pointer and builds nothing.
 * IsStrictJson first checks the UTF-8, then Document reads one value between optional blanks and
 * demands the end of the text. Value picks the rule by the first byte, and Object and Array
 * recurse through Value with a depth count. String and Escape enforce the string rules. Any false
 * return ends the whole scan at once.
 */
#include "data/server/StrictJson.h"

#include "platform/CodePage.h"

namespace {

class TStrictReader {
public:
    // FAt and FEnd point into the caller's array, which must outlive the reader.
    explicit TStrictReader(const QByteArray &text)
        : FAt(reinterpret_cast<const unsigned char *>(text.constData())), FEnd(FAt + text.size())
    {
    }

    bool Document()
    {
        SkipBlanks();
        if (!Value(0))
            return false;
        SkipBlanks();
        // Bytes left after the value, such as a second object, make the text fail.
        return FAt == FEnd;
    }

private:
    bool AtEnd() const { return FAt == FEnd; }
    // Peek reads without a bounds check; each caller tests AtEnd first.
    unsigned char Peek() const { return *FAt; }
    bool Take(unsigned char c)
    {
        if (AtEnd() || Peek() != c)
            return false;
        ++FAt;
        return true;
    }
    void SkipBlanks()
    {
        // Only the four JSON whitespace bytes are skipped. A form feed or vertical tab stays and
        // fails the text.
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++FAt;
    }

    bool Value(int depth)
    {
        if (AtEnd())
            return false;
        // Any other first byte goes to Number, which refuses everything but '-' or a digit.
        switch (Peek()) {
        case '{':
            return Object(depth + 1);
        case '[':
            return Array(depth + 1);
        case '"':
            return String();
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number();
        }
    }

    bool Object(int depth)
    {
        // The outermost container is depth 1, so 512 nested objects pass and the 513th fails,
        // which also bounds the recursion.
        if (depth > kMaxJsonDepth)
            return false;
        ++FAt; // '{'
        SkipBlanks();
        // An empty object is accepted, but after a comma a member is required, so {"a":1,} fails
        // at the "}".
        if (Take('}'))
            return true;
        for (;;) {
            SkipBlanks();
            // Keys must be strings, and String also checks that the key is well formed.
            if (AtEnd() || Peek() != '"' || !String())
                return false;
            SkipBlanks();
            if (!Take(':'))
                return false;
            SkipBlanks();
            if (!Value(depth))
                return false;
            SkipBlanks();
            if (Take('}'))
                return true;
            if (!Take(','))
                return false;
        }
    }

    bool Array(int depth)
    {
        if (depth > kMaxJsonDepth)
            return false;
        ++FAt; // '['
        SkipBlanks();
        // [] is accepted; [1,] fails because Value, reached through Number, refuses "]".
        if (Take(']'))
            return true;
        for (;;) {
            SkipBlanks();
            if (!Value(depth))
                return false;
            SkipBlanks();
            if (Take(']'))
                return true;
            if (!Take(','))
                return false;
        }
    }

    bool Word(const char *word)
    {
        // Compared byte by byte, so "tru" fails. Letters after a whole word, as in truex, are left
        // for the enclosing rule, which then finds no comma or end.
        for (; *word; ++word)
            if (!Take(static_cast<unsigned char>(*word)))
                return false;
        return true;
    }

    bool Digits()
    {
        const unsigned char *from = FAt;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9')
            ++FAt;
        return FAt != from;
    }

    bool Number()
    {
        Take('-');
        // A leading zero stands alone: for 01 the 0 is taken and the 1 is left, so Document fails
        // on it. Otherwise a digit 1 to 9 must start the integer part.
        if (!Take('0') && (AtEnd() || Peek() < '1' || Peek() > '9' || !Digits()))
            return false;
        // A fraction needs at least one digit, so 1. fails; the exponent likewise, so 1e and 1e+
        // fail.
        if (Take('.') && !Digits())
            return false;
        if (Take('e') || Take('E')) {
            if (!Take('+'))
                Take('-');
            if (!Digits())
                return false;
        }
        return true;
    }

    // Four hexadecimal digits after "\u".
    bool Hex4(unsigned &unit)
    {
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            if (AtEnd())
                return false;
            const unsigned char c = *FAt++;
            // Shifts in one hex digit per step: 00e9 gives 0xE9.
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                unit |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                unit |= unsigned(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // An escape after the backslash; a high surrogate must be followed at once by the
    // escape of a low one, and a low one never stands alone.
    bool Escape()
    {
        if (AtEnd())
            return false;
        switch (*FAt++) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        unsigned unit = 0;
        if (!Hex4(unit))
            return false;
        // A low surrogate (DC00 to DFFF) can never come first.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit < 0xD800 || unit > 0xDBFF)
            return true;
        unsigned low = 0;
        return Take('\\') && Take('u') && Hex4(low) && low >= 0xDC00 && low <= 0xDFFF;
    }

    bool String()
    {
        ++FAt; // '"'
        while (!AtEnd()) {
            const unsigned char c = Peek();
            if (c == '"') {
                ++FAt;
                return true;
            }
            // Raw bytes below 0x20, tab, newline and NUL included, are refused inside strings;
            // they must be escaped.
            if (c < 0x20)
                return false;
            if (c == '\\') {
                ++FAt;
                if (!Escape())
                    return false;
            } else {
                // IsValidUtf8 has already passed, and bytes of multi-byte characters are all 0x80
                // or above, so none is taken for a quote or backslash.
                ++FAt; // the whole text is known to be UTF-8
            }
        }
        // Text ending inside a string fails.
        return false;
    }

    const unsigned char *FAt;
    const unsigned char *FEnd;
};

} // namespace

bool IsStrictJson(const QByteArray &text)
{
    // The UTF-8 check runs first, so the reader may step over non-ASCII bytes one at a time.
    return IsValidUtf8(text) && TStrictReader(text).Document();
}
