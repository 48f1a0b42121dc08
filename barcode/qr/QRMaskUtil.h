#pragma once
// The eight data masks (ISO/IEC 18004:2015 table 10) and the penalty by which the
// encoder picks one of them.
#include "barcode/qr/QRByteMatrix.h"

namespace qrcode {

class TMaskUtil {
public:
    // True where mask `pattern` inverts the data module at column x, row y.
    static bool GetDataMaskBit(int pattern, int x, int y);

    // Runs of one colour in rows and columns: 3 for a run of five, 1 for each further module.
    static int ApplyMaskPenaltyRule1(const TByteMatrix &matrix);
    // Each 2 x 2 square of one colour, overlapping squares counted each: 3.
    static int ApplyMaskPenaltyRule2(const TByteMatrix &matrix);
    // Each place in a row or column where dark, light, dark, dark, dark, light, dark begins
    // with four light modules after it, or else before it: 40. Modules beyond the edge
    // count as light.
    static int ApplyMaskPenaltyRule3(const TByteMatrix &matrix);
    // 1 when fewer than 25 % or more than 75 % of the modules are dark, else 0: the share's
    // distance from one half, in halves, rounded to the even neighbour.
    static int ApplyMaskPenaltyRule4(const TByteMatrix &matrix);
    static int CalculateMaskPenalty(const TByteMatrix &matrix);
};

} // namespace qrcode
