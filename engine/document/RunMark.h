#pragma once
// What a print run moves on in its document, as it was before the run: a run whose job is not
// printed gives it all back, so that nothing counts a label that never came out, and a preview
// puts back the records it stepped through.
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

struct TRunMark {
    // Each serial number's current value, in list order.
    std::vector<QString> SerialValues;
    // The record table's current record (-1 none) and its rows then: counts are given back
    // only to the rows they were taken from.
    qsizetype TableRow = -1;
    quint64 TableRows = 0;
    // The SQL source's current row (0 none) and where a run from the current row starts.
    qsizetype SqlRow = 0;
    int SqlRecNo = 0;
    // The text file's current line.
    int TextLine = 0;
    // Per source, the record a run that moved on ended on (see TLabelPrint::StartsAfterCurrent).
    std::array<qsizetype, 3> EndedOn{-1, -1, -1};
    quint64 EndedTableRows = 0;
    // The print count and time of each record the run wrote them into, as they were before.
    struct TRecordCount {
        qsizetype Row = -1;
        QVariant Count;
        QVariant Time;
    };
    std::vector<TRecordCount> Counts;
};
