#pragma once
// What the data source dialogs share: one field table per dialog that both shows a record
// and writes it back, choice lists that keep their choice when their texts change language,
// stored indexes shown safely, and the wait cursor while a database or a file is at work.
#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Selects `index`, or `fallback` when the list has no such entry (a value the reader of the
// label file would take as that entry).
void SelectIndex(QComboBox *box, int index, int fallback);
// Replaces the entries with `items`, keeping the chosen position.
void RefillCombo(QComboBox *box, const QStringList &items);

// The busy cursor for the length of a scope, also when it is left by an exception.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// The choice shown for a stored start position or movement, as a run reads them: any start
// position but 0 starts at the current record, and only a movement of 1 moves.
int BeginPosIndex(int beginPos);
int RecStepIndex(int recStep);

// One control of a settings dialog and the record member it stands for: how the member is
// shown and how the control's value is stored. A dialog lists its rows once, and reading and
// writing the record both walk that list, so no control is shown and then forgotten.
template <class TRecord> struct TFieldRow {
    std::function<void(const TRecord &)> Show;
    std::function<void(TRecord &)> Store;
};
template <class TRecord> using TFieldRows = std::vector<TFieldRow<TRecord>>;

template <class TRecord> void ShowFields(const TFieldRows<TRecord> &rows, const TRecord &record)
{
    for (const auto &row : rows)
        row.Show(record);
}

template <class TRecord> void StoreFields(const TFieldRows<TRecord> &rows, TRecord &record)
{
    for (const auto &row : rows)
        row.Store(record);
}

// The control kinds the dialogs use, each over a QString, int or QStringList member.
void ShowText(QLineEdit *edit, const QString &value);
QString StoredText(const QLineEdit *edit);
void ShowLines(QPlainTextEdit *memo, const QStringList &lines);
QStringList StoredLines(const QPlainTextEdit *memo); // no lines for an empty memo
void ShowChecked(QCheckBox *box, int value);         // checked for 1
int StoredChecked(const QCheckBox *box);             // 1 or 0
// A current position, shown from 1 and stored from 0; an entry below 1 or no number is 1.
void ShowPosition(QLineEdit *edit, int position);
int StoredPosition(const QLineEdit *edit);
int StoredIndex(const QComboBox *box);

template <class TRecord> TFieldRow<TRecord> TextRow(QLineEdit *edit, QString TRecord::*member)
{
    return {[=](const TRecord &r) { ShowText(edit, r.*member); }, [=](TRecord &r) { r.*member = StoredText(edit); }};
}
template <class TRecord> TFieldRow<TRecord> LinesRow(QPlainTextEdit *memo, QStringList TRecord::*member)
{
    return {[=](const TRecord &r) { ShowLines(memo, r.*member); }, [=](TRecord &r) { r.*member = StoredLines(memo); }};
}
template <class TRecord> TFieldRow<TRecord> CheckRow(QCheckBox *box, int TRecord::*member)
{
    return {[=](const TRecord &r) { ShowChecked(box, r.*member); },
            [=](TRecord &r) { r.*member = StoredChecked(box); }};
}
template <class TRecord> TFieldRow<TRecord> PositionRow(QLineEdit *edit, int TRecord::*member)
{
    return {[=](const TRecord &r) { ShowPosition(edit, r.*member); },
            [=](TRecord &r) { r.*member = StoredPosition(edit); }};
}
// A choice list over a stored index; `shown` maps a stored value to the entry shown as a
// run reads it (null: the value itself, the first entry for a value beyond the list).
template <class TRecord> TFieldRow<TRecord> ChoiceRow(QComboBox *box, int TRecord::*member, int (*shown)(int) = nullptr)
{
    return {[=](const TRecord &r) { SelectIndex(box, shown ? shown(r.*member) : r.*member, 0); },
            [=](TRecord &r) { r.*member = StoredIndex(box); }};
}
