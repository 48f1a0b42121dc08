/*
 * Reads .xls workbooks. Load pulls the workbook stream out of the compound file, and ReadGlobals
 * walks the globals substream once to collect sheet names with their stream offsets, shared
 * strings, the code page, the date system and a date style per cell style. SelectSheet then seeks
 * to one sheet's BOF and fills a map of cell texts keyed by row and column. CellText and UsedRange
 * only read that map and the range computed from it, so SelectSheet must run before them, and each
 * call replaces the previous sheet's cells.
 */
#include "data/workbook/XlsReader.h"

#include <QHash>
#include <bit>
#include <limits>

#include "data/workbook/BiffStream.h"
#include "data/workbook/CompoundFile.h"
#include "platform/AppError.h"
#include "platform/CodePage.h"

// Record layouts from [MS-XLS] (BIFF8) and the Excel 97 developer's kit (BIFF5); section
// numbers name the record descriptions of [MS-XLS].
namespace {

constexpr quint16 rBOF = 0x0809, rEOF = 0x000A, rFILEPASS = 0x002F, rCODEPAGE = 0x0042, rDATEMODE = 0x0022,
                  rFORMAT = 0x041E, rXF = 0x00E0, rBOUNDSHEET = 0x0085, rSST = 0x00FC, rLABELSST = 0x00FD,
                  rLABEL = 0x0204, rRSTRING = 0x00D6, rNUMBER = 0x0203, rRK = 0x027E, rMULRK = 0x00BD,
                  rBOOLERR = 0x0205, rFORMULA = 0x0006, rSTRING = 0x0207;

constexpr quint16 kBiff8 = 0x0600, kBiff5 = 0x0500;
constexpr quint16 kGlobalsBof = 0x0005;
constexpr quint8 kWorksheetType = 0; // BOUNDSHEET sheet type: worksheet (or dialog sheet)
constexpr int kColumns = 256;        // columns A to IV

// An RK number (2.5.217): a 30-bit integer or the top 30 bits of a double, perhaps × 100.
double RkValue(quint32 rk)
{
    // With bit 1 set, the upper 30 bits are a signed integer, and the arithmetic shift keeps the
    // sign, so 0x0000000E is 3. With bit 1 clear, the upper 30 bits become the high word of a
    // double whose low 32 bits are zero. Bit 0 then divides by 100, so 0x0000000F is 0.03.
    const double value = (rk & 0x02) ? static_cast<double>(static_cast<qint32>(rk) >> 2)
                                     : std::bit_cast<double>(static_cast<quint64>(rk & 0xFFFFFFFC) << 32);
    return (rk & 0x01) ? value / 100 : value;
}

// The text Excel shows for an error value (2.5.10).
QString ErrorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    case 0x2B:
        return QStringLiteral("#GETTING_DATA");
    // An unknown code yields empty text, which PutCell treats as no value.
    default:
        return {};
    }
}

// Windows code pages as BIFF5 names them; Mac Roman and the old "Windows ANSI" have ids of
// their own there.
int TextCodePage(quint16 id)
{
    const int page = id == 0x8000 ? 10000 : id == 0x8001 ? 1252 : id;
    return CodePageSupported(page) ? page : 1252;
}

// The smallest block holding every cell of the map (key row << 16 | column).
TUsedRange UsedRangeOf(const QHash<quint32, QString> &cells)
{
    // Sentinels: any real cell lowers the minima and raises the maxima; with no cells maxRow stays
    // -1 and the range is all zeros.
    int minRow = std::numeric_limits<int>::max(), minCol = minRow, maxRow = -1, maxCol = -1;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const int row = static_cast<int>(it.key() >> 16), column = static_cast<int>(it.key() & 0xFFFF);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
        minCol = std::min(minCol, column);
        maxCol = std::max(maxCol, column);
    }
    if (maxRow < 0)
        return {};
    return {minRow, minCol, maxRow - minRow + 1, maxCol - minCol + 1};
}

} // namespace

std::unique_ptr<TXlsReader> TXlsReader::FromBytes(const QByteArray &bytes, const QString &shownName)
{
    // The constructor is private, so std::make_unique cannot reach it and the reader is built with
    // new.
    std::unique_ptr<TXlsReader> reader(new TXlsReader);
    reader->LoadNamed(bytes, shownName);
    return reader;
}

void TXlsReader::LoadNamed(const QByteArray &file, const QString &shownName)
{
    // Without a shown name the error passes up unchanged; with one it is rewrapped so the message
    // names the file the user chose and keeps the original reason.
    if (shownName.isEmpty()) {
        Load(file);
        return;
    }
    try {
        Load(file);
    } catch (const EAppError &e) {
        throw EAppError(TWorkbookTexts::Current().sMsgNotReadable.arg(shownName, e.Message()));
    }
}

TXlsReader::~TXlsReader() = default;

void TXlsReader::Load(const QByteArray &file)
{
    // An absent or damaged stream reads as empty, so only when both names give nothing is there no
    // workbook.
    FStream = ReadCompoundStream(file, QStringLiteral("Workbook"));
    if (FStream.isEmpty())
        FStream = ReadCompoundStream(file, QStringLiteral("Book"));
    if (FStream.isEmpty())
        throw EAppError(TWorkbookTexts::Current().sMsgNoWorkbookStream);
    ReadGlobals();
}

void TXlsReader::ReadGlobals()
{
    TBiffStream s(FStream);
    // The first record must be a BOF of at least 4 bytes holding the version and substream type;
    // only BIFF5 and BIFF8 globals are accepted.
    if (!s.Next() || s.Type() != rBOF || s.Data().size() < 4)
        throw EAppError(TWorkbookTexts::Current().sMsgNotBiff);
    TBiffRecordReader bof = s.Reader();
    const quint16 version = bof.U16();
    if ((version != kBiff8 && version != kBiff5) || bof.U16() != kGlobalsBof)
        throw EAppError(TWorkbookTexts::Current().sMsgOldBiff);
    FBiff8 = version == kBiff8;

    QHash<int, TDateStyle> customFormats;
    std::vector<quint16> xfFormats;
    bool ended = false;
    while (!ended && s.Next()) {
        switch (s.Type()) {
        case rEOF:
            ended = true;
            break;
        // The workbook is password-protected, and reading stops here.
        case rFILEPASS:
            throw EAppError(TWorkbookTexts::Current().sMsgPassword);
        case rCODEPAGE:
            // BIFF5 texts read after this record decode with this page, while texts read before it
            // use the default 1252.
            FCodePage = TextCodePage(s.Reader().U16());
            break;
        case rDATEMODE:
            FDate1904 = s.Reader().U16() != 0;
            break;
        case rFORMAT: { // 2.4.126
            TBiffRecordReader r = s.Reader(true, FCodePage);
            const int id = r.U16();
            // BIFF5 codes are code-page bytes whose length is the byte read first.
            const QString code = FBiff8 ? r.UnicodeString16() : r.CodePageString(r.U8());
            customFormats.insert(id, DateStyleOfFormat(code));
            break;
        }
        case rXF: { // 2.4.353: the number format follows the font
            TBiffRecordReader r = s.Reader();
            // Skips the font index; the next field is the number format id, and the XF's position
            // in this list is the style index that cell records name.
            r.U16();
            xfFormats.push_back(r.U16());
            break;
        }
        case rBOUNDSHEET: { // 2.4.28
            TBiffRecordReader r = s.Reader(false, FCodePage);
            const quint32 offset = r.U32();
            r.U8(); // visible or hidden: both are offered
            const quint8 type = r.U8();
            const QString name = FBiff8 ? r.UnicodeString8() : r.CodePageString(r.U8());
            // Only worksheets are kept, so FSheetNames and FSheetOffsets stay parallel and index
            // the same sheet; the offset is where that sheet's BOF lies in the stream.
            if (type == kWorksheetType) {
                FSheetNames << name;
                FSheetOffsets.push_back(offset);
            }
            break;
        }
        case rSST: { // 2.4.265, its strings 2.5.293
            TBiffRecordReader r = s.Reader(true);
            r.U32(); // references to the strings in the workbook
            const quint32 unique = r.U32();
            FShared.clear();
            // Each string takes at least 3 bytes (length and flags), so the reservation is capped
            // at what the record could hold and a huge count cannot reserve huge memory.
            FShared.reserve(std::min<size_t>(unique, static_cast<size_t>(r.Remaining() / 3)));
            // A count larger than the strings present leaves references to the missing ones
            // to fail when a cell uses them.
            for (quint32 i = 0; i < unique && !r.AtEnd(); ++i) {
                const int length = r.U16();
                const quint8 flags = r.U8();
                // Flag 0x08 announces a run count, 0x04 a phonetic block size and 0x01 16-bit
                // characters; both extras are skipped after the text.
                const int runs = (flags & 0x08) ? r.U16() : 0;
                const qint32 extended = (flags & 0x04) ? static_cast<qint32>(r.U32()) : 0;
                if (extended < 0)
                    RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgNegativeString);
                FShared.push_back(r.Chars(length, flags & 0x01));
                r.Skip(4 * static_cast<qsizetype>(runs)); // formatting runs
                r.Skip(extended);                         // phonetic text
            }
            break;
        }
        default:
            break;
        }
    }
    if (!ended)
        RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgGlobalsNoEnd);
    // Styles are resolved only after the whole globals stream, so a FORMAT record may follow the
    // XF that names it; a custom code with the same id overrides the built-in meaning.
    FXfDateStyle.clear();
    for (quint16 id : xfFormats)
        FXfDateStyle.push_back(customFormats.contains(id) ? customFormats.value(id) : DateStyleOfBuiltInFormat(id));
}

QString TXlsReader::NumberText(double value, quint16 xf) const
{
    const TDateStyle style = xf < FXfDateStyle.size() ? FXfDateStyle[xf] : TDateStyle::None;
    return style == TDateStyle::None ? NumberCellText(value) : SerialDateText(value, FDate1904, style);
}

void TXlsReader::PutCell(quint16 row, quint16 column, const QString &text)
{
    // A column of 256 or more counts as damage; rows need no check since the key holds all 16
    // bits.
    if (column >= kColumns)
        RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgCellPastLastColumn);
    const quint32 key = (static_cast<quint32>(row) << 16) | column;
    // An empty text removes the cell, so a later record with no value clears an earlier one and
    // the used range counts only cells with text.
    if (text.isEmpty())
        FCells.remove(key);
    else
        FCells.insert(key, text);
}

void TXlsReader::SelectSheet(int index)
{
    if (index < 0 || index >= FSheetNames.size())
        throw EAppError(TWorkbookTexts::Current().sMsgNoSheet.arg(index + 1));
    FCells.clear();
    FRange = {};
    TBiffStream s(FStream);
    s.Seek(FSheetOffsets[static_cast<size_t>(index)]);
    if (!s.Next() || s.Type() != rBOF)
        RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgSheetMisplaced.arg(FSheetNames[index]));

    // Charts embedded in the sheet are substreams of their own, whose cached series values
    // are no cells of the sheet.
    int depth = 0;
    bool ended = false;
    bool textPending = false; // a formula whose text follows in a STRING record
    quint16 pendingRow = 0, pendingColumn = 0;
    while (!ended && s.Next()) {
        const quint16 type = s.Type();
        // Each nested BOF opens a substream and each EOF closes one; only the EOF at depth 0 ends
        // the sheet, and records inside substreams are ignored.
        if (type == rBOF) {
            ++depth;
            continue;
        }
        if (type == rEOF) {
            ended = depth == 0;
            --depth;
            continue;
        }
        if (depth > 0)
            continue;
        // A STRING record supplies the text of the formula read just before it; the next cell
        // record resets textPending through ReadCell, so a STRING with no such formula before it
        // is ignored.
        if (type == rSTRING) { // 2.4.268
            if (textPending) {
                TBiffRecordReader r = s.Reader(true, FCodePage);
                PutCell(pendingRow, pendingColumn, FBiff8 ? r.UnicodeString16() : r.CodePageString(r.U16()));
            }
            textPending = false;
            continue;
        }
        if (type != rLABELSST && type != rLABEL && type != rRSTRING && type != rNUMBER && type != rRK &&
            type != rMULRK && type != rBOOLERR && type != rFORMULA)
            continue;
        TBiffRecordReader r = s.Reader(type == rLABEL || type == rRSTRING, FCodePage);
        textPending = ReadCell(type, r, &pendingRow, &pendingColumn);
    }
    if (!ended)
        RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgSheetNoEnd.arg(FSheetNames[index]));

    FRange = UsedRangeOf(FCells);
}

bool TXlsReader::ReadCell(quint16 type, TBiffRecordReader &r, quint16 *textRow, quint16 *textColumn)
{
    // Every cell record starts with its row and column (2.5.14); most then name a style.
    const quint16 row = r.U16(), column = r.U16();
    if (type == rMULRK) { // 2.4.175: (style, RK) pairs for consecutive columns
        // After row and column, a MULRK holds 6-byte pairs and a final 2-byte last column; 14
        // bytes left means two cells, at column and column + 1.
        if (r.Remaining() < 8 || (r.Remaining() - 2) % 6 != 0)
            RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgMulrkLength);
        const qsizetype count = (r.Remaining() - 2) / 6;
        for (qsizetype i = 0; i < count; ++i) {
            const quint16 xf = r.U16();
            const double value = RkValue(r.U32());
            // A column that would pass the end is clamped to kColumns instead of wrapping in 16
            // bits, so PutCell raises damage.
            PutCell(row, static_cast<quint16>(std::min<qsizetype>(column + i, kColumns)), NumberText(value, xf));
        }
        return false;
    }
    const quint16 xf = r.U16();
    switch (type) {
    case rLABELSST: {
        const quint32 index = r.U32();
        // An index past the loaded strings, such as one counted by SST but missing from it, is an
        // error.
        if (index >= FShared.size())
            throw EAppError(TWorkbookTexts::Current().sMsgNoSharedString);
        PutCell(row, column, FShared[index]);
        break;
    }
    case rLABEL:
    case rRSTRING: // its formatting runs after the text do not matter here
        PutCell(row, column, FBiff8 ? r.UnicodeString16() : r.CodePageString(r.U16()));
        break;
    case rNUMBER:
        PutCell(row, column, NumberText(r.F64(), xf));
        break;
    case rRK:
        PutCell(row, column, NumberText(RkValue(r.U32()), xf));
        break;
    case rBOOLERR: { // 2.4.24: Booleans and errors as Excel shows them, as in .xlsx files
        const quint8 value = r.U8();
        // The second byte tells error from Boolean: nonzero makes the first byte an error code,
        // zero a Boolean, so (1, 0) reads "TRUE" and (0x07, 1) reads "#DIV/0!".
        PutCell(row, column, r.U8() ? ErrorText(value) : value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        break;
    }
    case rFORMULA: { // 2.4.127 with its stored value, 2.5.133
        const quint64 low = r.U32();
        const quint64 bits = low | (static_cast<quint64>(r.U32()) << 32);
        // The 8 value bytes hold a double unless their top two bytes are 0xFFFF; then the low byte
        // gives the kind and the third byte its value.
        if ((bits >> 48) != 0xFFFF) {
            PutCell(row, column, NumberText(std::bit_cast<double>(bits), xf));
            break;
        }
        const quint8 kind = bits & 0xFF, value = (bits >> 16) & 0xFF;
        // Kind 0: the text comes in the next STRING record, so the cell is only remembered here.
        if (kind == 0) {
            *textRow = row;
            *textColumn = column;
            return true;
        }
        if (kind == 1) {
            PutCell(row, column, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        } else if (kind == 2) {
            PutCell(row, column, ErrorText(value));
        } else {
            PutCell(row, column, QString()); // an empty text
        }
        break;
    }
    default:
        break;
    }
    return false;
}

QString TXlsReader::CellText(int row, int column) const
{
    if (row < 0 || column < 0 || row > 0xFFFF || column >= kColumns)
        return {};
    return FCells.value((static_cast<quint32>(row) << 16) | static_cast<quint32>(column));
}
