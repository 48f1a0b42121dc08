#pragma once
// A small writer of Windows enhanced metafiles ([MS-EMF]): the header, GDI pen and brush
// objects, ellipses and the end record. Qt has no EMF output; the two-dimensional symbols
// need only these records, so we write them ourselves. Logical units are pixels of a
// 96-dpi reference screen (map mode MM_TEXT).
#include <QByteArray>
#include <QRgb>
#include <cstdint>

class TEmfWriter {
public:
    // A picture of `width` x `height` logical units.
    TEmfWriter(int width, int height);

    // Object handles of the handle table; 0 is reserved by the format.
    std::uint32_t CreateSolidPen(int width, QRgb color);
    std::uint32_t CreateSolidBrush(QRgb color);
    void SelectObject(std::uint32_t handle);
    void DeleteObject(std::uint32_t handle);
    // Ellipse inscribed in the box from (left, top) to (right, bottom), GDI style.
    void Ellipse(int left, int top, int right, int bottom);

    // The complete file: header, the records written so far and the end record.
    QByteArray Finish() const;

    // Stock objects that can be selected without creating them.
    static constexpr std::uint32_t StockWhiteBrush = 0x80000000u;
    static constexpr std::uint32_t StockBlackPen = 0x80000007u;

private:
    void BeginRecord(std::uint32_t type, std::uint32_t size);
    void Put32(std::uint32_t value);

    int FWidth;
    int FHeight;
    std::uint32_t FNextHandle = 1;
    std::uint32_t FRecords = 0;
    QByteArray FBody;
};
