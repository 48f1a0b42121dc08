#pragma once
// What every property frame shares: the binding to the edited object, loading the controls
// without writing anything back, the lock, and the one way an edit reaches the document.
// A frame declares its controls as rows (an entry with how it shows and applies its value,
// a control the lock covers) and the base drives them: an entry commits on Enter and on
// losing the focus, also when its text did not change, so tabbing through re-applies it.
// An entry whose value is refused (outside what a label file may hold) shows the stored
// value again; the refusal's message reaches the user through the slot guard.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLineEdit;
class TDesignEvents;
class TLabelItem;
class TLabelPrint;

// What follows a committed edit besides the repaint every edit gets.
enum TFrameFollowUp : unsigned {
    fuNone = 0,
    fuRemeasure = 1, // the item re-fits its box to its content (FollowUp)
    fuReload = 2,    // the frame reloads its controls to show recomputed values
};

class TPropertyFrame : public QWidget {
    Q_OBJECT
public:
    TPropertyFrame(TDesignEvents *events, QWidget *parent = nullptr);
    ~TPropertyFrame() override;

    // The frame edits `item` of `document`, or the document itself when `item` is null.
    void Bind(TLabelPrint &document, TLabelItem *item);
    // Lets go of the document and the item: nothing it holds may be freed under it.
    void Unbind();
    TLabelPrint *Document() const { return FDocument; }
    TLabelItem *BoundItem() const { return FItem; }
    bool IsBound() const { return FDocument != nullptr; }
    // Each entry with the text the bound object's value shows now (what loading would put
    // there); empty while unbound. Read only: checks compare it with what the entries show.
    struct TEntryView {
        QLineEdit *Edit;
        QString Value;
    };
    std::vector<TEntryView> EntryViews() const;

    // Loads every control from the bound object (nothing when unbound), then UpdateState.
    // Loading writes nothing back: the controls' signals are blocked meanwhile. The entry
    // the user is typing in (focused, its text edited since it was loaded) keeps the text
    // typed: the document changing elsewhere must not take it away.
    void UpdateShow();
    // Enables the controls the lock covers exactly when the document is not locked.
    void UpdateState();
    // Applies the texts of the chosen language.
    virtual void UpdateMsg() = 0;
    // Commits the entry that has the focus as leaving it would. Menu and toolbar commands do
    // not take the focus, so those that save, print or replace the document call this first.
    void CommitFocusedEntry();

    // ---- rows: how a frame declares its controls (also used by shared row groups) ----
    // An entry row: `show` gives the text of the bound object's value; `apply` stores what
    // the text means and returns false when the text is refused (nothing then changes and
    // the entry keeps the typed text).
    using TShow = std::function<QString()>;
    using TApply = std::function<bool(const QString &text)>;
    // `focusOwner`, when given, is the control whose focus the entry shares (the editable
    // combo box around it): leaving it commits too.
    void AddEntry(QLineEdit *edit, TShow show, TApply apply, unsigned followUp = fuNone, QWidget *focusOwner = nullptr);
    // Commits the entry row of `edit` as leaving it would (a choice from a combo's list).
    void CommitEntryOf(const QLineEdit *edit);
    // The position and size rows every item frame has: Left and Top move the item, Width
    // and Height size it from its left and top edges. With psSpread the item then spreads
    // the new extent over its parts (WidthChange, HeightChange) and the frame reloads.
    enum TPositionSizing { psKeep, psSpread };
    void AddPositionEntries(QLineEdit *left, QLineEdit *top, QLineEdit *width, QLineEdit *height,
                            TPositionSizing sizing = psKeep);
    // The same with the item's own answer to a new width (Qt::Horizontal) or height
    // (Qt::Vertical), after which the frame reloads.
    using TAfterSizing = std::function<void(TLabelItem &item, Qt::Orientation sized)>;
    void AddPositionEntries(QLineEdit *left, QLineEdit *top, QLineEdit *width, QLineEdit *height,
                            TAfterSizing afterSizing);
    // Controls disabled while the document is locked.
    void AddLocked(std::initializer_list<QWidget *> controls);

    // The one commit path of a frame: runs `change` on the bound object (true: something
    // changed), then the follow-up; sets the modified flag, records an undo state and tells
    // the document's listeners, when something changed. Nothing happens while unbound. A
    // change that would leave a value no label file may hold is taken back by the commit
    // path and raises EValueOutOfRange; the controls then show the document again.
    void Apply(const std::function<bool()> &change, unsigned followUp = fuNone);

protected:
    // Fills the controls from the bound object; called only while bound, signals blocked.
    virtual void LoadControls() = 0;
    // The frame's follow-up for fuRemeasure.
    virtual void Remeasure() {}

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TEntryRow {
        QLineEdit *Edit;
        QWidget *FocusOwner;
        TShow Show;
        TApply Apply;
        unsigned FollowUp;
    };
    void CommitEntry(const TEntryRow &row);
    // The entry shows the value the bound object holds, as loading would show it.
    void ShowHeld(const TEntryRow &row);
    static bool IsBeingTyped(const TEntryRow &row);
    const TEntryRow *RowOf(const QObject *edit) const;
    bool IsLocked() const;

    TDesignEvents *FEvents;
    TLabelPrint *FDocument = nullptr;
    TLabelItem *FItem = nullptr;
    std::vector<TEntryRow> FEntries;
    std::vector<QPointer<QWidget>> FLocked;
};
