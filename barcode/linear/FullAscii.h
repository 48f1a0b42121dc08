#pragma once
// The full-ASCII replacement tables of Code 39 and Code 93: each character below 128 as one
// or two characters of the symbology's own set. Code 93 writes its four shift characters
// ($), (%), (/), (+) as "[", "]", "{", "}".
#include <string>
#include <string_view>

// Appends the replacement of `text` to `out`; false (with `out` partly written) when the
// text holds a character of code 128 or above, which neither table can express.
bool Code39FullAscii(std::string_view text, std::string &out);
bool Code93FullAscii(std::string_view text, std::string &out);
// The first character of `text` that neither table can express (code 128 or above); NUL
// when there is none.
char FirstBeyondAscii(std::string_view text);
