#include "barcode/twod/EmfWriter.h"

#include <cmath>

namespace {

// Record types of [MS-EMF] 2.1.1.
constexpr std::uint32_t EMR_HEADER = 1;
constexpr std::uint32_t EMR_EOF = 14;
constexpr std::uint32_t EMR_SELECTOBJECT = 37;
constexpr std::uint32_t EMR_CREATEPEN = 38;
constexpr std::uint32_t EMR_CREATEBRUSHINDIRECT = 39;
constexpr std::uint32_t EMR_DELETEOBJECT = 40;
constexpr std::uint32_t EMR_ELLIPSE = 42;

constexpr std::uint32_t HeaderSize = 108; // with both header extensions
constexpr std::uint32_t EofSize = 20;

// The reference device: a 1920 x 1080 screen at 96 dpi.
constexpr int RefPixelsX = 1920;
constexpr int RefPixelsY = 1080;
constexpr int RefMillimetresX = 508;
constexpr int RefMillimetresY = 286;

// COLORREF is 0x00BBGGRR.
std::uint32_t ColorRef(QRgb color)
{
    return std::uint32_t(qRed(color)) | std::uint32_t(qGreen(color)) << 8 | std::uint32_t(qBlue(color)) << 16;
}

void Append32(QByteArray &out, std::uint32_t value)
{
    const char bytes[4] = {char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF),
                           char(value >> 24 & 0xFF)};
    out.append(bytes, 4);
}

void Append16(QByteArray &out, std::uint16_t value)
{
    const char bytes[2] = {char(value & 0xFF), char(value >> 8 & 0xFF)};
    out.append(bytes, 2);
}

std::uint32_t Signed(int value)
{
    return static_cast<std::uint32_t>(value);
}

// Hundredths of a millimetre for `units` pixels of the 96-dpi reference.
int HundredthsMm(int units)
{
    return int(std::nearbyint(units * 2540.0 / 96.0));
}

} // namespace

TEmfWriter::TEmfWriter(int width, int height) : FWidth(width), FHeight(height)
{
}

void TEmfWriter::BeginRecord(std::uint32_t type, std::uint32_t size)
{
    Put32(type);
    Put32(size);
    ++FRecords;
}

void TEmfWriter::Put32(std::uint32_t value)
{
    Append32(FBody, value);
}

std::uint32_t TEmfWriter::CreateSolidPen(int width, QRgb color)
{
    const std::uint32_t handle = FNextHandle++;
    BeginRecord(EMR_CREATEPEN, 28);
    Put32(handle);
    Put32(0); // PS_SOLID
    Put32(Signed(width));
    Put32(0);
    Put32(ColorRef(color));
    return handle;
}

std::uint32_t TEmfWriter::CreateSolidBrush(QRgb color)
{
    const std::uint32_t handle = FNextHandle++;
    BeginRecord(EMR_CREATEBRUSHINDIRECT, 24);
    Put32(handle);
    Put32(0); // BS_SOLID
    Put32(ColorRef(color));
    Put32(0);
    return handle;
}

void TEmfWriter::SelectObject(std::uint32_t handle)
{
    BeginRecord(EMR_SELECTOBJECT, 12);
    Put32(handle);
}

void TEmfWriter::DeleteObject(std::uint32_t handle)
{
    BeginRecord(EMR_DELETEOBJECT, 12);
    Put32(handle);
}

void TEmfWriter::Ellipse(int left, int top, int right, int bottom)
{
    BeginRecord(EMR_ELLIPSE, 24);
    Put32(Signed(left));
    Put32(Signed(top));
    Put32(Signed(right));
    Put32(Signed(bottom));
}

QByteArray TEmfWriter::Finish() const
{
    const std::uint32_t records = FRecords + 2; // header and end record
    const std::uint32_t total = HeaderSize + std::uint32_t(FBody.size()) + EofSize;
    QByteArray out;
    out.reserve(int(total));
    Append32(out, EMR_HEADER);
    Append32(out, HeaderSize);
    // rclBounds in reference pixels and rclFrame in hundredths of a millimetre. Both reach
    // the far edge of the last module's box, so readers that take right - left as the size
    // see the picture's full width.
    Append32(out, 0);
    Append32(out, 0);
    Append32(out, Signed(FWidth));
    Append32(out, Signed(FHeight));
    Append32(out, 0);
    Append32(out, 0);
    Append32(out, Signed(HundredthsMm(FWidth)));
    Append32(out, Signed(HundredthsMm(FHeight)));
    Append32(out, 0x464D4520); // " EMF"
    Append32(out, 0x00010000);
    Append32(out, total);
    Append32(out, records);
    Append16(out, std::uint16_t(FNextHandle)); // handle table size, slot 0 included
    Append16(out, 0);
    Append32(out, 0); // no description
    Append32(out, 0);
    Append32(out, 0); // no palette
    Append32(out, RefPixelsX);
    Append32(out, RefPixelsY);
    Append32(out, RefMillimetresX);
    Append32(out, RefMillimetresY);
    Append32(out, 0); // no pixel format
    Append32(out, 0);
    Append32(out, 0); // no OpenGL
    Append32(out, RefMillimetresX * 1000);
    Append32(out, RefMillimetresY * 1000);
    out.append(FBody);
    Append32(out, EMR_EOF);
    Append32(out, EofSize);
    Append32(out, 0);  // no palette entries
    Append32(out, 16); // offset of the (absent) palette
    Append32(out, EofSize);
    return out;
}
