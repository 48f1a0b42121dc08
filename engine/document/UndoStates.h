#pragma once
// The undo history of a document: its states, oldest first. A state is the page values and
// every item's saved form, each form the very text the item keeps for itself
// (TLabelItem::ItemForm), so a state shares the form of every item its step did not change
// with the states before it, and a picture is held once however many steps are kept.
#include <QString>
#include <QStringList>
#include <vector>

struct TUndoState {
    QString Page;               // the page values undo gives back, as their XML
    std::vector<QString> Names; // the items in drawing order
    std::vector<QString> Forms; // and their saved forms
    // The same page and items; a form shared between states is told at once.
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
    void replace(qsizetype i, TUndoState state);

    // Each state by its number, which a state gets when it is recorded or replaced: two
    // readings are equal exactly when no state was recorded, replaced or dropped between
    // them. Tests and checks compare histories this way without reading the forms.
    QStringList Numbers() const;
    operator QStringList() const { return Numbers(); }

private:
    struct TNumbered {
        TUndoState State;
        quint64 Number;
    };
    std::vector<TNumbered> FStates;
    quint64 FNext = 1;
};
