#pragma once
// One-line edits that filter typed characters as they arrive. They do not validate whole
// texts: a text that still does not convert ("-" alone) is the reader's concern. Text pasted
// through the context menu is not filtered; the keyboard's Ctrl+C/V/X come as control
// characters and are dropped like every other one.
#include <QLineEdit>

// Millimetres: digits, one decimal separator ("." or "," — the values are read by
// StrToFixed, which takes both, so a comma locale can still enter decimals), a leading "-".
class TVecCurrenceEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // Whether `typed` may be inserted into `text` with the caret (selection start) at
    // `caret`. Backspace and Enter always pass.
    static bool Accepts(const QString &text, int caret, QChar typed);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Whole numbers without sign: digits only.
class TVecIntegerEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    static bool Accepts(QChar typed);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
