#include "designer/base/NumericEdits.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

#include "designer/base/NumberEntryTexts.h"
#include "platform/AppError.h"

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

// What is put in replaces the selection, so a paste is judged against the text without it.
QString TextWithoutSelection(const QLineEdit &edit)
{
    QString rest = edit.text();
    if (edit.hasSelectedText())
        rest.remove(edit.selectionStart(), int(edit.selectedText().size()));
    return rest;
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
    QString typed;
    for (const QChar c : event.text()) {
        if (c.isPrint())
            typed += c;
    }
    return !typed.isEmpty() && !edit.TakesTyped(typed);
}

} // namespace

bool IsOneNumber(const QString &text, TNumberForm form)
{
    const QString number = text.trimmed();
    qsizetype at = 0;
    if (form.Signed && number.startsWith(QLatin1Char('-')))
        ++at;
    // Digits, then for a decimal form one separator followed by digits.
    const auto digits = [&number, &at] {
        const qsizetype from = at;
        while (at < number.size() && IsAsciiDigit(number.at(at)))
            ++at;
        return at > from;
    };
    if (!digits())
        return false;
    if (form.Decimal && at < number.size() && IsDecimalSeparator(number.at(at))) {
        ++at;
        if (!digits())
            return false;
    }
    return at == number.size();
}

std::optional<qint64> WholeNumberIn(const QString &text)
{
    const QString number = text.trimmed();
    if (!IsOneNumber(number, {true, false}))
        return std::nullopt;
    bool ok = false;
    const qint64 value = number.toLongLong(&ok);
    if (ok)
        return value;
    return number.startsWith(QLatin1Char('-')) ? std::numeric_limits<qint64>::min()
                                               : std::numeric_limits<qint64>::max();
}

bool TNumericEdit::TakesAt(QString text, int caret, const QString &inserted) const
{
    if (text.size() + inserted.size() > maxLength())
        return false;
    for (const QChar c : inserted) {
        if (!Accepts(text, caret, c))
            return false;
        text.insert(caret++, c);
    }
    return true;
}

bool TNumericEdit::TakesTyped(const QString &typed) const
{
    // The selection goes as the first character comes: "0.5" typed over a selected "0" is
    // judged as "0.5" typed into an empty entry, never as ".5" after a "0" that stays.
    return TakesAt(TextWithoutSelection(*this), CaretOf(*this), typed);
}

bool TNumericEdit::TakesPaste(const QString &pasted) const
{
    return IsOneNumber(pasted, Form()) && TakesTyped(pasted.trimmed());
}

bool TNumericEdit::PasteWhole(const QString &pasted)
{
    if (isReadOnly() || !TakesPaste(pasted))
        return false;
    insert(pasted.trimmed());
    return true;
}

void TNumericEdit::PasteFrom(QClipboard::Mode mode)
{
    PasteWhole(QGuiApplication::clipboard()->text(mode));
}

void TNumericEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteFrom(QClipboard::Clipboard);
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
    // The menu's Paste goes in whole or not at all, like the keyboard's. Qt connects it by
    // name in some versions and by member pointer in others.
    for (QAction *action : menu->actions()) {
        const bool byName = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        const bool byMember = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        if (byName || byMember)
            connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TNumericEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        PasteFrom(QClipboard::Selection);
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
    const QString dropped = event->mimeData()->text();
    if (isReadOnly() || !IsOneNumber(dropped, Form()) ||
        !TakesAt(text(), cursorPositionAt(event->position().toPoint()), dropped.trimmed())) {
        // Refused, the source keeps what was dragged.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    QMimeData whole;
    whole.setText(dropped.trimmed());
    QDropEvent drop(event->position(), event->possibleActions(), &whole, event->buttons(), event->modifiers(),
                    event->type());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void TNumericEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    // One character is typing, and is filtered as typed; more come at once, as a paste does.
    const bool taken = commit.size() == 1 ? TakesTyped(commit) : TakesPaste(commit);
    if (commit.size() <= 1 && (commit.isEmpty() || taken)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Taken, the number goes in without the blanks around it; refused, nothing is committed.
    QInputMethodEvent whole(event->preeditString(), event->attributes());
    if (taken)
        whole.setCommitString(commit.trimmed(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&whole);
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

bool TVecIntegerEdit::Accepts(const QString &text, int caret, QChar typed) const
{
    if (FSigned && typed == QLatin1Char('-'))
        return caret == 0 && !text.contains(QLatin1Char('-'));
    return IsAsciiDigit(typed);
}

TWholeSpinBox::TWholeSpinBox(QWidget *parent) : QSpinBox(parent)
{
    setKeyboardTracking(false);
}

int TWholeSpinBox::TypedMaximum() const
{
    return FTypedMaximum ? std::min(*FTypedMaximum, maximum()) : maximum();
}

void TWholeSpinBox::ShowHeld(int value)
{
    if (value > maximum()) {
        FTypedMaximum = TypedMaximum();
        setMaximum(value);
    }
    setValue(value);
}

QValidator::State TWholeSpinBox::validate(QString &input, int &pos) const
{
    const QString number = input.trimmed();
    const bool isSigned = minimum() < 0;
    if (number.isEmpty() || (isSigned && number == QLatin1String("-")))
        return QValidator::Intermediate;
    if (!IsOneNumber(number, {isSigned, false}))
        return QValidator::Invalid;
    // The value the box holds stands as it is, also past what a user may type.
    if (number == textFromValue(value()))
        return QValidator::Acceptable;
    // Outside the range the number stays as typed, for the commit to refuse.
    const qint64 typed = WholeNumberIn(number).value_or(0);
    if (typed < minimum() || typed > TypedMaximum())
        return QValidator::Intermediate;
    return QSpinBox::validate(input, pos);
}

void TWholeSpinBox::keyPressEvent(QKeyEvent *event)
{
    // Enter on a number the box does not take goes on to the window with the number shown:
    // QAbstractSpinBox would first put the held value back, and the window would commit that.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !hasAcceptableInput()) {
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TWholeSpinBox::KeepTyped(const std::function<void()> &handler)
{
    if (hasAcceptableInput()) {
        handler();
        return;
    }
    // Left with a number it does not take, the box keeps showing it where QAbstractSpinBox
    // would quietly put the held value back: the commit refuses it, and says why.
    const QString typed = lineEdit()->text();
    handler();
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(typed);
}

void TWholeSpinBox::focusOutEvent(QFocusEvent *event)
{
    KeepTyped([this, event] { QSpinBox::focusOutEvent(event); });
}

void TWholeSpinBox::changeEvent(QEvent *event)
{
    // Also when the window is no longer the active one (a menu, a message, another window).
    KeepTyped([this, event] { QSpinBox::changeEvent(event); });
}

void TWholeSpinBox::GoBack()
{
    setValue(value());
    setFocus();
    selectAll();
}

int TWholeSpinBox::Committed(const QString &caption)
{
    if (hasAcceptableInput()) {
        interpretText();
        return value();
    }
    GoBack();
    throw EAppError(TNumberEntryTexts::Current().sMsgCountRange.arg(caption, QString::number(minimum()),
                                                                    QString::number(TypedMaximum())));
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
