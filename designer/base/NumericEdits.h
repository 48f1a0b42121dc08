#pragma once
// One-line edits that filter the characters put into them as they arrive, typed or pasted
// (the keyboard's paste, the context menu's, the middle button's, a drop, an input method).
// They filter characters, not keys: a key without a printable character (Esc, Enter, Tab,
// Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z) does what it does in any edit, or reaches the
// window around it, so Esc still cancels a dialog after a size was typed. They do not
// validate whole texts: a text that still does not convert ("-" alone) is the reader's
// concern, and a text the program sets is shown as it is.
#include <QClipboard>
#include <QLineEdit>

class TNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Whether `typed` may be inserted into `text` with the caret at `caret`.
    virtual bool Accepts(const QString &text, int caret, QChar typed) const = 0;
    // What is left of `inserted` when its characters are put into `text` at `caret` one
    // after the other, as if typed, each refused one dropped.
    QString Filtered(QString text, int caret, const QString &inserted) const;
    // What the filter leaves of `inserted` put in place of the selection, or at the cursor.
    QString FilteredAtCaret(const QString &inserted) const;
    // Puts that in; one step for Undo.
    void InsertFiltered(const QString &inserted);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void PasteFiltered(QClipboard::Mode mode);
};

// Millimetres: digits, one decimal separator ("." or "," — the values are read by
// StrToFixed, which takes both, so a comma locale can still enter decimals), a leading "-".
class TVecCurrenceEdit : public TNumericEdit {
    Q_OBJECT
public:
    using TNumericEdit::TNumericEdit;
    // The caret is the selection's start; the selected text is not taken into account.
    bool Accepts(const QString &text, int caret, QChar typed) const override;
};

// Whole numbers without sign: digits only.
class TVecIntegerEdit : public TNumericEdit {
    Q_OBJECT
public:
    using TNumericEdit::TNumericEdit;
    bool Accepts(const QString &text, int caret, QChar typed) const override;
};
