#pragma once
// The lines of the scan window's list that show collected codes: a code's line is written
// when the code is collected and written again in its place once it printed or could not
// print, so the list tells of every code what became of it. Every line of the list goes
// through AppendListLine, which keeps the count of its blocks right.
#include <QString>
#include <map>

#include "designer/data/production/WorkWindowParts.h"

class QPlainTextEdit;

class TScanCodeLines {
public:
    explicit TScanCodeLines(QPlainTextEdit *list) : FList(list) {}

    // Appends the line of the code `id`.
    void Add(quint64 id, const QString &line);
    // Writes the code's line anew; nothing for a code that has no line waiting.
    void Mark(quint64 id, const QString &line);

private:
    QPlainTextEdit *FList;
    // The codes whose lines wait for their mark.
    std::map<quint64, TListLineSpan> FWaiting;
};
