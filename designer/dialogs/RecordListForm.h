#pragma once
// The shape the parameter and serial-number lists share: a read-only grid of rows over an
// in-memory copy of the document's list, and the commands Add, Edit (also a double click on
// a row), Delete and Close. The window never writes the document: whoever runs it commits
// the rows it hands back (RunRowsList).
#include <QPointer>
#include <QStringList>

#include "designer/base/DialogRunner.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/QuibForm.h"

class QPushButton;
class QTableWidget;
class TDesignEvents;
class TLabelPrint;

class TRecordListForm : public TQuibForm {
    Q_OBJECT
public:
    explicit TRecordListForm(QWidget *parent = nullptr);

    QTableWidget *grid = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDel = nullptr;
    QPushButton *btnExit = nullptr;

    // The commands, as the buttons run them (tests call them too).
    void Add();
    void Edit();
    void Delete();

protected:
    // Fills the grid from the rows and enables Edit and Delete only while there are rows.
    void Refill();
    // Sets the window caption, the button texts and the grid headers.
    void ApplyTexts(const QString &title, const QStringList &actions, const QStringList &headers);

    virtual int RowCount() const = 0;
    virtual QStringList RowCells(int row) const = 0;
    virtual void AddRow() = 0;
    virtual void EditRow(int row) = 0;
    virtual void DeleteRow(int row) = 0;

private:
    void CreateControls();
    void ConnectEvents();
    int CurrentRow() const;
};

// A list over a copy of a document's binding records: `TRows` loads, checks, stores and
// deletes the rows and writes them back, `TEditor` edits one of them, `TTexts` holds the
// window's texts.
template <class TRows, class TEditor, class TTexts> class TRowsListForm : public TRecordListForm {
public:
    using TRecordListForm::TRecordListForm;
    const TRows &Rows() const { return FRows; }

protected:
    void Bind(const TLabelPrint &doc)
    {
        FDoc = &doc;
        FRows.Load(doc);
        Refill();
    }
    int RowCount() const override { return int(FRows.Rows().size()); }
    void AddRow() override { RunEditor(-1, FRows.Proposed(FTexts)); }
    void EditRow(int row) override { RunEditor(row, FRows.Rows().at(std::size_t(row))); }
    void DeleteRow(int row) override
    {
        if (FDoc)
            FRows.Delete(row, *FDoc, FTexts);
    }

    const TLabelPrint *FDoc = nullptr; // read only: a delete is refused while the document uses the row
    TRows FRows;
    TTexts FTexts = TTexts::Current();

private:
    // The row is stored only when the editor is accepted; a refused one keeps it open.
    template <class TRow> void RunEditor(int index, const TRow &row)
    {
        TEditor editor(this);
        editor.SetRow(row, index < 0);
        editor.OnStore = [this, &editor, index] { FRows.Store(index, editor.Row(), FTexts); };
        DialogRunner().Exec(editor);
    }
};

// Runs the list `TList` modally over the document's rows, however it is closed, then commits
// the rows it hands back through the commit path when one changed, so that a change marks
// the document modified and nothing else does. The label file is not written. Returns
// whether the rows changed.
template <class TList> bool RunRowsList(TLabelPrint &doc, TDesignEvents *events, QWidget *parent)
{
    TList list(parent);
    list.SetList(doc);
    DialogRunner().Exec(list);
    bool changed = false;
    // The texts show the rows' new values.
    CommitChange(doc, events, cfTexts, [&list, &changed](TLabelPrint &d) { changed = list.Rows().WriteBack(d); });
    return changed;
}
