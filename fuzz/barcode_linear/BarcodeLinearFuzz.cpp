// Any text under any symbology: the engine either encodes it or refuses it with one of the
// reasons declared for what an encoder is given, the content check agrees with the encoder,
// rebuilding gives the same pattern, and drawing stays inside the work image.
//
// Input: byte 0 picks the symbology (a few ordinals past the last one included), byte 1 the
// check-digit options, byte 2 the angle; the rest is the text.
#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <string>

#include "barcode/linear/Barcode.h"

namespace {

// A reason an encoder gives for what it was given (the text, the symbology number), as the
// list of reasons declares it, naming as many values as it declares: taken from where the
// reasons are declared, so a reason added there is known here too.
bool IsContentRefusal(const TBarcodeRefusal &refusal)
{
    const TReasonDeclaration *declared = ReasonDeclaration(refusal.Reason);
    return declared && declared->Subject == TReasonSubject::Content && refusal.Args.size() == declared->Values;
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
        Check(IsContentRefusal(checkRefusal) && !e.Message().isEmpty());
    }
    return 0;
}
