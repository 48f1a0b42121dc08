#pragma once
// The serial-number list's rows, apart from the window: loaded from a document, checked
// before a row is stored, written back after the window closed.
#include <QString>
#include <vector>

#include "designer/dialogs/SNListTexts.h"

class TLabelPrint;

// One definition as the editor shows it: the length and the step stay texts until they are
// checked, so an emptied field can be told from a 0.
struct TSNRow {
    QString Name;
    QString Prefix;
    QString Suffix;
    QString SNLen = QStringLiteral("5");
    QString ValueFirst = QStringLiteral("1");
    QString ValueStep = QStringLiteral("1");
    QString ValueLast = QStringLiteral("99999");
    QString ValueCur = QStringLiteral("1");
    int ActionEnd = 0;
    bool LastJump4 = false;
    int Style = 0;
    QString CharUsed;
    bool operator==(const TSNRow &) const = default;
};

class TSNRows {
public:
    void Load(const TLabelPrint &doc);
    // When the rows differ from what Load gives for the document: its list emptied and
    // refilled from the rows with a name, in row order. Returns whether it did.
    bool WriteBack(TLabelPrint &doc) const;

    // A new row with the defaults and a name no row has yet.
    TSNRow Proposed(const TSNListTexts &texts) const;
    // Checks a row in the order the user meets the messages; an empty current value becomes
    // the first value and a custom alphabet its distinct characters in ascending order.
    // Raises EAppError with the first failure.
    static void Check(TSNRow &row, const TSNListTexts &texts);
    // Appends (index -1) or replaces a row after Check.
    void Store(int index, TSNRow row, const TSNListTexts &texts);
    // Raises EAppError, keeping the row, when an item's text uses the serial number.
    void Delete(int index, const TLabelPrint &doc, const TSNListTexts &texts);

    const std::vector<TSNRow> &Rows() const { return FRows; }

private:
    std::vector<TSNRow> FRows;
};
