// Barcode contents reach the PDF417 encoder from label files, record tables and print
// requests. The first bytes choose the settings, the rest is the text (UTF-8 or Latin-1).
// Whatever comes in, the encoder either raises its message or builds a symbol whose image
// matches its size and whose codewords fit the grid.
#include "barcode/pdf417/BarcodePDF417.h"
#include "barcode/pdf417/PDF417Encoder.h"
#include "platform/AppError.h"

#include <QString>
#include <cstdlib>

// Texts a little longer than the most bytes a symbol holds (1108 in byte compaction), so
// the refusal stays reachable; longer texts only slow every run down.
constexpr std::size_t kMaxText = 1200;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4 || size - 4 > kMaxText)
        return 0;
    const int flags = data[0];
    const int level = data[1] % 10;
    const int columns = data[2] % 33; // a little beyond the range, to test the clamps
    const int rows = data[3] % 95;
    const char *text = reinterpret_cast<const char *>(data + 4);
    const auto length = qsizetype(size - 4);

    TbcBarcodePDF417 pdf;
    try {
        pdf.SetPixelHeight(1 + (flags >> 4));
        pdf.SetCompactionMode(PDF417CompactionMode(flags & 3));
        pdf.SetErrorCorrection(PDF417ErrorCorrection(level));
        if (flags & 8)
            pdf.SetAspectRatio((flags >> 4) * 0.25);
        pdf.SetColumns(columns);
        pdf.SetRows(rows);
        pdf.SetText((flags & 4) ? QString::fromUtf8(text, length) : QString::fromLatin1(text, length));
    } catch (const EAppError &) {
    }
    const qsizetype expected = qsizetype(pdf.ModuleRows()) * ((pdf.ModuleColumns() + 7) / 8);
    if (pdf.Image().size() != expected || pdf.ModuleColumns() != 17 * pdf.CodeColumns() + 69 ||
        pdf.LenCodewords() != pdf.CodeColumns() * pdf.ModuleRows() || pdf.LenCodewords() > 928 ||
        pdf.ModuleRows() < 3 || pdf.ModuleRows() > 90)
        std::abort();
    for (int cw : pdf.Codewords()) {
        if (cw < 0 || cw > 928)
            std::abort();
    }
    return 0;
}
