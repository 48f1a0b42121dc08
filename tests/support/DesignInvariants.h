#pragma once
// What must hold after every step a user takes in the designer, each written once: the views
// show the document, the modified flag follows the saved form, undo and redo give back the
// saved form they recorded, the label file is written only by a save, and no window is
// smaller than its content. Window tests check them after every row; the user-journey
// driver after every step.
//
// A check returns the breaches it found, each with a short stable kind (see
// KnownOpenFaults.h) and what was seen, so a test can print them all at once.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TFmMainDesign;
class TLabelPrint;
class QWidget;

namespace brxtest {

struct TBreach {
    QString kind;
    QString detail;
};
using TBreaches = QList<TBreach>;
// One breach a line: "kind: detail", each line once.
QString BreachText(const TBreaches &breaches);

// What the label file writes for the document, less where the user stands (the zoom, the
// current record, which items are selected): the file keeps those, but they are no edit. Writing it changes
// nothing in the document.
QString SavedForm(TLabelPrint &document);
// The part of the saved form an undo step holds: the items and the page values.
QString UndoForm(TLabelPrint &document);

// ---- views in step ---------------------------------------------------------------------
// The property panel shows the current item (the paper frame when none) and its entries
// that are not being typed in show the item's values.
TBreaches PanelInStep(const TFmMainDesign &window);
// The rulers mark the current item's extent; their origin is the scroll position divided by
// the pixels per millimetre, at the document's DPI and the surface's zoom.
TBreaches RulersInStep(const TFmMainDesign &window);
// The record grid, while its window is open, has the table's current record as its row.
TBreaches GridInStep(const TFmMainDesign &window);
// All three.
TBreaches ViewsInStep(const TFmMainDesign &window);

// ---- windows -----------------------------------------------------------------------------
// The window is at least as large as its content's size hint (within the screen's work
// area).
TBreaches FitsItsContent(const QWidget &window);
// Every visible top-level window.
TBreaches WindowsFitTheirContent();

// ---- one step: modified, undo, the file --------------------------------------------------
// What a step is allowed to do to the file and the undo list.
enum TStepLicence : unsigned {
    slNone = 0,
    // A save, or a place that saves without asking (print, preview, the text-file and SQL
    // sources' OK, the scan and search settings), or New, Open and exit, whose question
    // may be answered with a save.
    slSave = 1,
};

// Watches the open document across steps: Begin() before a step, End() after it. A step
// that replaced the document starts the watch afresh on the new one.
class TDocumentWatch {
public:
    explicit TDocumentWatch(TFmMainDesign &window);
    void Begin();
    TBreaches End(unsigned licence);
    // End() and every other invariant: the views in step, the windows' sizes.
    TBreaches EndAll(unsigned licence = slNone);

private:
    struct TFileState {
        bool exists = false;
        QDateTime modified;
        QByteArray bytes;
        bool operator==(const TFileState &other) const = default;
    };
    static TFileState FileState(const QString &path);
    void Restart();
    TBreaches CheckUndo(TLabelPrint &document);

    TFmMainDesign &FWindow;
    const TLabelPrint *FDocument = nullptr;
    QString FFileName;
    TFileState FFile;
    QString FForm;
    bool FModified = false;
    QStringList FUndoList;
    int FUndoPos = -1;
    // The undo form when each entry of the document's undo list was current; empty: unknown.
    std::vector<QString> FUndoForms;
};

} // namespace brxtest
