/*
 * Builds a one-sheet BIFF8 workbook of text cells and wraps the stream with BuildCompoundFile.
 * BuildBiff8Workbook first maps every cell to an index in a shared string table, or to kBlankCell.
 * It then writes the globals substream (fonts, XFs, palette, sheet entry, string table) and the
 * worksheet substream (column widths, rows, cells) through TRecordStream, with TData assembling
 * each little-endian payload. The sheet entry's offset can only be known once the globals are
 * complete, so it is patched in after both substreams exist.
 */
#include "data/workbook/Biff8Writer.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/workbook/CompoundFile.h"
#include "data/workbook/WorkbookTexts.h"
#include "platform/AppError.h"

// Record layouts from [MS-XLS]; section numbers name the record descriptions.
namespace {

constexpr quint16 rBOF = 0x0809, rEOF = 0x000A, rCODEPAGE = 0x0042, rWINDOW1 = 0x003D, rDATEMODE = 0x0022,
                  rFONT = 0x0031, rXF = 0x00E0, rSTYLE = 0x0293, rPALETTE = 0x0092, rBOUNDSHEET = 0x0085, rSST = 0x00FC,
                  rCONTINUE = 0x003C, rDIMENSIONS = 0x0200, rROW = 0x0208, rCOLINFO = 0x007D, rLABELSST = 0x00FD,
                  rBLANK = 0x0201, rWINDOW2 = 0x023E, rDEFCOLWIDTH = 0x0055;
// A record's data may not exceed this, so the string table goes on in CONTINUE records once it
// reaches it.
constexpr int kMaxRecordData = 8224;
// Marks a cell with no shared string. The row and column limits keep the string count far below
// this value, so it never collides with a real index.
constexpr quint32 kBlankCell = 0xFFFFFFFF;

// Cell XFs after the 16 that every workbook starts with.
constexpr quint16 kHeaderXf = 16;
// These indexes depend on the order of the XF records written below: 15 style XFs and one cell XF
// make indexes 0 to 15, then the header XF and the data XF follow.
constexpr quint16 kDataXf = 17;
// The default palette's gold (FFCC00) at index 51 becomes the header's fill colour.
constexpr quint16 kFillColourIndex = 51;
constexpr quint16 kAutoColour = 64; // system window text: the automatic border colour
constexpr quint16 kAutoBackground = 65;

// The 56 colours of the default palette, indexes 8 to 63 (2.5.161).
constexpr quint32 kDefaultPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// Appends records as type, 16-bit length and data. The length is cast to 16 bits, so callers keep
// each record's data within kMaxRecordData.
class TRecordStream {
public:
    void Record(quint16 type, const QByteArray &data)
    {
        Put16(type);
        Put16(static_cast<quint16>(data.size()));
        FOut.append(data);
    }
    qsizetype Size() const { return FOut.size(); }
    QByteArray &Bytes() { return FOut; }

private:
    void Put16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        FOut.append(b, 2);
    }
    QByteArray FOut;
};

// Little-endian payload builder whose calls chain. It converts to QByteArray, so a TData can be
// passed straight to Record.
class TData {
public:
    TData &U8(quint8 v)
    {
        FData.append(static_cast<char>(v));
        return *this;
    }
    TData &U16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        FData.append(b, 2);
        return *this;
    }
    TData &U32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        FData.append(b, 4);
        return *this;
    }
    operator const QByteArray &() const { return FData; }

private:
    QByteArray FData;
};

// Decides whether the string table may store a string with one byte per character.
bool IsLatin1(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// ShortXLUnicodeString (2.5.240), always as UTF-16 so any name fits.
void ShortString(TData &d, const QString &s)
{
    // The length byte counts characters. The flag byte 1 selects two-byte characters, which is why
    // every character is then written as U16.
    d.U8(static_cast<quint8>(s.size())).U8(1);
    for (const QChar c : s)
        d.U16(c.unicode());
}

QByteArray Bof(quint16 kind)
{
    // `kind` tells the globals substream (0x0005) from the worksheet (0x0010), as the two calls
    // below use it.
    return TData().U16(0x0600).U16(kind).U16(0x0DBB).U16(0x07CC).U32(0).U32(0x06);
}

QByteArray Font(int points)
{
    TData d;
    // Font height is stored in twentieths of a point, for example 10 points becomes 200.
    d.U16(static_cast<quint16>(points * 20)).U16(0).U16(0x7FFF).U16(400).U16(0).U8(0).U8(0).U8(0).U8(0);
    ShortString(d, QStringLiteral("Arial"));
    return d;
}

// XF (2.4.353). `style` XFs describe cell styles; cell XFs point at the Normal style (0).
QByteArray Xf(bool style, quint8 alignment, quint8 usedAttributes, bool borders, quint16 fill)
{
    TData d;
    d.U16(0).U16(0);
    d.U16(style ? 0xFFF5 : 0x0001);
    d.U8(alignment).U8(0).U8(0).U8(usedAttributes);
    if (borders) {
        // Both border words place kAutoColour in the side colour fields. The second word also sets
        // the fill bit, but only when a fill index is given.
        d.U32(0x1111u | (quint32(kAutoColour) << 16) | (quint32(kAutoColour) << 23));
        d.U32(quint32(kAutoColour) | (quint32(kAutoColour) << 7) | (fill ? (1u << 26) : 0));
    } else {
        d.U32(0).U32(0);
    }
    // Pattern colours pack the foreground index in the low 7 bits and the background above it.
    // With fill 51 the word is 51 | (65 << 7) = 8371; without fill the foreground is the automatic
    // colour.
    d.U16(fill ? static_cast<quint16>(fill | (kAutoBackground << 7))
               : static_cast<quint16>(kAutoColour | (kAutoBackground << 7)));
    return d;
}

// The shared string table with its CONTINUE records (2.4.265, 2.4.58): a string's header
// never splits; its characters may, and the continuation repeats the encoding flag.
void WriteSst(TRecordStream &out, const std::vector<QString> &strings, quint32 references)
{
    // The SST header holds the number of references (the non-blank cells) and the number of unique
    // strings.
    QByteArray current = TData().U32(references).U32(static_cast<quint32>(strings.size()));
    quint16 type = rSST;
    // The first flushed chunk is the SST record itself; every later chunk goes out as CONTINUE.
    auto flush = [&] {
        out.Record(type, current);
        current.clear();
        type = rCONTINUE;
    };
    for (const QString &s : strings) {
        const bool latin1 = IsLatin1(s);
        const int charBytes = latin1 ? 1 : 2;
        // A string's 3-byte header and at least one character must fit together, otherwise a new
        // record starts so the header never splits.
        if (current.size() + 3 + charBytes > kMaxRecordData)
            flush();
        current.append(TData().U16(static_cast<quint16>(s.size())).U8(latin1 ? 0 : 1));
        qsizetype done = 0;
        while (done < s.size()) {
            // Room is counted in whole characters, so a two-byte character is never cut between
            // records.
            const qsizetype room = (kMaxRecordData - current.size()) / charBytes;
            // Example: a 10,000-character Latin-1 string as the first string fills the SST
            // record's data after 8 + 3 bytes with 8,213 characters. A CONTINUE record then starts
            // with the flag byte and takes the remaining 1,787.
            if (room <= 0) {
                flush();
                current.append(static_cast<char>(latin1 ? 0 : 1));
                continue;
            }
            const qsizetype n = std::min(room, s.size() - done);
            for (qsizetype i = done; i < done + n; ++i) {
                const char16_t c = s.at(i).unicode();
                current.append(static_cast<char>(c & 0xFF));
                if (!latin1)
                    current.append(static_cast<char>(c >> 8));
            }
            done += n;
        }
    }
    // The last chunk is always written, so an empty table still yields an SST record with its
    // 8-byte header.
    flush();
}

quint16 Twips(double points)
{
    // Rounds to the nearest twentieth of a point, for example 15 points becomes 300.
    return static_cast<quint16>(std::nearbyint(points * 20));
}

} // namespace

QByteArray BuildBiff8Workbook(const TSheetExport &sheet)
{
    // Row 0 is the header, so with 65,536 data rows `rows` is 65,537 and the check below raises.
    const qsizetype rows = sheet.RowCount + 1;
    const int columns = static_cast<int>(sheet.Headers.size());
    if (rows > kBiff8MaxRows)
        throw EAppError(TWorkbookTexts::Current().sMsgXlsRows.arg(kBiff8MaxRows - 1).arg(sheet.RowCount));
    if (columns > kBiff8MaxColumns)
        throw EAppError(TWorkbookTexts::Current().sMsgXlsColumns.arg(kBiff8MaxColumns));

    // Shared strings, each text once.
    std::vector<QString> strings;
    QHash<QString, quint32> index;
    std::vector<quint32> cells;
    // Cells are stored row by row at index r * columns + c, the same order the cell records read
    // them back.
    cells.reserve(static_cast<size_t>(rows * columns));
    for (qsizetype r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QString text = r == 0 ? sheet.Headers[c] : sheet.Cell(r - 1, c);
            if (text.size() > kMaxCellText)
                RaiseCellTooLong(r);
            if (text.isEmpty()) { // a styled blank cell, as spreadsheet programs write empty cells
                cells.push_back(kBlankCell);
                continue;
            }
            // Identical texts share one index in order of first appearance: "A", "B", "A" gives
            // strings [A, B] and cells [0, 1, 0].
            auto it = index.constFind(text);
            if (it == index.cend()) {
                it = index.insert(text, static_cast<quint32>(strings.size()));
                strings.push_back(text);
            }
            cells.push_back(*it);
        }

    // Workbook globals.
    TRecordStream globals;
    globals.Record(rBOF, Bof(0x0005));
    globals.Record(rCODEPAGE, TData().U16(1200));
    globals.Record(rWINDOW1,
                   TData().U16(0).U16(0).U16(0x4000).U16(0x2000).U16(0x0038).U16(0).U16(0).U16(1).U16(0x0258));
    globals.Record(rDATEMODE, TData().U16(0));
    for (int i = 0; i < 4; ++i) // font 4 does not exist in BIFF: four make the indexes plain
        globals.Record(rFONT, Font(kHeaderFontPoints));
    globals.Record(rXF, Xf(true, 0x20, 0x00, false, 0));
    // Style XFs 1 to 14; with XF 0 they make the 15 style XFs that come before the default cell
    // XF.
    for (int i = 1; i < 15; ++i)
        globals.Record(rXF, Xf(true, 0x20, 0xF4, false, 0));
    // XF 15, the default cell XF, which completes the 16 that kHeaderXf and kDataXf count past.
    globals.Record(rXF, Xf(false, 0x20, 0x00, false, 0));
    // Centred both ways (alc 2, alcV 1); font, alignment, borders and fill set here.
    globals.Record(rXF, Xf(false, 0x12, 0x78, true, kFillColourIndex));
    // The data XF matches the header's alignment and borders, but has no fill.
    globals.Record(rXF, Xf(false, 0x12, 0x78, true, 0));
    globals.Record(rSTYLE, TData().U16(0x8000).U8(0).U8(0xFF));
    TData palette;
    palette.U16(56);
    // Palette slot i stands for colour index 8 + i, so slot 43 carries kHeaderFill. Each colour is
    // written as red, green, blue and a zero byte.
    for (int i = 0; i < 56; ++i) {
        const quint32 rgb = 8 + i == kFillColourIndex ? kHeaderFill : kDefaultPalette[i];
        palette.U8(rgb >> 16).U8((rgb >> 8) & 0xFF).U8(rgb & 0xFF).U8(0);
    }
    globals.Record(rPALETTE, palette);
    // The sheet's stream offset is unknown until the globals end, so this position is remembered
    // and patched at the end.
    const qsizetype boundSheetAt = globals.Size() + 4; // lbPlyPos, after the record header
    TData boundSheet;
    boundSheet.U32(0).U8(0).U8(0);
    ShortString(boundSheet, sheet.SheetName);
    globals.Record(rBOUNDSHEET, boundSheet);
    // Blank cells are left out of the reference count because they get BLANK records, not
    // LABELSST.
    WriteSst(
        globals, strings,
        static_cast<quint32>(cells.size() - static_cast<size_t>(std::count(cells.begin(), cells.end(), kBlankCell))));
    globals.Record(rEOF, QByteArray());

    // The sheet.
    TRecordStream ws;
    ws.Record(rBOF, Bof(0x0010));
    ws.Record(rDEFCOLWIDTH, TData().U16(8));
    for (int c = 0; c < columns; ++c) {
        // Columns without a given width get 8. Widths are stored in 1/256 of a character, and
        // clamping to 255 keeps the product within 16 bits: 300 becomes 255 * 256 = 65280.
        const int width = c < sheet.ColumnWidths.size() ? sheet.ColumnWidths[c] : 8;
        ws.Record(
            rCOLINFO,
            TData().U16(c).U16(c).U16(static_cast<quint16>(std::clamp(width, 0, 255) * 256)).U16(15).U16(0).U16(0));
    }
    // The last row and column are given one past the end, as the counts `rows` and `columns`.
    ws.Record(rDIMENSIONS,
              TData().U32(0).U32(static_cast<quint32>(rows)).U16(0).U16(static_cast<quint16>(columns)).U16(0));
    // Rows in blocks of 32: the ROW records, then their cells.
    for (qsizetype block = 0; block < rows; block += 32) {
        const qsizetype end = std::min(rows, block + 32);
        for (qsizetype r = block; r < end; ++r)
            ws.Record(rROW, TData()
                                .U16(static_cast<quint16>(r))
                                .U16(0)
                                .U16(static_cast<quint16>(columns))
                                .U16(Twips(r == 0 ? kHeaderRowHeight : kDataRowHeight))
                                .U16(0)
                                .U16(0)
                                .U32(0x0140u | (15u << 16)));
        for (qsizetype r = block; r < end; ++r)
            for (int c = 0; c < columns; ++c) {
                const quint32 cell = cells[static_cast<size_t>(r * columns + c)];
                TData d;
                // Blank cells get the header or data XF too, so borders and fill also show on
                // empty cells.
                d.U16(static_cast<quint16>(r)).U16(static_cast<quint16>(c)).U16(r == 0 ? kHeaderXf : kDataXf);
                if (cell == kBlankCell)
                    ws.Record(rBLANK, d);
                else
                    ws.Record(rLABELSST, d.U32(cell));
            }
    }
    ws.Record(rWINDOW2, TData().U16(0x06B6).U16(0).U16(0).U16(kAutoColour).U16(0).U16(0).U16(0).U32(0));
    ws.Record(rEOF, QByteArray());

    QByteArray stream = globals.Bytes();
    // The worksheet's BOF follows the globals directly, so its offset is the size of the globals.
    qToLittleEndian(static_cast<quint32>(stream.size()), stream.data() + boundSheetAt);
    stream.append(ws.Bytes());
    // The stream is stored under the name "Workbook" in a new compound file.
    return BuildCompoundFile(QStringLiteral("Workbook"), stream);
}
