#include "designer/base/FirstField.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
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

namespace {

// Marks the window as one whose focus moved by the keyboard whenever it shows modally: the
// styles draw the focus then. Set at the showing itself, since Qt clears the mark while it
// prepares a window to show.
class TFocusShown final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow() && window->windowModality() != Qt::NonModal)
                window->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }
};

} // namespace

void ShowFocusFromTheStart(QWidget &window)
{
    window.installEventFilter(new TFocusShown(&window));
}
