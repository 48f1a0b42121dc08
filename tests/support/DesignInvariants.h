#pragma once
// What must hold after every step a user takes in the designer, each written once: the views
// show the document, the surface reaches over the whole label, the modified flag follows the
// saved form, every edit is one undo step that Undo takes back and Redo brings again, looking
// changes nothing, the label file is written only by a save, what the document holds saves
// and loads again unchanged, and no window is smaller than its content. Window tests check
// them after every row; the user-journey driver after every step.
//
// A check returns the breaches it found, each with a short stable kind (see
// KnownOpenFaults.h) and what was seen, so a test can print them all at once.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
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
// current record, which items are selected) and the time of the record file last imported
// (it follows that file): the file keeps those, but they are no edit. Writing it changes
// nothing in the document.
QString SavedForm(TLabelPrint &document);
// The part of the saved form an undo step holds: all of it but the record table's rows
// (records move while printing): the page values, the data settings, the parameters, the
// serial numbers and the items.
QString UndoForm(TLabelPrint &document);

// ---- views in step ---------------------------------------------------------------------
// The property panel shows the current item (the paper frame when none). Its entries show
// the item's values: those the user is not in exactly, and the one just committed with
// Enter (the focus still in it) what the item took, so a value the item changed on the way
// ("0" rows taken as 1) does not stay shown as typed.
TBreaches PanelInStep(const TFmMainDesign &window);
// The rulers mark the current item's extent; their origin is the scroll position divided by
// the pixels per millimetre, at the document's DPI and the surface's zoom.
TBreaches RulersInStep(const TFmMainDesign &window);
// The record grid, while its window is open, has the table's current record as its row, and
// that row is highlighted.
TBreaches GridInStep(const TFmMainDesign &window);
// The record table window's boxes, while it is open, show the document's record settings
// (the file name entry unless it is being typed in): an Undo gives them back there too.
TBreaches DataSettingsInStep(const TFmMainDesign &window);
// The surface, which the design area scrolls over, reaches over the whole label at its zoom
// and the document's DPI.
TBreaches SurfaceCoversLabel(const TFmMainDesign &window);
// All five.
TBreaches ViewsInStep(const TFmMainDesign &window);

// ---- the document ----------------------------------------------------------------------------
// The document's saved form loads again through the label file's own loader (its range
// checks included), into a document of its own, and saving what was loaded gives the same
// form back (the items' order numbers, which the load counts afresh, aside). The open
// document and the record table are not touched.
TBreaches SavedFormLoadsAgain(TLabelPrint &document);
// Texts whose box differs from what their font and content measure, among `names` (all
// texts when empty): texts are fitted when they are added or loaded.
TBreaches TextsFitted(TLabelPrint &document, const QSet<QString> &names = {});
// The two forms (saved or undo forms) differ at most where fitting puts things: the sizes of
// texts and, for an auto-sized label, its extent; and every text is fitted now. A record
// that moved, or an undo back to a state recorded for another record, gives a text another
// box without being an edit: what the box is follows from what the text shows.
bool DiffersOnlyByFit(TLabelPrint &document, const QString &before, const QString &after);
// The same, where only what the fit of an auto-sized text or label sets differs: the width
// of a text sized by its width, the height of one sized by its height.
bool DiffersOnlyByAutoFit(TLabelPrint &document, const QString &before, const QString &after);
// No drag outlives the gesture: once a step is over, no item is being moved or sized.
TBreaches DragsEnded(const TLabelPrint &document);

// ---- windows -----------------------------------------------------------------------------
// The window is at least as large as its content's size hint (within the screen's work
// area).
TBreaches FitsItsContent(const QWidget &window);
// Every visible top-level window.
TBreaches WindowsFitTheirContent();

// ---- one step: modified, undo, the file --------------------------------------------------
// What a step is allowed to do. A step without a licence (slLook) only looks: opening,
// activating the window, zooming, scrolling, selecting, previewing, a dialog closed with
// Cancel or Esc; it leaves the saved form, the modified flag, the undo history and the file
// as they were.
enum TStepLicence : unsigned {
    slLook = 0,
    // Changes the saved form: the document is then modified, and at most one undo step is
    // added; Undo gives back the form from before the step, Redo the one after.
    slEdit = 1,
    // Writes the label file: a save, or a place that saves without asking (print, the
    // text-file and SQL sources' OK, the scan and search settings), or the question of New,
    // Open and exit answered with a save.
    slSave = 2,
    // Writes the file only when the document was modified before the step (the preview and
    // the print save a modified document first).
    slSaveIfModified = 4,
    // Runs something that moves the document on without being an edit (a print moves the
    // serial numbers, the text file's line and a scanned parameter on; a batch of codes
    // moves its first value on): what it moved goes into the undo states in place, none is
    // added for it, and no Undo brings it back.
    slProgress = 8,
};

// Watches the open document across steps: Begin() before a step, End() after it. A step
// that replaced the document starts the watch afresh on the new one, which must be handed
// over unmodified with nothing to undo but the state it was handed in.
class TDocumentWatch {
public:
    // `probeUndo`: after each step that recorded an undo step (and after New and Open), the
    // watch presses Undo and Redo itself and checks what each gives back. The presses go
    // through the window's own commands; the selection may change by them.
    explicit TDocumentWatch(TFmMainDesign &window, bool probeUndo = false);
    // Checks the document the window holds now as New and Open must hand one over (for the
    // one a window opened with), then watches it.
    TBreaches HandedOver();
    void Begin();
    // What the step did against its licence: the file written, a drag left behind, a look
    // that changed something, the modified flag against the saved form, the undo history (new
    // states only after the one in force and one at most, Undo and Redo one state at a time
    // to what was recorded there, no edit left unrecorded, texts added fitted), and after a
    // change the saved form loading again.
    TBreaches End(unsigned licence);
    // End() and every other invariant: the views in step, the windows' sizes.
    TBreaches EndAll(unsigned licence = slEdit);

private:
    struct TFileState {
        bool exists = false;
        QDateTime modified;
        QByteArray bytes;
        bool operator==(const TFileState &other) const = default;
    };
    // The undo history as the document keeps it: every state, and the one in force.
    struct THistory {
        QStringList states;
        int pos = -1;
        bool operator==(const THistory &other) const = default;
    };
    static TFileState FileState(const QString &path);
    // The one place that reads how the document keeps its undo states.
    static THistory History(const TLabelPrint &document);
    void Restart();
    TBreaches CheckHandedOver(TLabelPrint &document);
    TBreaches CheckLook(TLabelPrint &document, const QString &form);
    TBreaches CheckHistory(TLabelPrint &document, bool progress);
    TBreaches ProbeUndo(TLabelPrint &document, const QString &before, const QString &after);
    QSet<QString> ItemNames() const;

    TFmMainDesign &FWindow;
    bool FProbeUndo;
    const TLabelPrint *FDocument = nullptr;
    QString FFileName;
    TFileState FFile;
    QString FForm;
    QString FUndoForm;
    bool FModified = false;
    bool FSettingChanged = false;
    QSet<QString> FItemNames;
    THistory FHistory;
    // The undo form when each entry of the history was in force; empty: unknown.
    std::vector<QString> FUndoForms;
};

} // namespace brxtest
