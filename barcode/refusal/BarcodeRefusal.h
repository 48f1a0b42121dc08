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

// What a reason is about, so that a caller tells a content the user must change from a
// setting of the item, the resolution it prints at, or a fault of the program's own.
enum class TReasonSubject {
    Content,  // what the encoder was given: the text, or the symbology number the file stored
    Setting,  // a setting or the size of the item
    Printing, // the symbol at the resolution and on the label it prints on
    Fault,    // an encoder's own fault
};

// Every reason, once: its name, what it is about, the values its message names, and its text
// in the language files (BarcodeTexts.h). The enumeration, the declarations that say what
// each reason is about and the texts the user reads are all made from this one list, so no
// reason can lack one of them, and whoever checks refusals (the fuzz targets' oracles) knows
// every reason there is.
// clang-format off
#define BRX_BARCODE_REASONS(X)                                                                                        \
    X(NotNumeric,          Content,  2, sMsgNotNumeric)          /* symbology, the first character that is no digit */ \
    X(UnknownSymbology,    Content,  1, sMsgUnknownSymbology)    /* the ordinal a file stored */                         \
    X(PatternFault,        Fault,    0, sMsgPatternFault)        /* a pattern character outside the alphabet */          \
    X(TooManyDigits,       Content,  3, sMsgTooManyDigits)       /* symbology, the most digits it holds, those given */  \
    X(DigitPairs,          Content,  1, sMsgDigitPairs)          /* symbology: digits go in pairs, one is left over */   \
    X(BadCharacter,        Content,  2, sMsgBadCharacter)        /* symbology, the character it cannot hold */           \
    X(StartStopInside,     Content,  2, sMsgStartStopInside)     /* symbology, a start/stop letter inside the data */    \
    X(CannotEncode,        Content,  1, sMsgCannotEncodeAs)      /* symbology */                                         \
    X(EmptyText,           Content,  1, sMsgEmptyText)           /* symbology */                                         \
    X(TextTooBig,          Content,  1, sMsgTextTooBig)          /* symbology */                                         \
    X(TextTooBigForSize,   Content,  1, sMsgTextTooBigForSize)   /* the fixed symbol size, rows x columns */             \
    X(CodePageUnsupported, Setting,  1, sMsgCodePageUnsupported) /* code page */                                         \
    X(CodePageLacks,       Content,  1, sMsgCodePageLacks)       /* code page */                                         \
    X(ShiftJisLacks,       Content,  0, sMsgShiftJisLacks)       /* */                                                   \
    X(ModuleSize,          Setting,  2, sMsgModuleSize)          /* module width and height in pixels, one not above 0 */ \
    X(NoRoom,              Setting,  0, sMsgNoRoom)              /* the item's width or height is not above 0 */         \
    X(WrongCheckDigit,     Content,  3, sMsgWrongCheckDigit)     /* symbology, the check digit due, the one typed */     \
    X(BarsTooNarrow,       Printing, 4, sMsgBarsTooNarrow)       /* symbology, mm needed, resolution in dpi, mm it has */ \
    X(PastLabelEdge,       Printing, 2, sMsgPastLabelEdge)       /* symbology, mm past the label's edge */

#define BRX_BARCODE_REASON_NAME(name, subject, values, text) name,
enum class TBarcodeReason {
    None,
    BRX_BARCODE_REASONS(BRX_BARCODE_REASON_NAME)
};
#undef BRX_BARCODE_REASON_NAME

// A reason as the list declares it.
struct TReasonDeclaration {
    TBarcodeReason Reason;
    TReasonSubject Subject;
    int Values; // how many values its message names (TBarcodeRefusal::Args)
};

#define BRX_BARCODE_REASON_DECLARATION(name, subject, values, text) \
    {TBarcodeReason::name, TReasonSubject::subject, values},
inline constexpr TReasonDeclaration kBarcodeReasons[] = {BRX_BARCODE_REASONS(BRX_BARCODE_REASON_DECLARATION)};
#undef BRX_BARCODE_REASON_DECLARATION
// clang-format on

// The declaration of `reason`; null for None and for a number no reason has.
const TReasonDeclaration *ReasonDeclaration(TBarcodeReason reason);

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
