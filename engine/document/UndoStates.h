#pragma once
// The undo history of a document: its states, oldest first. A state is the page values and
// every item's saved form, each form the very one the item keeps for itself
// (TLabelItem::ItemForm), so a state shares the form of every item its step did not change
// with the states before it, and the payload of every picture whatever the step changed: a
// picture is held once however many steps are kept.
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/document/ItemForm.h"

struct TUndoState {
    QString Page;                 // the page values undo gives back, as their XML
    std::vector<QString> Names;   // the items in drawing order
    std::vector<TItemForm> Forms; // and their saved forms
    // The same page and items; a form or payload shared between states is told at once.
    bool SameAs(const TUndoState &other) const;
};

class TUndoList {
public:
    qsizetype size() const { return qsizetype(FStates.size()); }
    bool isEmpty() const { return FStates.empty(); }
    const TUndoState &at(qsizetype i) const { return FStates[size_t(i)].State; }

    void clear() { FStates.clear(); }
    void append(TUndoState state);
    // Keeps the first `count` states.
    void truncate(qsizetype count);
    void removeFirst();

    // Each state as a text: its page values and its items' forms (a payload as its start,
    // its length and the number of its buffer among those the history holds), then the
    // number the state got when it was recorded. Two readings are equal exactly when no
    // state was recorded or dropped between them, and where two states differ their texts
    // show how. Tests and checks compare histories this way.
    QStringList Texts() const;
    operator QStringList() const { return Texts(); }

private:
    struct TNumbered {
        TUndoState State;
        quint64 Number;
    };
    std::vector<TNumbered> FStates;
    quint64 FNext = 1;
};
