// Any text under any symbology: the engine either encodes it or refuses it with one of the
// reasons a text can be refused for, the content check agrees with the encoder, rebuilding
// gives the same pattern, and drawing stays inside the work image.
//
// Input: byte 0 picks the symbology (a few ordinals past the last one included), byte 1 the
// check-digit options, byte 2 the angle; the rest is the text.
#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <string>

#include "barcode/linear/Barcode.h"

namespace {

// The reasons an encoder gives for a text, each naming the symbology first.
bool IsTextRefusal(const TBarcodeRefusal &refusal)
{
    switch (refusal.Reason) {
    case TBarcodeReason::NotNumeric:
    case TBarcodeReason::BadCharacter:
    case TBarcodeReason::StartStopInside:
        return refusal.Args.size() == 2 && !refusal.Args[1].isEmpty();
    case TBarcodeReason::TooManyDigits:
        return refusal.Args.size() == 3;
    case TBarcodeReason::UnknownSymbology:
    case TBarcodeReason::DigitPairs:
    case TBarcodeReason::CannotEncode:
        return refusal.Args.size() == 1;
    default:
        return false;
    }
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const auto typ = TbcBarcodeType(data[0] % (bcBarcodeTypeCount + 3));
    const bool checkSum = data[1] & 1;
    const auto method = (data[1] & 2) ? csmNone : csmModulo10;
    const double angle = (data[2] & 4) ? double(data[2] % 91) : 90.0 * (data[2] % 4);
    const std::string text(reinterpret_cast<const char *>(data + 3), size - 3);

    TBarcodeRefusal checkRefusal;
    const bool encodes = TbcBarcode::CanEncode(typ, text, checkSum, method, &checkRefusal);

    TbcBarcode engine;
    engine.SetTyp(typ);
    engine.SetText(text);
    engine.SetChecksum(checkSum);
    engine.SetCheckSumMethod(method);
    engine.SetAngle(angle);
    try {
        const std::string pattern = engine.MakeData();
        Check(encodes);
        const std::string textReal = engine.TextReal();
        Check(engine.MakeData() == pattern && engine.TextReal() == textReal);
        const int width = engine.GetWidth();
        Check(width > 0);
        if (width < 4000) {
            const bool horizontal = std::fmod(angle, 180.0) == 0.0;
            engine.RenderWorkImage(horizontal ? QRect(0, 0, width, 7) : QRect(0, 0, 7, width));
        }
    } catch (const EBarcodeError &e) {
        Check(!encodes && e.Refusal() == checkRefusal);
        Check(IsTextRefusal(checkRefusal) && !e.Message().isEmpty());
    }
    return 0;
}
