#pragma once
// Why an encoder refuses a text, or a symbol its settings would leave empty: one reason of a
// fixed list and the values its message names (the symbology, the character, the number of
// digits). The encoders report reasons, never sentences; the sentence is made from the
// language files whenever the refusal is shown (RefusalText), so the same refusal reads in
// the language the user chose at that moment, whichever layer shows it.
#include <QString>
#include <QStringList>
#include <string_view>

#include "platform/AppError.h"

enum class TBarcodeReason {
    None,
    NotNumeric,          // %1 symbology, %2 the first character that is no digit
    UnknownSymbology,    // %1 the ordinal a file stored
    PatternFault,        // an encoder built a pattern character outside the alphabet
    TooManyDigits,       // %1 symbology, %2 the most digits it holds, %3 the digits given
    DigitPairs,          // %1 symbology: digits go in pairs and one is left over
    BadCharacter,        // %1 symbology, %2 the character it cannot hold
    StartStopInside,     // %1 symbology, %2 a start/stop letter inside the data
    CannotEncode,        // %1 symbology
    EmptyText,           // %1 symbology
    TextTooBig,          // %1 symbology
    TextTooBigForSize,   // %1 the fixed symbol size, rows x columns
    CodePageUnsupported, // %1 code page
    CodePageLacks,       // %1 code page
    ShiftJisLacks,       //
    ModuleSize,          // %1 module width, %2 module height in pixels, one of them not above 0
    NoRoom,              // the item's width or height is not above 0
    WrongCheckDigit,     // %1 symbology, %2 the check digit the other digits give, %3 the one typed
    BarsTooNarrow,       // %1 symbology, %2 mm the symbol needs, %3 the resolution in dpi, %4 mm it has
    PastLabelEdge,       // %1 symbology, %2 mm the symbol would reach past the label's edge
};

struct TBarcodeRefusal {
    TBarcodeReason Reason = TBarcodeReason::None;
    QStringList Args;

    bool Refused() const { return Reason != TBarcodeReason::None; }
    friend bool operator==(const TBarcodeRefusal &, const TBarcodeRefusal &) = default;
};

// How a refused character is named: itself when it is printable ASCII, else its code
// ("0x1D"), which reads the same in every language.
QString RefusedCharacter(char c);

// The refusal as the user reads it, in the language chosen now; empty for no refusal.
QString RefusalText(const TBarcodeRefusal &refusal);

// Raised by an encoder that refuses its text (the linear engine, the PDF417 encoder). It is
// an EAppError, so whoever reports it shows RefusalText in the language of the moment it was
// raised; Refusal() keeps the reason for callers that tell reasons apart.
class EBarcodeError : public EAppError {
public:
    explicit EBarcodeError(TBarcodeRefusal refusal);
    const TBarcodeRefusal &Refusal() const noexcept { return FRefusal; }

private:
    TBarcodeRefusal FRefusal;
};
