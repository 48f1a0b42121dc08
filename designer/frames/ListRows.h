#pragma once
// Rows over any item kind: a list whose row index is the stored value, and the pen rows
// (line width and pen style) the line and shape frames share. `item` gives the bound item;
// it is called only while the frame is bound.
#include <QComboBox>

#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/frames/FrameValues.h"
#include "designer/frames/PropertyFrame.h"

// The list commits on a user's choice (activated, also of the row in force); a row outside
// the list stores nothing.
template <class TItem, class TItemOf>
void AddListRow(TPropertyFrame &frame, QComboBox *list, TItemOf item, int (TItem::*get)() const,
                void (TItem::*set)(int))
{
    QObject::connect(list, &QComboBox::activated, &frame, Guarded([&frame, list, item, get, set](int row) {
                         if (row < 0 || row >= list->count())
                             return;
                         frame.Apply([&] {
                             const bool changed = (item().*get)() != row;
                             (item().*set)(row);
                             return changed;
                         });
                     }));
}

// The row of a stored value, none for a value outside the list.
inline void ShowListRow(QComboBox *list, int value)
{
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
}

// A length that cannot be negative (a pen width, a corner radius): a number of 0 or more.
inline std::optional<TFixed> StrictNonNegative(const QString &text)
{
    const std::optional<TFixed> value = StrictLength(text);
    if (!value || *value < TFixed())
        return std::nullopt;
    return value;
}

// An entry of a length that cannot be negative, strict: anything else changes nothing.
template <class TItem, class TItemOf>
void AddNonNegativeEntry(TPropertyFrame &frame, QLineEdit *edit, TItemOf item, TFixed (TItem::*get)() const,
                         void (TItem::*set)(TFixed))
{
    frame.AddEntry(
        edit, [item, get] { return ShowLength((item().*get)()); },
        [item, set](const QString &text) {
            const std::optional<TFixed> value = StrictNonNegative(text);
            if (value)
                (item().*set)(*value);
            return value.has_value();
        });
}

template <class TItem, class TItemOf>
void AddPenRows(TPropertyFrame &frame, QLineEdit *lineWidth, QComboBox *penStyle, TItemOf item)
{
    AddNonNegativeEntry<TItem>(frame, lineWidth, item, &TItem::LineWidth, &TItem::SetLineWidth);
    AddListRow<TItem>(frame, penStyle, item, &TItem::PenStyle, &TItem::SetPenStyle);
}

template <class TItem> void LoadPenRows(QLineEdit *lineWidth, QComboBox *penStyle, const TItem &item)
{
    lineWidth->setText(ShowLength(item.LineWidth()));
    ShowListRow(penStyle, item.PenStyle());
}
