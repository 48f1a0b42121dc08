#pragma once
// The parameter list's rows, apart from the window: loaded from a document, edited in memory
// and written back after the window closed. Changes reach the document only by WriteBack.
#include <QString>
#include <vector>

#include "designer/dialogs/ParaListTexts.h"

class TLabelPrint;

struct TParaRow {
    QString Name;
    QString Value;
    bool operator==(const TParaRow &) const = default;
};

class TParaRows {
public:
    // What the user may type; a longer value the document holds stays whole.
    static constexpr int kNameLength = 50;
    static constexpr int kValueLength = 512;

    // One row per parameter of the document with a name, in list order.
    void Load(const TLabelPrint &doc);
    // When the rows differ from what Load gives for the document: its list emptied and
    // refilled from the rows with a name, in row order. Returns whether it did.
    bool WriteBack(TLabelPrint &doc) const;

    // A new row's values: a name no row has yet, and the placeholder value "1234567890".
    TParaRow Proposed(const TParaListTexts &texts) const;
    // Raises EAppError ("参数名称不能为空") when the row may not be stored.
    static void Check(const TParaRow &row, const TParaListTexts &texts);
    // Appends (index -1) or replaces a row after Check; a name or value longer than its
    // limit and than the one it replaces is refused (TypedLength.h).
    void Store(int index, const TParaRow &row, const TParaListTexts &texts);
    // Raises EAppError, keeping the row, when anything in the document reads the parameter.
    void Delete(int index, const TLabelPrint &doc, const TParaListTexts &texts);

    const std::vector<TParaRow> &Rows() const { return FRows; }

private:
    std::vector<TParaRow> FRows;
};
