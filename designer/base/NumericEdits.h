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

// The width `edit` needs to show `text` whole: the text, QLineEdit's margins beside it, the
// caret and the style's frame.
int EntryWidthFor(const QLineEdit &edit, const QString &text);

// A numeric entry filters what is put into it, and is never laid out narrower than the widest
// value it must hold: a number cut at the entry's edge reads as another number ("…1498.41" for
// 11498.41).
class TNumericEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString widestValue READ WidestValue WRITE SetWidestValue)
public:
    TNumericEdit(const QString &widestValue, QWidget *parent);
    // The widest text the entry must show whole (a field that holds longer or shorter values
    // than its kind's default says so).
    void SetWidestValue(const QString &text);
    QString WidestValue() const { return FWidestValue; }
    // The least width is room for the widest value; the natural width is QLineEdit's, or that
    // room when it is wider.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
    QString FWidestValue;
};

// Millimetres: digits, one decimal separator ("." or "," — the values are read by
// StrToFixed, which takes both, so a comma locale can still enter decimals), a leading "-".
class TVecCurrenceEdit : public TNumericEdit {
    Q_OBJECT
public:
    // By default a length the document holds: up to ten metres either way, four decimals.
    static constexpr const char16_t *kWidestLength = u"-9999.9999";
    explicit TVecCurrenceEdit(QWidget *parent = nullptr);
    TVecCurrenceEdit(const QString &text, QWidget *parent) : TVecCurrenceEdit(parent) { setText(text); }
    // The caret is the selection's start; the selected text is not taken into account.
    bool Accepts(const QString &text, int caret, QChar typed) const override;
};

// Whole numbers without sign: digits only.
class TVecIntegerEdit : public TNumericEdit {
    Q_OBJECT
public:
    // By default five digits: a resolution, a count of labels, a code page.
    static constexpr const char16_t *kWidestCount = u"99999";
    explicit TVecIntegerEdit(QWidget *parent = nullptr);
    TVecIntegerEdit(const QString &text, QWidget *parent) : TVecIntegerEdit(parent) { setText(text); }
    bool Accepts(const QString &text, int caret, QChar typed) const override;
};
