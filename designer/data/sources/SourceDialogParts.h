#pragma once
// What the data source dialogs share: choice lists that keep their choice when their texts
// change language, stored indexes shown safely, and the wait cursor while a database or a
// file is at work.
#include <QStringList>

class QComboBox;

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
