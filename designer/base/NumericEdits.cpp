#include "designer/base/NumericEdits.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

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

TNumericEdit::TNumericEdit(const QString &widestValue, QWidget *parent) : QLineEdit(parent), FWidestValue(widestValue)
{
}

void TNumericEdit::SetWidestValue(const QString &text)
{
    FWidestValue = text;
    updateGeometry();
}

int EntryWidthFor(const QLineEdit &edit, const QString &text)
{
    // As QLineEdit measures its room, with `text` in place of its seventeen "x".
    edit.ensurePolished();
    constexpr int kTextMargin = 2; // QLineEdit's own margin on each side of the text
    constexpr int kCaret = 1;
    const QMargins margins = edit.textMargins();
    const int width =
        edit.fontMetrics().horizontalAdvance(text) + 2 * kTextMargin + kCaret + margins.left() + margins.right();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    return edit.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, edit.fontMetrics().height()), &edit)
        .width();
}

QSize TNumericEdit::sizeHint() const
{
    return QLineEdit::sizeHint().expandedTo(minimumSizeHint());
}

QSize TNumericEdit::minimumSizeHint() const
{
    return {EntryWidthFor(*this, FWidestValue), QLineEdit::minimumSizeHint().height()};
}

TVecCurrenceEdit::TVecCurrenceEdit(QWidget *parent) : TNumericEdit(QString::fromUtf16(kWidestLength), parent)
{
}

TVecIntegerEdit::TVecIntegerEdit(QWidget *parent) : TNumericEdit(QString::fromUtf16(kWidestCount), parent)
{
}
