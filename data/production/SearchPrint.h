#pragma once
// Search-and-print without widgets: a scanned code picks the record whose key field holds
// it, in the record table or in the SQL source's read query, and that record's label prints
// in the set's number of copies.
//
// What differs from a plain lookup, and why:
// - the printed record is the matched one, whatever print position the document keeps for
//   its interactive runs (otherwise a run "from the first record" prints row 1);
// - record-table fields are named by the field picker's rows ("字段3", "Field3", or the stem
//   of the language the picker spoke); such a name is resolved by its number, so a label
//   chosen under a Korean or Portuguese user interface still finds its field;
// - a field the data does not have is an error, never "no match": the user must fix the
//   settings, and a silent "nothing found" would look like a missing record.
#include <QByteArray>
#include <QString>
#include <QStringList>

class TLabelPrint;
class TLabelSearchSet;
class TPrintSystem;
class TRecordTable;
class TSqlSource;

// A code typed, or scanned through the keyboard or a serial port: trimmed (codes of 32 and
// below at both ends), so a scanner's CR LF does not keep it from matching.
QString SearchCodeFromText(const QString &text);

// The record-table field a search set names: the name itself (with the built-in stem "字段"
// read as "Field"), else "<stem><n>" for n 1 to 20 with one of `stems` (the picker's row
// stems) as the n-th data field. -1 when neither names a field of the table.
int ResolveTableField(const TRecordTable &table, const QString &fieldName, const QStringList &stems);

// The first row (from 0) whose value in `field` equals `code` without regard to letter
// case; -1 when none does.
qsizetype FindTableRow(const TRecordTable &table, int field, const QString &code);
// The same in the rows of an open SQL source; rows from 1, 0 when none matches.
qsizetype FindSqlRow(const TSqlSource &sql, int field, const QString &code);

class TSearchPrint {
public:
    // Neither is owned; both outlive this object.
    TSearchPrint(TLabelPrint &document, const TLabelSearchSet &set);

    // The stems of the field picker's rows that name record-table fields by number.
    void SetFieldStems(const QStringList &stems) { FStems = stems; }
    // Prints through `printers` instead of the process's print system (tests); null resets.
    void SetPrintSystem(TPrintSystem *printers) { FPrinters = printers; }

    // Looks the code up; on a match its record becomes current and prints in RepeatCnt
    // copies, and the answer is true. Without a match nothing moves, nothing prints and the
    // answer is false. A field the data lacks, a database that cannot be read and a failing
    // print raise EAppError (nothing prints for the first two).
    bool SearchAndPrint(const QString &code);

private:
    qsizetype MatchInTable(const QString &code);
    qsizetype MatchInSql(const QString &code);
    void PrintCurrentRecord();
    [[noreturn]] void RaiseMissingField(const QString &name) const;

    TLabelPrint &FDocument;
    const TLabelSearchSet &FSet;
    QStringList FStems;
    TPrintSystem *FPrinters = nullptr;
};
