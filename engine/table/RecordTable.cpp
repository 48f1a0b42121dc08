/*
 * Stores a typed record table as one flat vector of 64-bit cells, each row its field cells
 * followed by null-flag words, with texts kept in a shared byte pool or a list of long strings.
 * Navigation, editing and conversion follow a dataset pattern: Append or Edit makes the current
 * row writable, setters write it, Post or Cancel returns to Browse, and any move posts a pending
 * edit first. Changes go to the change callback (muted while controls are disabled), moves to the
 * after-scroll callback. Texts that are replaced or deleted count as pool waste until the pool is
 * rebuilt; SaveToStream and LoadFromStream carry the rows in a binary stream.
 */
#include "engine/table/RecordTable.h"

#include <QLocale>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/foundation/Utils.h"
#include "engine/table/TableTexts.h"
#include "platform/AppError.h"
#include "platform/CodePage.h"
#include "platform/UserLocale.h"

// A text cell: bit 63 says the pool holds UTF-16 (else Latin-1), bits 24..62 are the
// byte offset in the pool and bits 0..23 the length in characters. The length 0xFFFFFF
// marks a text kept whole in FLong, whose index then stands in the offset bits.
namespace {

constexpr uint64_t kWideBit = uint64_t(1) << 63;
constexpr uint64_t kLengthMask = 0xFFFFFF;
constexpr uint64_t kLongMark = kLengthMask;
// Offsets are 39 bits, so the pool addresses at most 2^39 bytes; a Latin-1 text of 3 characters at
// pool offset 10 has the cell (10 << 24) | 3, that is 0xA000003.
constexpr uint64_t kOffsetMask = (uint64_t(1) << 39) - 1;

constexpr qint64 kMSecsPerDay = 86400000;

// Julian day times milliseconds per day plus milliseconds since midnight: day 2 at 1000 ms becomes
// 172801000. Only the date and clock time are kept, not the time spec.
uint64_t DateTimeToCell(const QDateTime &dt)
{
    return static_cast<uint64_t>(dt.date().toJulianDay() * kMSecsPerDay + dt.time().msecsSinceStartOfDay());
}

QDateTime CellToDateTime(uint64_t cell)
{
    const qint64 v = static_cast<qint64>(cell);
    // Floors the division so a cell below zero still gives a time of day in range: -1 becomes day
    // -1 at 86399999 ms.
    qint64 day = v / kMSecsPerDay;
    qint64 ms = v % kMSecsPerDay;
    if (ms < 0) {
        ms += kMSecsPerDay;
        --day;
    }
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

// Loading a table whose stream holds values of another kind raises and catches this once
// for every such cell: one lookup, not the whole texts table.
[[noreturn]] void RaiseConversion(const QVariant &value)
{
    throw EAppError(TTableTexts::Text(&TTableTexts::sMsgNotConvertible).arg(VarToStr(value)));
}

// Converts to a whole number or raises the not-convertible error: integer types as they stand
// (unsigned 64-bit values reinterpreted bitwise), booleans as 1 or 0, anything else through its
// text.
qint64 ToInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return static_cast<qint64>(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Finite doubles below 9.2e18 in magnitude stay inside qint64 and are rounded to the
        // nearest whole number, so 2.6 gives 3.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
            RaiseConversion(value);
        return static_cast<qint64>(std::nearbyint(d));
    }
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    int small = 0;
    // Text goes through TryStrToInt first, then through a 64-bit parse; when both fail it raises.
    if (TryStrToInt(text, &small))
        return small;
    bool ok = false;
    const qint64 big = text.toLongLong(&ok);
    if (!ok)
        RaiseConversion(value);
    return big;
}

double ToDouble(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        // Text is read in the user's locale first and, failing that, in the C locale.
        double d = UserLocale().toDouble(text, &ok);
        if (!ok)
            d = QLocale::c().toDouble(text, &ok);
        if (!ok)
            RaiseConversion(value);
        return d;
    }
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            RaiseConversion(value);
        return d;
    }
    }
}

bool ToBool(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        // TRUE and FALSE in any case and with blanks around; other text must be a number, nonzero
        // meaning true.
        const QString text = value.toString().trimmed().toUpper();
        if (text == QLatin1String("TRUE"))
            return true;
        if (text == QLatin1String("FALSE"))
            return false;
        return ToInteger(value) != 0;
    }
    return value.toBool();
}

QDateTime ToDateTime(const QVariant &value)
{
    // A date alone means midnight of that day; other values go through their text.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        return StrToDateTimeStd(value.toString());
    }
}

} // namespace

bool IsIntegerKind(TFieldKind kind)
{
    return kind == TFieldKind::Integer || kind == TFieldKind::SmallInt || kind == TFieldKind::LargeInt;
}

bool IsDecimalKind(TFieldKind kind)
{
    return kind == TFieldKind::BCD || kind == TFieldKind::Currency;
}

bool IsFloatKind(TFieldKind kind)
{
    return kind == TFieldKind::Float || kind == TFieldKind::Single;
}

// ---- layout ----

int TRecordTable::AddField(const QString &name, TFieldKind kind, int size)
{
    // Fields can be added only while the table has no rows; names are matched through the
    // lowercase index, so "ID" after "id" raises. Strings show as wide as their size (at least 1),
    // other kinds 10 characters; the return is the new field's position.
    if (FRowCount > 0)
        throw EAppError(TTableTexts::Current().sMsgFieldsFixed);
    if (FindField(name) >= 0)
        throw EAppError(TTableTexts::Current().sMsgDuplicateField.arg(name));
    TFieldDef def;
    def.Name = name;
    def.Kind = kind;
    def.Size = size;
    def.DisplayLabel = name;
    def.DisplayWidth = kind == TFieldKind::String ? std::max(1, size) : 10;
    FFields.push_back(def);
    FIndex.insert(name.toLower(), static_cast<int>(FFields.size()) - 1);
    return static_cast<int>(FFields.size()) - 1;
}

const TFieldDef &TRecordTable::FieldDef(int field) const
{
    CheckField(field);
    return FFields[field];
}

void TRecordTable::SetDisplayLabel(int field, const QString &label)
{
    CheckField(field);
    FFields[field].DisplayLabel = label;
}

void TRecordTable::SetDisplayWidth(int field, int width)
{
    CheckField(field);
    FFields[field].DisplayWidth = width;
}

int TRecordTable::FindField(const QString &name) const
{
    // -1 when no field has the name in any case.
    return FIndex.value(name.toLower(), -1);
}

int TRecordTable::FieldIndex(const QString &name) const
{
    const int field = FindField(name);
    if (field < 0)
        throw EAppError(TTableTexts::Current().sMsgFieldNotFound.arg(name));
    return field;
}

QStringList TRecordTable::FieldNames() const
{
    QStringList names;
    for (const TFieldDef &def : FFields)
        names << def.Name;
    return names;
}

// Takes the other table's field definitions, captions and widths included, and rebuilds the name
// index; refused once this table holds rows.
void TRecordTable::CopyLayout(const TRecordTable &other)
{
    if (FRowCount > 0)
        throw EAppError(TTableTexts::Current().sMsgLayoutFixed);
    FFields = other.FFields;
    RebuildIndex();
}

void TRecordTable::RebuildIndex()
{
    FIndex.clear();
    for (int i = 0; i < FieldCount(); ++i)
        FIndex.insert(FFields[i].Name.toLower(), i);
}

void TRecordTable::CheckField(int field) const
{
    if (field < 0 || field >= FieldCount())
        throw EAppError(TTableTexts::Current().sMsgFieldIndex.arg(field));
}

// ---- state and navigation ----

void TRecordTable::Open()
{
    // An active table keeps its position; a newly opened one with rows lands on row 0 and fires
    // the after-scroll callback, an empty one stands at both BOF and EOF.
    if (Active())
        return;
    FState = TTableState::Browse;
    FCurrent = -1;
    FBof = FEof = true;
    if (FRowCount > 0)
        SetPosition(0);
}

void TRecordTable::Close()
{
    // Frees cells and text pools but keeps the field layout, bumps the row-set serial as every
    // removal of rows does, and sends Reset only when rows existed.
    const bool hadRows = FRowCount > 0;
    FCells.clear();
    FCells.shrink_to_fit();
    FPool.clear();
    FPool.shrink_to_fit();
    FLong.clear();
    FPoolWaste = 0;
    FRowCount = 0;
    FCurrent = -1;
    ++FRowSetSerial;
    FBof = FEof = true;
    FSavedRow.clear();
    FState = TTableState::Inactive;
    if (hadRows)
        Changed(TTableChange::Reset, -1);
}

void TRecordTable::EmptyTable()
{
    // Empties through Close, then puts a table that was open back in Browse; after-scroll fires
    // only when there were rows to lose.
    const bool wasActive = Active();
    const bool hadRows = FRowCount > 0;
    Close();
    if (wasActive)
        FState = TTableState::Browse;
    if (hadRows)
        Scrolled();
}

void TRecordTable::CheckBrowse()
{
    // A pending insert or edit is posted first, so moving never abandons a half-written row; a
    // closed table then raises.
    if (FState == TTableState::Insert || FState == TTableState::Edit)
        Post();
    if (!Active())
        throw EAppError(TTableTexts::Current().sMsgTableClosed);
}

void TRecordTable::SetPosition(qsizetype row)
{
    FCurrent = row;
    FBof = FEof = false;
    Scrolled();
}

void TRecordTable::First()
{
    CheckBrowse();
    // BOF is set even when already on row 0; the callback fires only when the row really changes.
    FBof = true;
    FEof = FRowCount == 0;
    if (FRowCount > 0 && FCurrent != 0) {
        FCurrent = 0;
        Scrolled();
    }
}

void TRecordTable::Last()
{
    CheckBrowse();
    FEof = true;
    FBof = FRowCount == 0;
    if (FRowCount > 0 && FCurrent != FRowCount - 1) {
        FCurrent = FRowCount - 1;
        Scrolled();
    }
}

void TRecordTable::Next()
{
    CheckBrowse();
    FBof = false;
    // On the last row, or with no rows, the position stays and only EOF is set, which ends a loop
    // of Next until EOF.
    if (FCurrent + 1 >= FRowCount) {
        FEof = true;
        return;
    }
    ++FCurrent;
    FEof = false;
    Scrolled();
}

void TRecordTable::Prior()
{
    CheckBrowse();
    FEof = false;
    // At row 0, or with no current row, the position stays and only BOF is set.
    if (FCurrent <= 0) {
        FBof = true;
        return;
    }
    --FCurrent;
    FBof = false;
    Scrolled();
}

void TRecordTable::MoveTo(qsizetype row)
{
    CheckBrowse();
    // Out of range raises; a move to the current row clears BOF and EOF without firing the
    // callback.
    if (row < 0 || row >= FRowCount)
        throw EAppError(TTableTexts::Current().sMsgRecordOutOfRange.arg(row));
    FBof = FEof = false;
    if (row != FCurrent) {
        FCurrent = row;
        Scrolled();
    }
}

qsizetype TRecordTable::CurrentForRead() const
{
    // Reading or editing the current row needs one; -1 means an empty table or no position yet.
    if (FCurrent < 0)
        throw EAppError(TTableTexts::Current().sMsgNoCurrentRecord);
    return FCurrent;
}

// ---- editing ----

void TRecordTable::AppendEmptyRow()
{
    // A new row is all zero cells with every null bit set, so each field starts null until a
    // setter writes it.
    const qsizetype stride = Stride();
    FCells.resize(FCells.size() + static_cast<size_t>(stride), 0);
    uint64_t *nulls = RowPtr(FRowCount) + FieldCount();
    for (qsizetype w = 0; w < NullWords(); ++w)
        nulls[w] = ~uint64_t(0);
    ++FRowCount;
}

void TRecordTable::Append()
{
    // The new row is always last, whatever the current row was, and becomes current and writable
    // at once.
    CheckBrowse();
    AppendEmptyRow();
    FState = TTableState::Insert;
    FCurrent = FRowCount - 1;
    FBof = FEof = false;
    Changed(TTableChange::RowAppended, FCurrent);
    Scrolled();
}

void TRecordTable::Edit()
{
    // A second Edit during an insert or edit does nothing, keeping the first snapshot.
    if (FState == TTableState::Insert || FState == TTableState::Edit)
        return;
    CheckBrowse();
    const qsizetype row = CurrentForRead();
    // Snapshots the whole row, cells and null words, which Cancel copies back and Post compares
    // against.
    FSavedRow.assign(RowPtr(row), RowPtr(row) + Stride());
    FState = TTableState::Edit;
}

void TRecordTable::Post()
{
    if (FState != TTableState::Insert && FState != TTableState::Edit)
        return;
    if (FState == TTableState::Edit) {
        // Texts the edit replaced are garbage in the pool now.
        const uint64_t *nulls = FSavedRow.data() + FieldCount();
        const uint64_t *now = RowPtr(FCurrent);
        for (int f = 0; f < FieldCount(); ++f)
            if (FFields[f].Kind == TFieldKind::String && !((nulls[f / 64] >> (f % 64)) & 1) && FSavedRow[f] != now[f])
                FPoolWaste += TextBytes(FSavedRow[f]);
    }
    FSavedRow.clear();
    FState = TTableState::Browse;
    Changed(TTableChange::RowChanged, FCurrent);
    // Compaction checks for Browse, so it can run only after the state is set back.
    CompactPoolIfWasteful();
    Scrolled();
}

void TRecordTable::Cancel()
{
    if (FState == TTableState::Insert) {
        // The state goes to Browse first so Delete neither comes back here nor posts the new row
        // before removing it.
        FState = TTableState::Browse;
        Delete();
        return;
    }
    if (FState == TTableState::Edit) {
        // Restores cells and null flags together, so fields cleared or set during the edit come
        // back as they were.
        std::copy(FSavedRow.begin(), FSavedRow.end(), RowPtr(FCurrent));
        FSavedRow.clear();
        FState = TTableState::Browse;
        Changed(TTableChange::RowChanged, FCurrent);
        Scrolled();
    }
}

void TRecordTable::Delete()
{
    if (FState == TTableState::Insert) {
        Cancel();
        return;
    }
    CheckBrowse();
    const qsizetype row = CurrentForRead();
    // The row's texts count as waste before its cells go; their bytes stay in the pool until
    // compaction.
    ReleaseRow(row);
    RemoveRowCells(row);
    ++FRowSetSerial;
    Changed(TTableChange::RowDeleted, row);
    if (FRowCount == 0) {
        FCurrent = -1;
        FBof = FEof = true;
    } else {
        // The position keeps its index, moving back only when the last row went: deleting row 4 of
        // 5 leaves row 3 current.
        FCurrent = std::min(row, FRowCount - 1);
        FBof = FEof = false;
    }
    CompactPoolIfWasteful();
    Scrolled();
}

// Removes in one pass every row the predicate picks, copying kept rows down over removed ones; the
// predicate sees each row's original index and cells, since copies only write at or behind the row
// being judged. With rows 0 to 4 and rows 1 and 3 removed, row 2 moves to 1 and row 4 to 2.
qsizetype TRecordTable::DeleteWhere(const std::function<bool(qsizetype row)> &remove)
{
    CheckBrowse();
    const qsizetype stride = Stride();
    qsizetype kept = 0;
    for (qsizetype row = 0; row < FRowCount; ++row) {
        if (remove(row)) {
            ReleaseRow(row);
            continue;
        }
        if (kept != row)
            std::copy(RowPtr(row), RowPtr(row) + stride, RowPtr(kept));
        ++kept;
    }
    const qsizetype removed = FRowCount - kept;
    // When nothing is removed, the position stays and nothing is notified.
    if (removed == 0)
        return 0;
    FRowCount = kept;
    ++FRowSetSerial;
    FCells.resize(static_cast<size_t>(kept * stride));
    // Afterwards the table stands on row 0, or on none, and sends one Reset rather than a change
    // per row.
    FCurrent = kept > 0 ? 0 : -1;
    FBof = true;
    FEof = kept == 0;
    Changed(TTableChange::Reset, -1);
    CompactPoolIfWasteful();
    Scrolled();
    return removed;
}

void TRecordTable::RemoveRowCells(qsizetype row)
{
    const qsizetype stride = Stride();
    // Erasing shifts every later row down by one stride.
    FCells.erase(FCells.begin() + row * stride, FCells.begin() + (row + 1) * stride);
    --FRowCount;
}

void TRecordTable::ReleaseRow(qsizetype row)
{
    // Only counts waste; long texts add nothing since they are not in the pool.
    for (int f = 0; f < FieldCount(); ++f)
        if (FFields[f].Kind == TFieldKind::String && !IsNullAt(row, f))
            FPoolWaste += TextBytes(RowPtr(row)[f]);
}

void TRecordTable::CheckWritable() const
{
    if (FState != TTableState::Insert && FState != TTableState::Edit)
        throw EAppError(TTableTexts::Current().sMsgNotEditing);
}

void TRecordTable::SetCellNull(qsizetype row, int field, bool null)
{
    // Null flags follow the row's field cells, one bit a field: field 70 is bit 6 of the second
    // null word.
    uint64_t &word = RowPtr(row)[FieldCount() + field / 64];
    const uint64_t bit = uint64_t(1) << (field % 64);
    word = null ? (word | bit) : (word & ~bit);
}

void TRecordTable::SetCell(int field, uint64_t cell)
{
    RowPtr(FCurrent)[field] = cell;
    SetCellNull(FCurrent, field, false);
}

void TRecordTable::SetNull(int field)
{
    CheckWritable();
    CheckField(field);
    SetCellNull(FCurrent, field, true);
    RowPtr(FCurrent)[field] = 0;
}

void TRecordTable::SetString(int field, QStringView text)
{
    CheckWritable();
    CheckField(field);
    // A string for another kind goes through SetValue's conversion.
    if (FFields[field].Kind != TFieldKind::String) {
        SetValue(field, text.toString());
        return;
    }
    // During an insert there is no saved row for Post to compare with, so overwriting a text
    // counts its old bytes as waste here.
    if (FState == TTableState::Insert && !IsNullAt(FCurrent, field))
        FPoolWaste += TextBytes(RowPtr(FCurrent)[field]);
    SetCell(field, StoreText(text));
}

void TRecordTable::SetInteger(int field, qint64 value)
{
    CheckWritable();
    CheckField(field);
    // Other kinds get the number through SetValue, converted as any value would be.
    if (!IsIntegerKind(FFields[field].Kind)) {
        SetValue(field, QVariant(value));
        return;
    }
    SetCell(field, static_cast<uint64_t>(value));
}

void TRecordTable::SetFloat(int field, double value)
{
    CheckWritable();
    CheckField(field);
    const TFieldKind kind = FFields[field].Kind;
    if (!IsFloatKind(kind) && !IsDecimalKind(kind)) {
        SetValue(field, QVariant(value));
        return;
    }
    // Single fields keep the value rounded to float precision, so what is read back matches a
    // single; decimal kinds store plain doubles.
    SetCell(field, std::bit_cast<uint64_t>(kind == TFieldKind::Single ? double(float(value)) : value));
}

void TRecordTable::SetValue(int field, const QVariant &value)
{
    CheckWritable();
    CheckField(field);
    // An invalid or null variant makes the field null, whatever its kind.
    if (!value.isValid() || value.isNull()) {
        SetNull(field);
        return;
    }
    const TFieldKind kind = FFields[field].Kind;
    // A failed conversion raises before the cell is written, so the field keeps its old value.
    switch (kind) {
    case TFieldKind::String:
        SetString(field, VarToStr(value));
        return;
    case TFieldKind::Integer:
    case TFieldKind::SmallInt:
    case TFieldKind::LargeInt:
        SetCell(field, static_cast<uint64_t>(ToInteger(value)));
        return;
    case TFieldKind::BCD:
    case TFieldKind::Currency:
    case TFieldKind::Float:
    case TFieldKind::Single:
        SetFloat(field, ToDouble(value));
        return;
    case TFieldKind::Boolean:
        SetCell(field, ToBool(value) ? 1 : 0);
        return;
    case TFieldKind::DateTime: {
        const QDateTime dt = ToDateTime(value);
        // A date-time that does not parse raises rather than storing an invalid value.
        if (!dt.isValid())
            RaiseConversion(value);
        SetCell(field, DateTimeToCell(dt));
        return;
    }
    }
}

// ---- reading ----

bool TRecordTable::IsNullAt(qsizetype row, int field) const
{
    // Checks both row and field, so every reader built on it raises for a bad position.
    if (row < 0 || row >= FRowCount)
        throw EAppError(TTableTexts::Current().sMsgRecordOutOfRange.arg(row));
    CheckField(field);
    return (RowPtr(row)[FieldCount() + field / 64] >> (field % 64)) & 1;
}

QVariant TRecordTable::ValueAt(qsizetype row, int field) const
{
    if (IsNullAt(row, field))
        return {};
    const uint64_t cell = RowPtr(row)[field];
    switch (FFields[field].Kind) {
    case TFieldKind::String:
        return TextFromCell(cell);
    case TFieldKind::Integer:
    case TFieldKind::SmallInt:
        // Integer and SmallInt come back as int, keeping only the low 32 bits of the cell;
        // LargeInt keeps all 64.
        return static_cast<int>(static_cast<qint64>(cell));
    case TFieldKind::LargeInt:
        return static_cast<qlonglong>(cell);
    case TFieldKind::BCD:
    case TFieldKind::Currency:
    case TFieldKind::Float:
    case TFieldKind::Single:
        return std::bit_cast<double>(cell);
    case TFieldKind::Boolean:
        return cell != 0;
    case TFieldKind::DateTime:
        return CellToDateTime(cell);
    }
    return {};
}

QString TRecordTable::StringAt(qsizetype row, int field) const
{
    if (IsNullAt(row, field))
        return {};
    const uint64_t cell = RowPtr(row)[field];
    switch (FFields[field].Kind) {
    case TFieldKind::String:
        return TextFromCell(cell);
    case TFieldKind::Integer:
    case TFieldKind::SmallInt:
    case TFieldKind::LargeInt:
        // Whole numbers are formatted straight from the cell; other kinds go through ValueAt and
        // VarToStr.
        return QString::number(static_cast<qint64>(cell));
    default:
        return VarToStr(ValueAt(row, field));
    }
}

qint64 TRecordTable::AsInteger(int field) const
{
    const qsizetype row = CurrentForRead();
    // A null field reads as 0; non-integer kinds are converted and may raise.
    if (IsNullAt(row, field))
        return 0;
    if (IsIntegerKind(FFields[field].Kind))
        return static_cast<qint64>(RowPtr(row)[field]);
    return ToInteger(ValueAt(row, field));
}

// ---- the text pool ----

uint64_t TRecordTable::StoreText(QStringView text)
{
    const qsizetype n = text.size();
    // Texts of 0xFFFFFF characters or more, or any that would push the pool past the 39-bit
    // offset, go whole to FLong and the cell keeps their index: the third long text gets (2 << 24)
    // | 0xFFFFFF.
    if (static_cast<uint64_t>(n) >= kLongMark || FPool.size() + static_cast<size_t>(n) * 2 + 1 > kOffsetMask) {
        FLong.push_back(text.toString());
        return ((static_cast<uint64_t>(FLong.size()) - 1) << 24) | kLongMark;
    }
    const char16_t *src = text.utf16();
    bool latin1 = true;
    // One character above 0xFF makes the whole text UTF-16; otherwise it takes one byte a
    // character.
    for (qsizetype i = 0; i < n; ++i)
        if (src[i] > 0xFF) {
            latin1 = false;
            break;
        }
    // Cells hold offsets, not pointers, so growing the pool leaves every earlier cell valid.
    size_t offset = FPool.size();
    if (latin1) {
        FPool.resize(offset + static_cast<size_t>(n));
        char *dst = FPool.data() + offset;
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = static_cast<char>(src[i]);
        return (static_cast<uint64_t>(offset) << 24) | static_cast<uint64_t>(n);
    }
    FPool.resize(offset + static_cast<size_t>(n) * 2);
    std::memcpy(FPool.data() + offset, src, static_cast<size_t>(n) * 2);
    return kWideBit | (static_cast<uint64_t>(offset) << 24) | static_cast<uint64_t>(n);
}

uint64_t TRecordTable::StoreLatin1(const char *text, qsizetype n)
{
    // For bytes the caller knows to be Latin-1 (the loader passes ASCII); they are appended as
    // they are, and oversized texts take StoreText's long path.
    if (static_cast<uint64_t>(n) >= kLongMark || FPool.size() + static_cast<size_t>(n) + 1 > kOffsetMask)
        return StoreText(QString::fromLatin1(text, n));
    const size_t offset = FPool.size();
    FPool.insert(FPool.end(), text, text + n);
    return (static_cast<uint64_t>(offset) << 24) | static_cast<uint64_t>(n);
}

QString TRecordTable::TextFromCell(uint64_t cell) const
{
    const uint64_t length = cell & kLengthMask;
    const uint64_t offset = (cell >> 24) & kOffsetMask;
    if (length == kLongMark)
        return FLong[offset];
    const char *p = FPool.data() + offset;
    if (!(cell & kWideBit))
        return QString::fromLatin1(p, static_cast<qsizetype>(length));
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    // Wide texts are copied back as the raw UTF-16 units they were stored as.
    std::memcpy(text.data(), p, length * 2);
    return text;
}

qsizetype TRecordTable::TextBytes(uint64_t cell) const
{
    const uint64_t length = cell & kLengthMask;
    // Long texts live outside the pool, so they never count as waste.
    if (length == kLongMark)
        return 0;
    return static_cast<qsizetype>((cell & kWideBit) ? length * 2 : length);
}

void TRecordTable::CompactPoolIfWasteful()
{
    // Runs only in Browse, since an edit's saved row still holds old offsets that Cancel would
    // restore, and only when waste is at least 1 MiB and at least half the pool: a 3 MiB pool with
    // 1.5 MiB of waste is rebuilt, one with 1 MiB is not.
    if (FState != TTableState::Browse || FPoolWaste < (1 << 20) ||
        FPoolWaste * 2 < static_cast<qsizetype>(FPool.size()))
        return;
    std::vector<char> oldPool;
    oldPool.swap(FPool);
    std::vector<QString> oldLong;
    oldLong.swap(FLong);
    FPool.reserve(oldPool.size() - static_cast<size_t>(FPoolWaste));
    // Every live text is copied into the new pool in row and field order, and long texts are
    // renumbered into a fresh list, so only texts still referenced survive.
    for (qsizetype row = 0; row < FRowCount; ++row)
        for (int f = 0; f < FieldCount(); ++f) {
            if (FFields[f].Kind != TFieldKind::String || IsNullAt(row, f))
                continue;
            uint64_t &cell = RowPtr(row)[f];
            const uint64_t length = cell & kLengthMask;
            const uint64_t offset = (cell >> 24) & kOffsetMask;
            if (length == kLongMark) {
                FLong.push_back(std::move(oldLong[offset]));
                cell = ((static_cast<uint64_t>(FLong.size()) - 1) << 24) | kLongMark;
                continue;
            }
            const size_t bytes = (cell & kWideBit) ? length * 2 : length;
            const size_t at = FPool.size();
            FPool.insert(FPool.end(), oldPool.begin() + static_cast<qsizetype>(offset),
                         oldPool.begin() + static_cast<qsizetype>(offset + bytes));
            cell = (cell & kWideBit) | (static_cast<uint64_t>(at) << 24) | length;
        }
    FPoolWaste = 0;
}

// ---- notifications ----

void TRecordTable::Scrolled()
{
    if (FAfterScroll)
        FAfterScroll();
}

void TRecordTable::Changed(TTableChange change, qsizetype row)
{
    // Changes are dropped, not queued, while controls are disabled; EnableControls makes up for
    // them with one Reset.
    if (FOnChange && FControlsDisabled == 0)
        FOnChange(change, row);
}

void TRecordTable::EnableControls()
{
    // Disabling nests: only the last matching enable sends the Reset, and an enable with nothing
    // disabled does nothing.
    if (FControlsDisabled > 0 && --FControlsDisabled == 0)
        Changed(TTableChange::Reset, -1);
}

void TRecordTable::SwapRows(TRecordTable &other)
{
    // Only the field count is compared, so the two layouts must also match in kind and order for
    // the swapped cells to mean the same.
    if (other.FFields.size() != FFields.size())
        throw EAppError(TTableTexts::Current().sMsgLayoutsDiffer);
    std::swap(FCells, other.FCells);
    std::swap(FPool, other.FPool);
    std::swap(FLong, other.FLong);
    std::swap(FPoolWaste, other.FPoolWaste);
    std::swap(FRowCount, other.FRowCount);
    // Both tables drop any edit in progress, send Reset and, when open with rows, land on row 0
    // with the after-scroll callback; a closed table stays closed.
    for (TRecordTable *t : {this, &other}) {
        t->FSavedRow.clear();
        ++t->FRowSetSerial;
        if (t->Active())
            t->FState = TTableState::Browse;
        t->FCurrent = -1;
        t->FBof = t->FEof = true;
        t->Changed(TTableChange::Reset, -1);
        if (t->Active() && t->FRowCount > 0)
            t->SetPosition(0);
    }
}

// ---- the table's own stream ----
//
// "BRXRTBL" 0x1A, version (u16 LE), reserved (u16); field count (u32), then per field its
// kind (u8), size (u32) and name (varint length + UTF-8); row count (varint); per row the
// null flags (one bit a field, LSB first) and the values of the fields that are set: texts
// as varint length + UTF-8, whole numbers and date-times (milliseconds since the Julian day
// 0) as zigzag varints, numbers with a fraction as IEEE doubles (LE), flags as one byte.

namespace {

constexpr char kStreamMagic[8] = {'B', 'R', 'X', 'R', 'T', 'B', 'L', 0x1A};
constexpr quint16 kStreamVersion = 1;
constexpr quint32 kMaxStreamFields = 4096;

// Appends little-endian integers, varints and texts to the caller's buffer.
class TStreamWriter {
public:
    explicit TStreamWriter(QByteArray &out) : FOut(out) {}
    void Bytes(const char *p, qsizetype n) { FOut.append(p, n); }
    void U8(quint8 v) { FOut.append(static_cast<char>(v)); }
    void U16(quint16 v)
    {
        U8(v & 0xFF);
        U8(v >> 8);
    }
    void U32(quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<quint8>(v >> (8 * i)));
    }
    void U64(quint64 v)
    {
        for (int i = 0; i < 8; ++i)
            U8(static_cast<quint8>(v >> (8 * i)));
    }
    // Seven bits a byte, lowest first, the high bit set on all but the last: 300 becomes 0xAC
    // 0x02, and a 64-bit value takes at most ten bytes.
    void Varint(quint64 v)
    {
        char buf[10];
        int n = 0;
        while (v >= 0x80) {
            buf[n++] = static_cast<char>((v & 0x7F) | 0x80);
            v >>= 7;
        }
        buf[n++] = static_cast<char>(v);
        FOut.append(buf, n);
    }
    // Keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3.
    void Zigzag(qint64 v) { Varint((static_cast<quint64>(v) << 1) ^ static_cast<quint64>(v >> 63)); }
    void Latin1AsUtf8(const char *p, qsizetype n)
    {
        Varint(0); // patched below once the length is known
        const qsizetype lengthAt = FOut.size() - 1;
        qsizetype extra = 0;
        // Each byte from 0x80 up becomes two UTF-8 bytes, so the length is the byte count plus
        // those: Latin-1 0xE9 is written as 0xC3 0xA9 with length 2.
        for (qsizetype i = 0; i < n; ++i)
            extra += static_cast<unsigned char>(p[i]) >= 0x80;
        // Lengths below 0x80 fit the one placeholder byte; longer ones replace it with a full
        // varint.
        if (n + extra < 0x80) {
            FOut[lengthAt] = static_cast<char>(n + extra);
        } else {
            FOut.chop(1);
            Varint(static_cast<quint64>(n + extra));
        }
        if (extra == 0) {
            FOut.append(p, n);
            return;
        }
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(p[i]);
            if (c < 0x80) {
                FOut.append(static_cast<char>(c));
            } else {
                FOut.append(static_cast<char>(0xC0 | (c >> 6)));
                FOut.append(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
    }
    void Utf8(QStringView text)
    {
        // The length counts UTF-8 bytes, not characters.
        const QByteArray bytes = text.toUtf8();
        Varint(static_cast<quint64>(bytes.size()));
        FOut.append(bytes);
    }

private:
    QByteArray &FOut;
};

class TStreamReader {
public:
    // Reads the array's bytes without copying them, so the array must outlive the reader; every
    // read passes through Take, which raises table damage rather than read past the end.
    TStreamReader(const QByteArray &in) : FData(in.constData()), FSize(in.size()) {}
    qsizetype Left() const { return FSize - FPos; }
    const char *Take(qsizetype n)
    {
        if (n < 0 || n > Left())
            Damaged();
        const char *p = FData + FPos;
        FPos += n;
        return p;
    }
    quint8 U8() { return static_cast<quint8>(*Take(1)); }
    quint16 U16()
    {
        const quint8 lo = U8();
        return static_cast<quint16>(lo | (U8() << 8));
    }
    quint32 U32()
    {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<quint32>(U8()) << (8 * i);
        return v;
    }
    quint64 U64()
    {
        quint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<quint64>(U8()) << (8 * i);
        return v;
    }
    quint64 Varint()
    {
        quint64 v = 0;
        // Ten bytes at most; a tenth byte still asking for more is damage.
        for (int shift = 0; shift < 64; shift += 7) {
            const quint8 b = U8();
            v |= static_cast<quint64>(b & 0x7F) << shift;
            if (!(b & 0x80))
                return v;
        }
        Damaged();
    }
    qint64 Zigzag()
    {
        const quint64 v = Varint();
        // ~(v & 1) + 1 is 0 or all ones, so 3 gives 1 XOR all ones, which is -2.
        return static_cast<qint64>((v >> 1) ^ (~(v & 1) + 1));
    }
    QString Utf8()
    {
        const quint64 n = Varint();
        if (n > static_cast<quint64>(Left()))
            Damaged();
        return Text(Take(static_cast<qsizetype>(n)), static_cast<qsizetype>(n));
    }
    // The stream's texts are UTF-8; bytes that are not are damage, never replacement
    // characters in the table.
    static QString Text(const char *p, qsizetype n)
    {
        if (!IsValidUtf8(QByteArrayView(p, n)))
            Damaged();
        return QString::fromUtf8(p, n);
    }
    [[noreturn]] static void Damaged() { throw EAppError(TTableTexts::Current().sMsgTableDamaged); }

private:
    const char *FData;
    qsizetype FSize;
    qsizetype FPos = 0;
};

bool IsAscii(const char *p, qsizetype n)
{
    // ASCII bytes read the same as UTF-8 and as Latin-1, so such texts skip validation and go into
    // the pool unchanged.
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// Which of the three storage classes a kind uses in the stream.
enum class TWireClass { Text, Whole, Real, Flag };

// Date-times travel as whole milliseconds; BCD, Currency, Float and Single as doubles.
TWireClass WireClass(TFieldKind kind)
{
    if (kind == TFieldKind::String)
        return TWireClass::Text;
    if (IsIntegerKind(kind) || kind == TFieldKind::DateTime)
        return TWireClass::Whole;
    if (kind == TFieldKind::Boolean)
        return TWireClass::Flag;
    return TWireClass::Real;
}

} // namespace

QByteArray TRecordTable::SaveToStream() const
{
    QByteArray out;
    out.reserve(64 + static_cast<qsizetype>(FPool.size()) + FRowCount * (FieldCount() + 4));
    TStreamWriter w(out);
    w.Bytes(kStreamMagic, sizeof kStreamMagic);
    w.U16(kStreamVersion);
    w.U16(0);
    w.U32(static_cast<quint32>(FieldCount()));
    for (const TFieldDef &def : FFields) {
        w.U8(static_cast<quint8>(def.Kind));
        // A negative size is written as 0.
        w.U32(static_cast<quint32>(std::max(0, def.Size)));
        w.Utf8(def.Name);
    }
    w.Varint(static_cast<quint64>(FRowCount));
    const int fields = FieldCount();
    // One flag byte per eight fields: ten fields take two bytes.
    const qsizetype nullBytes = (fields + 7) / 8;
    for (qsizetype row = 0; row < FRowCount; ++row) {
        const uint64_t *cells = RowPtr(row);
        const uint64_t *nulls = cells + fields;
        // Byte b is bits 8b to 8b + 7 of null word b / 8, so the stream's flags keep the in-memory
        // bit order.
        for (qsizetype b = 0; b < nullBytes; ++b)
            w.U8(static_cast<quint8>(nulls[b / 8] >> (8 * (b % 8))));
        for (int f = 0; f < fields; ++f) {
            if ((nulls[f / 64] >> (f % 64)) & 1)
                continue;
            const uint64_t cell = cells[f];
            switch (WireClass(FFields[f].Kind)) {
            case TWireClass::Text: {
                const uint64_t length = cell & kLengthMask;
                const uint64_t offset = (cell >> 24) & kOffsetMask;
                // Long and UTF-16 texts go through QString's UTF-8; Latin-1 pool texts are
                // converted byte by byte without building a QString.
                if (length == kLongMark)
                    w.Utf8(FLong[offset]);
                else if (cell & kWideBit)
                    w.Utf8(QStringView(reinterpret_cast<const char16_t *>(FPool.data() + offset),
                                       static_cast<qsizetype>(length)));
                else
                    w.Latin1AsUtf8(FPool.data() + offset, static_cast<qsizetype>(length));
                break;
            }
            case TWireClass::Whole:
                w.Zigzag(static_cast<qint64>(cell));
                break;
            case TWireClass::Real:
                w.U64(cell);
                break;
            case TWireClass::Flag:
                w.U8(cell ? 1 : 0);
                break;
            }
        }
    }
    return out;
}

bool TRecordTable::LoadFromStream(const QByteArray &stream, QString *reason)
{
    // Fields are matched by name, ignoring case; stream fields this table lacks are read and
    // dropped, and fields the stream lacks stay null. Rows are built in a separate table and
    // swapped in at the end, so a damaged stream raises with this table's rows untouched; a
    // pending edit is posted first.
    CheckBrowse();
    TRecordTable fresh;
    fresh.CopyLayout(*this);
    fresh.Open();
    // A refusal still swaps in the empty fresh table, so this table ends up emptied, then returns
    // false with the reason.
    auto refuse = [&](const QString &why) {
        if (reason)
            *reason = why;
        SwapRows(fresh);
        return false;
    };
    // Needs the magic plus the version and reserved words before anything is read.
    if (stream.size() < static_cast<qsizetype>(sizeof kStreamMagic) + 4 ||
        std::memcmp(stream.constData(), kStreamMagic, sizeof kStreamMagic) != 0)
        return refuse(QStringLiteral("the record table was saved by another program and cannot be read"));

    TStreamReader r(stream);
    r.Take(sizeof kStreamMagic);
    const quint16 version = r.U16();
    r.U16();
    if (version != kStreamVersion)
        return refuse(QStringLiteral("the record table was saved in format version %1, which this version cannot read")
                          .arg(version));

    const quint32 streamFields = r.U32();
    // A field count above 4096 is taken as damage before anything is kept per field.
    if (streamFields > kMaxStreamFields)
        TStreamReader::Damaged();
    struct TSource {
        TFieldKind kind;
        int target;     // -1: not in this table
        bool sameClass; // the cell can be copied as it stands
    };
    std::vector<TSource> sources;
    for (quint32 i = 0; i < streamFields; ++i) {
        const quint8 kind = r.U8();
        if (kind >= kFieldKindCount)
            TStreamReader::Damaged();
        // The stored size is skipped; this table's own field sizes stay.
        r.U32();
        const int target = FindField(r.Utf8());
        const TFieldKind k = static_cast<TFieldKind>(kind);
        // sameClass needs the exact same kind, so the raw cell can be copied without conversion.
        sources.push_back({k, target, target >= 0 && FFields[target].Kind == k});
    }
    const quint64 rows = r.Varint();
    // Ten fields need two flag bytes a row, so 100 bytes left allow at most 50 rows; with no
    // fields any row count above zero is damage.
    const qsizetype nullBytes = (static_cast<qsizetype>(streamFields) + 7) / 8;
    // Every row holds at least its null flags, so a count the bytes cannot hold is damage.
    if (nullBytes == 0 ? rows > 0 : rows > static_cast<quint64>(r.Left()) / static_cast<quint64>(nullBytes))
        TStreamReader::Damaged();
    // Cells are reserved for at most 2^20 rows however many are claimed; further rows grow the
    // vector as they come.
    fresh.FCells.reserve(static_cast<size_t>(std::min<quint64>(rows, 1 << 20)) * static_cast<size_t>(fresh.Stride()));
    fresh.FPool.reserve(static_cast<size_t>(r.Left())); // texts take at most the bytes left

    for (quint64 row = 0; row < rows; ++row) {
        fresh.AppendEmptyRow();
        // Each row becomes the current one in Insert state, which SetValue needs in order to write
        // it.
        fresh.FCurrent = fresh.FRowCount - 1;
        fresh.FState = TTableState::Insert;
        const char *nulls = r.Take(nullBytes);
        for (quint32 f = 0; f < streamFields; ++f) {
            if ((static_cast<unsigned char>(nulls[f / 8]) >> (f % 8)) & 1)
                continue;
            const TSource &src = sources[f];
            QVariant value;
            switch (WireClass(src.kind)) {
            case TWireClass::Text: {
                const quint64 n = r.Varint();
                if (n > static_cast<quint64>(r.Left()))
                    TStreamReader::Damaged();
                const char *p = r.Take(static_cast<qsizetype>(n));
                // The value is read even for a field this table lacks, to keep the reader in step
                // with the stream.
                if (src.target < 0)
                    continue;
                // Same-kind ASCII text goes straight into the pool; any other text is checked as
                // UTF-8 and may raise damage.
                if (src.sameClass && IsAscii(p, static_cast<qsizetype>(n))) {
                    fresh.SetCell(src.target, fresh.StoreLatin1(p, static_cast<qsizetype>(n)));
                    continue;
                }
                const QString text = TStreamReader::Text(p, static_cast<qsizetype>(n));
                if (src.sameClass) {
                    fresh.SetCell(src.target, fresh.StoreText(text));
                    continue;
                }
                value = text;
                break;
            }
            case TWireClass::Whole: {
                const qint64 v = r.Zigzag();
                if (src.target < 0)
                    continue;
                if (src.sameClass) {
                    fresh.SetCell(src.target, static_cast<uint64_t>(v));
                    continue;
                }
                // A whole number from a date-time field arrives as a date-time, so a field of
                // another kind converts it as one, not as milliseconds.
                value = src.kind == TFieldKind::DateTime ? QVariant(CellToDateTime(static_cast<uint64_t>(v)))
                                                         : QVariant(static_cast<qlonglong>(v));
                break;
            }
            case TWireClass::Real: {
                const quint64 v = r.U64();
                if (src.target < 0)
                    continue;
                if (src.sameClass) {
                    fresh.SetCell(src.target, v);
                    continue;
                }
                value = std::bit_cast<double>(v);
                break;
            }
            case TWireClass::Flag: {
                const bool v = r.U8() != 0;
                if (src.target < 0)
                    continue;
                if (src.sameClass) {
                    fresh.SetCell(src.target, v ? 1 : 0);
                    continue;
                }
                value = v;
                break;
            }
            }
            try {
                fresh.SetValue(src.target, value);
            } catch (const EAppError &) {
                // A value that does not fit the field's kind in this table stays unset.
            }
        }
    }
    // Bytes after the last row are damage too.
    if (r.Left() != 0)
        TStreamReader::Damaged();
    fresh.FState = TTableState::Browse;
    // With no current row set here, SwapRows places this table on its first row, if any, and sends
    // Reset.
    fresh.FCurrent = -1;
    SwapRows(fresh);
    // Success clears any reason the caller passed in.
    if (reason)
        reason->clear();
    return true;
}
