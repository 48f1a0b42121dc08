#include "designer/base/NumericEdits.h"

#include <QKeyEvent>

namespace {

bool IsBackspaceOrEnter(QChar c)
{
    return c == QChar(8) || c == QChar(13);
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsDecimalSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

// The caret is the start of the selection, or the cursor when nothing is selected.
int CaretOf(const QLineEdit &edit)
{
    return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
}

// Keys without text (arrows, Home, Delete...) are not typed characters and always pass.
template <typename Accepts> bool DropTyped(const QKeyEvent &event, Accepts accepts)
{
    const QString typed = event.text();
    for (const QChar c : typed) {
        if (!accepts(c))
            return true;
    }
    return false;
}

} // namespace

bool TVecCurrenceEdit::Accepts(const QString &text, int caret, QChar typed)
{
    if (IsBackspaceOrEnter(typed))
        return true;
    if (typed == QLatin1Char('0'))
        return text != QLatin1String("-0") && text != QLatin1String("0");
    if (IsAsciiDigit(typed))
        return true;
    if (IsDecimalSeparator(typed))
        return caret != 0 && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(','));
    if (typed == QLatin1Char('-'))
        return caret == 0 && !text.contains(QLatin1Char('-'));
    return false;
}

void TVecCurrenceEdit::keyPressEvent(QKeyEvent *event)
{
    const int caret = CaretOf(*this);
    if (DropTyped(*event, [&](QChar c) { return Accepts(text(), caret, c); })) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool TVecIntegerEdit::Accepts(QChar typed)
{
    return IsBackspaceOrEnter(typed) || IsAsciiDigit(typed);
}

void TVecIntegerEdit::keyPressEvent(QKeyEvent *event)
{
    if (DropTyped(*event, [](QChar c) { return Accepts(c); })) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
