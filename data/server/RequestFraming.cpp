/*
 * Keeps the request's bytes together with a small scan state (open braces, string and escape
 * flags, last solid byte). Append advances that state over each new piece, and Clear resets all of
 * it between requests.
 */
#include "data/server/RequestFraming.h"

bool TRequestFramer::Append(const char *data, qsizetype size)
{
    FBytes.append(data, size);
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        // Blanks and control characters are passed over, so a newline after the final "}" still
        // leaves the request complete. Bytes of multi-byte UTF-8 characters are 128 or above and
        // count as solid.
        if (static_cast<unsigned char>(c) > 32)
            FLastSolid = c;
        if (FInString) {
            // A backslash consumes exactly the next character, so the quote in the escape \" does
            // not end the string.
            if (FEscape)
                FEscape = false;
            else if (c == '\\')
                FEscape = true;
            else if (c == '"')
                FInString = false;
            continue;
        }
        switch (c) {
        case '"':
            FInString = true;
            break;
        case '{':
            ++FOpen;
            break;
        case '}':
            // A stray "}" closes nothing; it never makes a later "{" count as closed.
            if (FOpen > 0)
                --FOpen;
            break;
        default:
            break;
        }
    }
    return Complete();
}

bool TRequestFramer::Complete() const
{
    return FLastSolid == '}' && FOpen == 0 && !FInString;
}

void TRequestFramer::Clear()
{
    FBytes.clear();
    FOpen = 0;
    FInString = false;
    FEscape = false;
    FLastSolid = 0;
}
