#pragma once
// The in-memory record table: named, typed fields, rows in the order they were added, a
// current record and the append / edit / post / delete cycle the data routines and the
// print loop use. Field names match without regard to letter case.
//
// Text values keep their whole length: the field size is a display width, never a limit
// (a QR or URL content cut at 100 characters would be lost data).
//
// Storage is built for big imports: every value is one 64-bit cell in a row-major array
// (with the row's null flags beside it) and text lives in one pool, one byte a character
// for Latin-1 text and two otherwise. A million rows of twenty short texts stay well under
// a gigabyte.
//
// Every change of the current record calls the after-scroll handler, also while a routine
// walks many rows; the handler must stay cheap (the data module only flags a refresh that
// runs when the event loop is idle). A table belongs to one thread at a time.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

enum class TFieldKind : uint8_t {
    String = 0,
    Integer = 1,
    SmallInt = 2,
    LargeInt = 3,
    BCD = 4,
    Currency = 5,
    Float = 6,
    Single = 7,
    Boolean = 8,
    DateTime = 9,
};
constexpr int kFieldKindCount = 10;

bool IsIntegerKind(TFieldKind kind);
bool IsDecimalKind(TFieldKind kind); // BCD and currency
bool IsFloatKind(TFieldKind kind);

struct TFieldDef {
    QString Name;
    TFieldKind Kind = TFieldKind::String;
    int Size = 0; // characters shown for text fields
    QString DisplayLabel;
    int DisplayWidth = 0; // characters
};

enum class TTableState { Inactive, Browse, Insert, Edit };

// What the grids are told while controls are enabled.
enum class TTableChange { Reset, RowAppended, RowChanged, RowDeleted };

class TRecordTable {
public:
    using TNotify = std::function<void()>;
    using TChangeNotify = std::function<void(TTableChange change, qsizetype row)>;

    TRecordTable() = default;
    TRecordTable(const TRecordTable &) = delete;
    TRecordTable &operator=(const TRecordTable &) = delete;

    // Layout. Fields can be added while the table has no rows; returns the field's position.
    int AddField(const QString &name, TFieldKind kind, int size = 0);
    int FieldCount() const { return static_cast<int>(FFields.size()); }
    const TFieldDef &FieldDef(int field) const;
    void SetDisplayLabel(int field, const QString &label);
    void SetDisplayWidth(int field, int width);
    int FindField(const QString &name) const;  // -1 when there is none
    int FieldIndex(const QString &name) const; // raises EAppError when there is none
    QStringList FieldNames() const;
    // Copies the field layout (not the rows) of another table.
    void CopyLayout(const TRecordTable &other);

    void Open();  // current record: the first, when there is one
    void Close(); // drops every row, keeps the fields
    bool Active() const { return FState != TTableState::Inactive; }
    TTableState State() const { return FState; }

    qsizetype RecordCount() const { return FRowCount; }
    bool IsEmpty() const { return FRowCount == 0; }
    qsizetype RecNo() const { return FCurrent; } // from 0; -1 without a current record
    // Changes whenever rows are removed or replaced, never when rows are added or edited:
    // while it stays, a row number still names the same record.
    quint64 RowSetSerial() const { return FRowSetSerial; }
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveTo(qsizetype row);

    void Append(); // a new empty last row becomes current, in insert state
    void Edit();
    void Post();
    void Cancel();
    void Delete();     // the current row
    void EmptyTable(); // every row, staying open
    // Removes the rows `keep` refuses in one pass (clearing printed rows of a large table).
    qsizetype DeleteWhere(const std::function<bool(qsizetype row)> &remove);

    // Values of the current record (during insert and edit, the row being written).
    QVariant Value(int field) const { return ValueAt(CurrentForRead(), field); }
    QVariant Value(const QString &name) const { return Value(FieldIndex(name)); }
    QString AsString(int field) const { return StringAt(CurrentForRead(), field); }
    QString AsString(const QString &name) const { return AsString(FieldIndex(name)); }
    qint64 AsInteger(int field) const;
    bool IsNull(int field) const { return IsNullAt(CurrentForRead(), field); }
    // Writing needs insert or edit state. A value that does not convert to the field's kind
    // raises EAppError; an invalid or null QVariant clears the value.
    void SetValue(int field, const QVariant &value);
    void SetValue(const QString &name, const QVariant &value) { SetValue(FieldIndex(name), value); }
    void SetString(int field, QStringView text);
    void SetInteger(int field, qint64 value);
    void SetFloat(int field, double value);
    void SetNull(int field);

    // Any row, without moving the current record and without notifications.
    QVariant ValueAt(qsizetype row, int field) const;
    QString StringAt(qsizetype row, int field) const; // the display text; empty when unset
    bool IsNullAt(qsizetype row, int field) const;

    // Called after every change of the current record.
    void SetAfterScroll(TNotify handler) { FAfterScroll = std::move(handler); }
    // Grids: told of changes while controls are enabled, and of a reset when they are
    // enabled again.
    void SetOnChange(TChangeNotify handler) { FOnChange = std::move(handler); }
    void DisableControls() { ++FControlsDisabled; }
    void EnableControls();
    bool ControlsDisabled() const { return FControlsDisabled > 0; }

    // The table's own stream: magic number, version, field layout, rows (UTF-8 text).
    QByteArray SaveToStream() const;
    // Replaces the rows with those of a stream; fields are matched by name, fields the
    // stream lacks stay unset. A stream of another format leaves the table empty and gives
    // false with the reason; a damaged stream of ours raises EAppError and leaves the
    // table as it was.
    bool LoadFromStream(const QByteArray &stream, QString *reason = nullptr);
    // Exchanges the rows (not the layout or the handlers) with a table of the same layout.
    void SwapRows(TRecordTable &other);

private:
    static constexpr uint64_t kNoString = 0;
    qsizetype Stride() const { return static_cast<qsizetype>(FFields.size()) + NullWords(); }
    qsizetype NullWords() const { return (static_cast<qsizetype>(FFields.size()) + 63) / 64; }
    const uint64_t *RowPtr(qsizetype row) const { return FCells.data() + row * Stride(); }
    uint64_t *RowPtr(qsizetype row) { return FCells.data() + row * Stride(); }
    qsizetype CurrentForRead() const;
    void CheckField(int field) const;
    void CheckWritable() const;
    void CheckBrowse();
    void SetCell(int field, uint64_t cell);
    void SetCellNull(qsizetype row, int field, bool null);
    uint64_t StoreText(QStringView text);
    uint64_t StoreLatin1(const char *text, qsizetype n);
    QString TextFromCell(uint64_t cell) const;
    qsizetype TextBytes(uint64_t cell) const;
    void ReleaseRow(qsizetype row);
    void CompactPoolIfWasteful();
    void AppendEmptyRow();
    void RemoveRowCells(qsizetype row);
    void Scrolled();
    void Changed(TTableChange change, qsizetype row);
    void SetPosition(qsizetype row);
    void RebuildIndex();

    std::vector<TFieldDef> FFields;
    QHash<QString, int> FIndex; // lower-case name -> position
    std::vector<uint64_t> FCells;
    std::vector<char> FPool;
    std::vector<QString> FLong; // texts too long for a pool reference
    qsizetype FPoolWaste = 0;
    qsizetype FRowCount = 0;
    qsizetype FCurrent = -1;
    quint64 FRowSetSerial = 0;
    bool FBof = true;
    bool FEof = true;
    TTableState FState = TTableState::Inactive;
    std::vector<uint64_t> FSavedRow; // the row before Edit, for Cancel
    int FControlsDisabled = 0;
    TNotify FAfterScroll;
    TChangeNotify FOnChange;
};
