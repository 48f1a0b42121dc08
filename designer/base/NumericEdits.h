#pragma once
// One-line edits that filter typed characters as they arrive. They do not validate whole
// texts: a text that still does not convert ("-" alone) is the reader's concern. Text pasted
// through the context menu is not filtered; the keyboard's Ctrl+C/V/X come as control
// characters and are dropped like every other one.
#include <QLineEdit>

// The width `edit` needs to show `text` whole: the text, QLineEdit's margins beside it, the
// caret and the style's frame.
int EntryWidthFor(const QLineEdit &edit, const QString &text);

// A numeric entry is never laid out narrower than the widest value it must hold: a number cut
// at the entry's edge reads as another number ("…1498.41" for 11498.41).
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

private:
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
    // Whether `typed` may be inserted into `text` with the caret (selection start) at
    // `caret`. Backspace and Enter always pass.
    static bool Accepts(const QString &text, int caret, QChar typed);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Whole numbers without sign: digits only.
class TVecIntegerEdit : public TNumericEdit {
    Q_OBJECT
public:
    // By default five digits: a resolution, a count of labels, a code page.
    static constexpr const char16_t *kWidestCount = u"99999";
    explicit TVecIntegerEdit(QWidget *parent = nullptr);
    TVecIntegerEdit(const QString &text, QWidget *parent) : TVecIntegerEdit(parent) { setText(text); }
    static bool Accepts(QChar typed);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
