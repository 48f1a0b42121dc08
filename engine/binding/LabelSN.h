#pragma once
// Serial numbers: the definition record TLabelSN and the alphabet arithmetic that every
// serial-number feature shares (placeholders, the list window, batch generation, the print
// server's query and update, the print run's cap).
//
// A value is a text of alphabet characters, most significant first, read as an unsigned
// 64-bit number; a digit's value is the position of its character in the alphabet.
// Values are kept without fill characters (0 is the empty text); left-filling to the
// definition's length happens where a value is shown or printed. Characters are code
// points, compared exactly.
//
// Errors raise EAppError with one of the three messages below. A text that does not fit in
// 64 bits is an error, never a wrapped number. So is an alphabet of fewer than two characters
// (counting in it would never end) or one that repeats a character (two numbers would print
// alike, and a counter would repeat its values).
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

#include "engine/foundation/XmlNode.h"

// The built-in alphabets of styles 0 to 3; any other style counts in the definition's own
// characters.
inline constexpr std::array<QStringView, 4> SNStyleChars = {
    QStringView(u"0123456789"), QStringView(u"0123456789ABCDEF"), QStringView(u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    QStringView(u"0123456789ABCDEFGHJKLMNPQRSTUVWXYZ"), // without I and O
};

QString SNMsgIllegalChar(); // "GetSNValue, 非法字符": a character outside the alphabet
QString SNMsgOutOfRange();  // the text's number does not fit in 64 bits
QString SNMsgBadAlphabet(); // fewer than two characters, or a character repeated

// The alphabet a definition counts in: the built-in one for styles 0 to 3, else CharsUsed.
QString SNAlphabet(int Style, const QString &CharsUsed);

// The number of a value text; the empty text is 0.
quint64 GetSNValue(const QString &value, const QString &alphabet);
// The text of a number, unpadded (0 gives the empty text).
QString SNValueToStr(quint64 number, const QString &alphabet);
// number + step as text; the sum wraps modulo 2^64 (1 - 1 in decimal is the empty text, and
// the empty text - 1 is 18446744073709551615). The print run never goes through this.
QString AddSNValue(const QString &value, qint64 step, const QString &alphabet);
// -1, 0 or 1 as number(a) is below, equal to or above number(b).
int CompareSNValue(const QString &a, const QString &b, const QString &alphabet);
// The two texts left-filled with `pad` to the longer length and compared code point by code
// point: -1, 0 or 1. For a normalised alphabet (ascending, distinct characters) padded with
// its first character this is the numbers' order.
int ComparePadded(const QString &a, const QString &b, char32_t pad);
// The largest number of n digits: base^n - 1, or 2^64 - 1 when base^n does not fit; 0 for
// n <= 0 or an alphabet of fewer than two characters.
quint64 SNMaxValue(const QString &alphabet, int n);
// How many steps `value` can still take before it passes SNMaxValue(alphabet, n); for a
// negative step, how many steps down to 0. With skip4 the count upwards loses an estimate of
// the values that end in a digit "4" (r - r div base). A step of 0 gives 2^64 - 1: such a
// definition never runs out.
quint64 SNRemainCount(const QString &value, const QString &alphabet, int n, qint64 step, bool skip4);
// The distinct characters of a text in ascending code-point order ("BABAC" gives "ABC").
QString UniqueSortedChars(const QString &text);
// Three base-36 digits of n (1297 gives "101"); n is clamped to 0..46655.
QString IntToBase36x3(int n);

class TLabelSN {
public:
    explicit TLabelSN(const QString &aName = QString());

    // Advances ValueCur by nCnt steps of ValueStep, one value at a time, so that the skip-4
    // rule gives the same values whether a preview jumps ahead or a print run steps record
    // by record. Returns true when the print run must stop here:
    //  - ActionEnd 0: a step passed ValueLast; ValueCur is then the value past it, so the
    //    last value has been printed and IsEnd says nothing is left. A definition already
    //    past its end does not move.
    //  - ActionEnd 0: a step would go below 0 or past 2^64 - 1; ValueCur stays.
    // With any other end action a step that passes ValueLast (or cannot be represented)
    // starts again from ValueFirst and the run goes on. nCnt <= 0 and a step of 0 change
    // nothing. Raises (leaving the definition as it was) when ValueCur, ValueLast or, for the
    // reset, ValueFirst is not a value of the alphabet.
    bool NextValue(qint64 nCnt);
    // The run stops at this definition: ActionEnd is 0 and ValueCur lies beyond ValueLast in
    // the direction of the step (above it for a positive step, below for a negative one), so
    // nothing is left. A step of 0 (only a hand-edited file holds one) ends at or below
    // ValueLast, as a step down does, so a run prints its one value once and stops.
    bool IsEnd();
    // How many records the definition can still print in a run: 0 at its end; 1 for a step
    // of 0; 2^64 - 1 when it never runs out (any end action but 0); otherwise the current
    // value and every further step up to ValueLast, capped by the values that fit in SNLen
    // digits (the skip-4 values count as an estimate, the run itself still stops at
    // ValueLast).
    quint64 RecordsLeft();
    // Why RecordsLeft() is 0: the value has passed ValueLast (the shared "reached its end"),
    // or, counting up, it needs more characters than SNLen (the value and the length named).
    QString NothingLeftMessage();
    void SaveCur() { ValueCur_o = ValueCur; }
    void LoadCur() { ValueCur = ValueCur_o; }

    // The alphabet the definition counts in (see SNAlphabet).
    QString Alphabet() const { return SNAlphabet(Style, CharsUsed); }

    void Save2Node(TXmlNode node) const;
    void Load4Node(TXmlNode node);

    QString ValueCur_o; // snapshot of ValueCur; not stored
    QString Name;
    QString Prefix;
    QString Suffix;
    int SNLen = 5;
    QString ValueFirst = QStringLiteral("1");
    int ValueStep = 1;
    QString ValueLast = QStringLiteral("999");
    QString ValueCur = QStringLiteral("1");
    int ActionEnd = 0; // 0 stop printing at the last value; any other starts again from ValueFirst
    bool LastJump4 = false;
    int Style = 0;
    QString CharsUsed;
    int IsUsed = 0; // kept for the record's shape; nothing sets or reads it; not stored

private:
    // For styles 0 to 3, CharsUsed takes the built-in alphabet (stored with the definition).
    QString UseAlphabet();
};
