#pragma once
// The saved form of a document and the undo history made of it.
//
// The saved form is what the label file says about the document, less what no step of the
// user's sets: the zoom (a view), which items are selected, the record table's rows and its
// current record (records move while printing) and the time of the record file last
// imported (it follows the file on disk). The commit path compares it to tell that a step
// happened, an undo state is one, and restoring a state gives back exactly it: one
// definition for all three, so no recorded step gives back nothing, and no step changes what
// Undo leaves out.
//
// An item's form is the very one the item keeps for itself (TLabelItem::ItemForm), so a
// state shares the form of every item its step did not change with the states before it,
// and the payload of every picture whatever the step changed: a picture is held once
// however many steps are kept.
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/document/ItemForm.h"

struct TSavedForm {
    // The document outside its items, one part an element of its label file, in the file's
    // order: "Global", the five settings records, each parameter, each serial number.
    std::vector<QString> Parts;
    std::vector<QString> Names;   // the items in drawing order
    std::vector<TItemForm> Items; // and their saved forms
    // A form or payload shared between states is told at once.
    bool operator==(const TSavedForm &other) const;
};

class TUndoList {
public:
    qsizetype size() const { return qsizetype(FStates.size()); }
    bool isEmpty() const { return FStates.empty(); }
    const TSavedForm &at(qsizetype i) const { return FStates[size_t(i)].State; }

    void clear() { FStates.clear(); }
    void append(TSavedForm state);
    // Keeps the first `count` states.
    void truncate(qsizetype count);
    void removeFirst();
    // The program moved the document on from `was` to `now` outside any step of the user's
    // (a print run's serial numbers, text-file line and scanned parameter): wherever the two
    // differ, every state that holds what `was` holds there takes what `now` holds, so no
    // Undo brings back what the run moved on, and a state where a step of the user's had put
    // something else keeps it. A part is a settings record, a parameter, a serial number or
    // an item; lists whose length changed are carried whole.
    void Carry(const TSavedForm &was, const TSavedForm &now);

    // Each state as a text: its parts and its items' forms (a payload as its start, its
    // length and the number of its buffer among those the history holds), then the number
    // the state got when it was recorded. Two readings are equal exactly when no state was
    // recorded, dropped or carried on between them, and where two states differ their texts
    // show how. Tests and checks compare histories this way.
    QStringList Texts() const;
    operator QStringList() const { return Texts(); }

private:
    struct TNumbered {
        TSavedForm State;
        quint64 Number;
    };
    std::vector<TNumbered> FStates;
    quint64 FNext = 1;
};
