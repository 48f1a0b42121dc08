#include "designer/base/FirstField.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A control that takes what the user types or chooses. A read-only entry shows a value chosen
// elsewhere (through a picker, a file dialog) and is passed over. The entry inside a spin box
// or an editable combo box belongs to its owner, which comes first in the focus order.
bool IsField(const QWidget &widget)
{
    if (const auto *entry = qobject_cast<const QLineEdit *>(&widget))
        return !entry->isReadOnly();
    if (const auto *area = qobject_cast<const QPlainTextEdit *>(&widget))
        return !area->isReadOnly();
    if (const auto *area = qobject_cast<const QTextEdit *>(&widget))
        return !area->isReadOnly();
    return qobject_cast<const QAbstractSpinBox *>(&widget) || qobject_cast<const QComboBox *>(&widget);
}

} // namespace

QWidget *FirstFieldOf(const QWidget &window)
{
    for (QWidget *widget = window.nextInFocusChain(); widget && widget != &window;
         widget = widget->nextInFocusChain()) {
        if (widget->window() == &window && IsField(*widget) && widget->isEnabled() && widget->isVisibleTo(&window) &&
            (widget->focusPolicy() & Qt::TabFocus))
            return widget;
    }
    return nullptr;
}

void FocusFirstField(QWidget &window)
{
    if (window.focusWidget())
        return;
    if (QWidget *field = FirstFieldOf(window))
        field->setFocus(Qt::TabFocusReason);
}
