#pragma once
// Search-and-print without widgets: each code typed or read from the serial scanner picks
// the record whose key field holds it, and that record's label prints (TSearchPrint). Codes
// go through the production modes' one queue (TCodeWork): a code that arrives while a
// "no match" box or an error report is open waits for it instead of printing inside it.
#include <QString>

#include "data/production/CodeWork.h"
#include "data/production/SearchPrint.h"

class TLabelPrint;
class TLabelSearchSet;

class TSearchWork : public TCodeWork {
    Q_OBJECT

public:
    // Neither is owned; both outlive the work.
    TSearchWork(TLabelSearchSet &set, TLabelPrint &document, TErrorReport report, QObject *parent = nullptr);

    // A line typed and ended with Enter, searched whether or not the work was started:
    // trimmed, ignored when empty.
    void KeyboardLine(const QString &text);
    // A chunk from the scanner as text (TCodeWork::SerialChunk): searched only while working
    // (the port is open only then, so a chunk still on its way after Stop is dropped). A
    // chunk of line ends only is no code: it would print the first record whose key is empty.
    void SerialText(const QString &text) override;

    // The lookup and print behind the work (tests point it at a recording printer; the window
    // gives it the field picker's stems).
    TSearchPrint &Search() { return FSearch; }

signals:
    // No record matched the code: the window tells the user (the codes after it wait).
    void NoMatch(TCodeSource source);

protected:
    TScannerChoice Scanner() const override;
    // A serial code is listed first; a keyboard code is reported handled once searched.
    void HandleCode(const TCodeInput &input) override;

private:
    const TLabelSearchSet &FSet;
    TSearchPrint FSearch;
};
