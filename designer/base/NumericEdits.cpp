#include "designer/base/NumericEdits.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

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

// Only printable characters are filtered: a control character (Esc, Backspace, Enter, Tab)
// belongs to a key, which the edit or the window around it handles. A key held with Ctrl is
// a shortcut whatever its text (a control character from the X server, the letter from some
// input methods); the edit never inserts it, as its own rule for typed text says.
bool RefusesTyped(const TNumericEdit &edit, const QKeyEvent &event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const int caret = CaretOf(edit);
    for (const QChar c : event.text()) {
        if (c.isPrint() && !edit.Accepts(edit.text(), caret, c))
            return true;
    }
    return false;
}

} // namespace

QString TNumericEdit::Filtered(QString text, int caret, const QString &inserted) const
{
    QString kept;
    for (const QChar c : inserted) {
        if (!Accepts(text, caret, c))
            continue;
        text.insert(caret++, c);
        kept += c;
    }
    return kept;
}

QString TNumericEdit::FilteredAtCaret(const QString &inserted) const
{
    // What is put in replaces the selection, so the filter sees the text without it.
    QString rest = text();
    if (hasSelectedText())
        rest.remove(selectionStart(), int(selectedText().size()));
    return Filtered(rest, CaretOf(*this), inserted);
}

void TNumericEdit::InsertFiltered(const QString &inserted)
{
    insert(FilteredAtCaret(inserted));
}

void TNumericEdit::PasteFiltered(QClipboard::Mode mode)
{
    if (!isReadOnly())
        InsertFiltered(QGuiApplication::clipboard()->text(mode));
}

void TNumericEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteFiltered(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (RefusesTyped(*this, *event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumericEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu's Paste goes through the filter like the keyboard's. Qt connects it by name in
    // some versions and by member pointer in others.
    for (QAction *action : menu->actions()) {
        const bool byName = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        const bool byMember = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        if (byName || byMember)
            connect(action, &QAction::triggered, this, [this] { PasteFiltered(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TNumericEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        PasteFiltered(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TNumericEdit::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData filtered;
    filtered.setText(Filtered(text(), cursorPositionAt(event->position().toPoint()), event->mimeData()->text()));
    QDropEvent drop(event->position(), event->possibleActions(), &filtered, event->buttons(), event->modifiers(),
                    event->type());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void TNumericEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(FilteredAtCaret(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

bool TVecCurrenceEdit::Accepts(const QString &text, int caret, QChar typed) const
{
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

bool TVecIntegerEdit::Accepts(const QString &, int, QChar typed) const
{
    return IsAsciiDigit(typed);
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
