/*
 * Runs the whole PDF417 encoding and draws the rows. TextBytes picks Latin-1 or UTF-8. EncodeBytes
 * then checks the byte count, segments the bytes and compacts them after a placeholder length
 * descriptor and an optional UTF-8 ECI. It chooses the grid and level, pads the data, writes the
 * descriptor and appends the error correction. DrawRows then packs each row as start, left
 * indicator, data columns, right indicator and stop.
 */
#include "barcode/pdf417/PDF417Encoder.h"

#include "barcode/pdf417/PDF417Compaction.h"
#include "barcode/pdf417/PDF417Patterns.h"
#include "barcode/pdf417/PDF417ReedSolomon.h"
#include "barcode/pdf417/PDF417Segments.h"
#include "barcode/refusal/BarcodeRefusal.h"

#include <QString>
#include <algorithm>

namespace PDF417 {

namespace {

// Appends bit groups to one packed row, most significant bit first.
class TRowBits {
public:
    explicit TRowBits(std::uint8_t *row) : FOut(row) {}
    void Put(std::uint32_t bits, int count)
    {
        // The accumulator keeps fewer than 8 unflushed bits between calls. Bits shifted beyond 64
        // belong to bytes already written.
        FAcc = (FAcc << count) | bits;
        FCount += count;
        while (FCount >= 8) {
            FCount -= 8;
            *FOut++ = std::uint8_t(FAcc >> FCount);
        }
    }
    void Finish()
    {
        // The final partial byte is left-aligned and zero-filled, so the spare modules read as
        // spaces.
        if (FCount > 0)
            *FOut = std::uint8_t(FAcc << (8 - FCount));
    }

private:
    std::uint8_t *FOut;
    std::uint64_t FAcc = 0;
    int FCount = 0;
};

QByteArray DrawRows(const TSymbol &s)
{
    const int rowBytes = (s.Width + 7) / 8;
    QByteArray image(qsizetype(rowBytes) * s.Rows, '\0');
    auto *out = reinterpret_cast<std::uint8_t *>(image.data());
    for (int r = 0; r < s.Rows; ++r) {
        // The cluster is picked by row: rows 0, 3, 6 and so on use cluster 0, then cluster 3, then
        // cluster 6.
        const int cluster = r % 3;
        TRowBits bits(out + std::size_t(r) * std::size_t(rowBytes));
        bits.Put(kStartPattern, kStartModules);
        bits.Put(CodewordPattern(cluster, LeftRowIndicator(r, s.Rows, s.Columns, s.ErrorLevel)), kModulesPerCodeword);
        const int *cw = s.Codewords.data() + std::size_t(r) * std::size_t(s.Columns);
        for (int c = 0; c < s.Columns; ++c)
            bits.Put(CodewordPattern(cluster, cw[c]), kModulesPerCodeword);
        bits.Put(CodewordPattern(cluster, RightRowIndicator(r, s.Rows, s.Columns, s.ErrorLevel)), kModulesPerCodeword);
        bits.Put(kStopPattern, kStopModules);
        bits.Finish();
    }
    return image;
}

} // namespace

int LeftRowIndicator(int row, int rows, int columns, int level)
{
    // Each group of three rows adds 30. Row % 3 picks which of three values it carries: (rows - 1)
    // / 3, 3 * level + (rows - 1) % 3, or columns - 1. The right indicator takes them in rotated
    // order. For example, with 10 rows, 4 columns and level 2, rows 0, 1 and 2 give 3, 6, 3 on the
    // left and 3, 3, 6 on the right.
    const int base = 30 * (row / 3);
    switch (row % 3) {
    case 0:
        return base + (rows - 1) / 3;
    case 1:
        return base + 3 * level + (rows - 1) % 3;
    default:
        return base + columns - 1;
    }
}

int RightRowIndicator(int row, int rows, int columns, int level)
{
    const int base = 30 * (row / 3);
    switch (row % 3) {
    case 0:
        return base + columns - 1;
    case 1:
        return base + (rows - 1) / 3;
    default:
        return base + 3 * level + (rows - 1) % 3;
    }
}

QByteArray TextBytes(QStringView text, bool *utf8)
{
    bool wide = false;
    for (QChar c : text) {
        // A single unit above 0xFF sends the whole text to UTF-8. Surrogate units are above 0xFF,
        // so characters outside the BMP count too. "é" alone stays one Latin-1 byte.
        if (c.unicode() > 0xFF) {
            wide = true;
            break;
        }
    }
    if (utf8)
        *utf8 = wide;
    return wide ? text.toUtf8() : text.toLatin1();
}

TSymbol EncodeBytes(const std::uint8_t *bytes, int count, bool utf8Eci, PDF417CompactionMode mode,
                    const TLayoutRequest &layout)
{
    if (count <= 0)
        throw EBarcodeError({TBarcodeReason::EmptyText, {RefusalName()}});
    if (count >= kMaxInputBytes)
        throw EBarcodeError({TBarcodeReason::TextTooBig, {RefusalName()}});

    TSegmentList segments;
    SegmentBytes(bytes, count, mode, segments);

    TSymbol s;
    std::vector<int> &cw = s.Codewords;
    cw.reserve(kMaxCodewords);
    // The placeholder and the ECI pair are counted in dataCount and so take part in choosing the
    // layout and level.
    cw.push_back(0); // the length descriptor, known at the end
    if (utf8Eci) {
        cw.push_back(kEci);
        cw.push_back(kEciUtf8);
    }
    CompactSegments(bytes, segments, cw);

    const int dataCount = int(cw.size());
    const TLayout l = ChooseLayout(dataCount, layout);
    s.Columns = l.Columns;
    s.Rows = l.Rows;
    s.ErrorLevel = l.ErrorLevel;
    s.AspectRatio = l.AspectRatio;
    // 69 = 17 for the start pattern, 17 for each row indicator and 18 for the stop pattern. Two
    // columns, for example, give 103 modules, or 13 bytes per row.
    s.Width = kModulesPerCodeword * l.Columns + 69;

    const int total = l.Columns * l.Rows;
    const int ecCount = ErrorCodewordCount(l.ErrorLevel);
    s.DataCount = total - ecCount;
    // Padding with 900 fills the data part. The descriptor then holds the data count including
    // itself, and the error-correction places are written just after.
    cw.resize(std::size_t(s.DataCount), kPad);
    cw[0] = s.DataCount;
    cw.resize(std::size_t(total));
    ComputeErrorCodewords(cw.data(), s.DataCount, l.ErrorLevel, cw.data() + s.DataCount);
    s.Image = DrawRows(s);
    return s;
}

TSymbol EncodeText(QStringView text, PDF417CompactionMode mode, const TLayoutRequest &layout)
{
    bool utf8 = false;
    const QByteArray bytes = TextBytes(text, &utf8);
    // Anything at the limit is refused by its count alone.
    const int count = int(std::min<qsizetype>(bytes.size(), kMaxInputBytes));
    return EncodeBytes(reinterpret_cast<const std::uint8_t *>(bytes.constData()), count, utf8, mode, layout);
}

} // namespace PDF417
