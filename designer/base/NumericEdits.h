#pragma once
// The number entries of every window. Typed characters are filtered one by one as they
// arrive; a text put in at once (the keyboard's paste, Ctrl+V or Shift+Insert, the context
// menu's, the middle button's, a drop, an input method's commit of more than one character)
// goes in whole when it is one number in the entry's form, and is refused whole otherwise,
// the field unchanged: filtered character by character, "1,234.5" would become "1,2345"
// and be stored as another number. They filter characters, not keys: a key without a
// printable character (Esc, Enter, Tab, Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z) does what it
// does in any edit, or reaches the window around it, so Esc still cancels a dialog after a
// size was typed. They do not validate whole texts: a text that still does not convert ("-"
// alone) is the reader's concern, and a text the program sets is shown as it is.
//
// Whole-number spin boxes are TWholeSpinBox, whose validator holds them to the same form
// (digits, a sign only where the range goes below 0), so that every way of putting text in
// is refused whole or taken whole there too.
#include <QClipboard>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>
#include <optional>

// What a number entry holds: digits, a leading "-" where it takes a sign, and one decimal
// separator between digits where it takes decimals ("." or ",", whatever the locale: the
// readers take both).
struct TNumberForm {
    bool Signed = false;
    bool Decimal = false;
};

// Whether `text`, blanks and line breaks around it aside, is one number in `form`.
bool IsOneNumber(const QString &text, TNumberForm form);
// The whole number `text` shows, blanks aside: nothing when it shows none ("", "-", "2.5").
// A number too large to hold is the largest (or least) there is, past every range, so that
// it is refused as too large rather than read as some other number.
std::optional<qint64> WholeNumberIn(const QString &text);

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

    // The numbers the entry holds.
    virtual TNumberForm Form() const = 0;
    // Whether `typed` may be inserted into `text` with the caret at `caret`.
    virtual bool Accepts(const QString &text, int caret, QChar typed) const = 0;
    // Whether the characters `typed` go in where the selection or the cursor is: each is
    // judged against the text it would make, the selection replaced, as any text field
    // replaces it. A paste is judged the same way.
    bool TakesTyped(const QString &typed) const;
    // Whether `pasted` goes in where the selection or the cursor is: it is one number in the
    // entry's form, and typing it there would take every character of it (no second "-" or
    // separator, no sign after the first place). Blanks and line breaks around it are left out.
    bool TakesPaste(const QString &pasted) const;
    // Puts `pasted` in whole, as one step for Undo, when the entry takes it; otherwise changes
    // nothing. Returns whether it went in.
    bool PasteWhole(const QString &pasted);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Whether the number `inserted` goes into `text` at `caret`: every character of it typed
    // there one after the other is taken, and the whole stays within the entry's length.
    bool TakesAt(QString text, int caret, const QString &inserted) const;
    void PasteFrom(QClipboard::Mode mode);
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
    TNumberForm Form() const override { return {true, true}; }
    bool Accepts(const QString &text, int caret, QChar typed) const override;
};

// Whole numbers: digits only, or with a leading "-" once SetSigned (a step that may count
// down).
class TVecIntegerEdit : public TNumericEdit {
    Q_OBJECT
public:
    // By default five digits: a resolution, a count of labels, a code page.
    static constexpr const char16_t *kWidestCount = u"99999";
    explicit TVecIntegerEdit(QWidget *parent = nullptr);
    TVecIntegerEdit(const QString &text, QWidget *parent) : TVecIntegerEdit(parent) { setText(text); }
    void SetSigned(bool isSigned) { FSigned = isSigned; }
    TNumberForm Form() const override { return {FSigned, false}; }
    bool Accepts(const QString &text, int caret, QChar typed) const override;

private:
    bool FSigned = false;
};

// A whole-number spin box in the entries' form: digits, with a "-" only when its range goes
// below 0, blanks around the number aside. A group separator ("1,200") is refused rather than
// read as a thousands mark: the comma is a decimal separator to the other entries. What the
// validator refuses QLineEdit refuses whole, typed or pasted.
//
// No keystroke is dropped for a limit: QSpinBox drops the digit that takes a number past the
// maximum ("150000" typed where 100000 is the most shows 15000). Here a number outside the
// range is shown as typed, also once the box is left or Enter has gone on to the window, and
// the window's commit refuses it through Committed, with the range, the box going back to the
// value it holds. That value is what was last committed: typing changes it on Enter or on
// leaving the box, not with every keystroke, so going back finds the value from before.
class TWholeSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit TWholeSpinBox(QWidget *parent = nullptr);
    // Shows a value the program holds (a count a file gives, the records "print all" found):
    // past the maximum the box reaches as far as the value, shown and kept whole until the
    // user types over it, while a user still types no more than the maximum it had.
    void ShowHeld(int value);
    // The most a user may type.
    int TypedMaximum() const;
    // The whole number the box shows, as typed (WholeNumberIn).
    std::optional<qint64> Shown() const { return WholeNumberIn(text()); }
    // The value for a commit: the number shown, when the box takes it (within the range, or
    // the value it holds). Otherwise the box goes back and EAppError says that `caption` must
    // be a whole number from the least to the most that may be typed.
    int Committed(const QString &caption);
    // Takes back what was typed: the box shows the value it holds, with the focus and its text
    // selected, so the user reads a refusal beside it.
    void GoBack();
    QValidator::State validate(QString &input, int &pos) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Runs QAbstractSpinBox's own `handler`, the text the box shows staying as typed.
    void KeepTyped(const std::function<void()> &handler);
    std::optional<int> FTypedMaximum;
};
