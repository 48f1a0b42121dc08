// Any text under any symbology: the engine either encodes it or refuses it with one of its
// own messages, the content check agrees with the encoder, rebuilding gives the same
// pattern, and drawing stays inside the work image.
//
// Input: byte 0 picks the symbology (a few ordinals past the last one included), byte 1 the
// check-digit options, byte 2 the angle; the rest is the text.
#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "barcode/linear/Barcode.h"

namespace {

bool IsEngineMessage(std::string_view message)
{
    static constexpr std::string_view exact[] = {
        "Barcode must be numeric",  "TbcBarcode: wrong BarcodeType", "Invalid Barcode",
        "Invalid Text len (EAN8)",  "Invalid Text len (EAN13)",      "Invalid Text len (UPCA)",
        "Invalid Text len (UPCE)",  "Invalid Text len (ITF)",        "Invalid Text len (Supp2)",
        "Invalid Text len (Supp5)",
    };
    for (std::string_view m : exact)
        if (message == m)
            return true;
    for (std::string_view prefix :
         {"TbcBarcode:Code39 bad Data <", "TbcBarcode:Code93 bad Data <", "TbcBarcode:Codabar bad Data <"})
        if (message.starts_with(prefix) && message.ends_with(">"))
            return true;
    return false;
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

    std::string checkError;
    const bool encodes = TbcBarcode::CanEncode(typ, text, checkSum, method, &checkError);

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
        // The messages that quote the text carry its bytes whole, NUL included; what() stops
        // at the first NUL.
        Check(!encodes && std::strcmp(checkError.c_str(), e.what()) == 0);
        Check(IsEngineMessage(checkError));
    }
    return 0;
}
