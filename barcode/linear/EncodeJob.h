#pragma once
// What every linear encoder works on: the engine's text (which some symbologies rewrite),
// the check-digit options, and the two results, the pattern string and the human-readable
// text. Encoders never throw: they report a refusal through Fail() so that the content
// check can ask an encoder whether a text encodes without paying for an exception.
#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

#include "barcode/linear/BarcodeTypes.h"
#include "barcode/refusal/BarcodeRefusal.h"

struct TbcEncodeJob {
    std::string &Text;     // the engine's Text; an encoder may rewrite it
    std::string &Pattern;  // receives the pattern string (one character per element)
    std::string &TextReal; // receives the human-readable text
    std::string &Scratch;  // working buffers an encoder may use freely
    std::string &Scratch2;
    TbcBarcodeType Typ;
    bool CheckSum;
    TbcCheckSumMethod CheckSumMethod;
    TBarcodeRefusal Refusal; // why the text was refused; none while the job succeeds

    // Refuses the text for `reason`; the symbology's name comes first among the values.
    bool Fail(TBarcodeReason reason, std::initializer_list<QString> more = {});
};

using TbcEncoder = bool (*)(TbcEncodeJob &job);

// The symbology's name as the property frame lists it ("EAN13", "Code128C"); the ordinal for
// one no symbology has.
QString SymbologyName(TbcBarcodeType typ);

// `text` left-padded with "0" to `n` characters; a longer text is returned whole.
std::string SetLen(std::string_view text, size_t n);
// The modulo-10 check digit (weights 3, 1, 3 ... from the rightmost digit) as a character.
char Modulo10Digit(std::string_view digits);
// `text` with its modulo-10 check digit appended under csmModulo10, unchanged under csmNone.
std::string DoCheckSumming(std::string_view text, TbcCheckSumMethod method);
// Turns the width digits "1".."4" appended from `from` on into pattern characters in place,
// alternating bar and space from a bar.
void WidthsToPattern(std::string &widths, size_t from = 0);
