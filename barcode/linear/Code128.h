#pragma once
// Code 128 (ISO/IEC 15417) and GS1-128, with the control sequences users type into the
// text: "&A;", "&B;", "&C;" select a code set, "&S;" shifts one character between sets A
// and B, "&1;" to "&4;" (and "&FNC1;") are the function characters. The automatic types
// choose the code sets themselves.
#include <string>
#include <string_view>

#include "barcode/linear/EncodeJob.h"

enum class TCode128Set { None, A, B, C };

struct TCode128Token {
    char Control;          // 'A', 'B', 'C', 'S', '1'..'4' for a control sequence, else 0
    std::string_view Data; // the characters of a data token (empty past the end)
};

bool Code_128(TbcEncodeJob &job);

// Reads the token at `p` with `set` in force and moves `p` past it.
TCode128Token NextCode128Token(std::string_view text, size_t &p, TCode128Set set);
// `text` without its code-set and shift sequences, and without the function sequences too
// when `functions` is set.
void StripCode128Controls(std::string_view text, bool functions, std::string &out);
// The length of the digit run (at least four digits taken in pairs, "&1;" allowed among
// them) that starts at `p`; 0 when none does.
size_t IsCode128DigitRun(std::string_view text, size_t p);
// Appends the next run of `text` from `p`, preceded by the code-set or shift sequence it
// needs with `q` in force; moves `p` past the run and updates `q`.
void NextCode128Run(std::string_view text, size_t &p, TCode128Set &q, std::string &out);
// `text` with code sets chosen automatically (its own code-set and shift sequences dropped).
void AutoCode128Sets(std::string_view text, std::string &out, std::string &scratch);
