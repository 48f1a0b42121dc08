#include "designer/frames/PropertyFrame.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "designer/base/DocumentCommit.h"
#include "designer/base/SlotGuard.h"
#include "designer/frames/FrameValues.h"
#include "engine/document/LabelItem.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/XmlNode.h"

TPropertyFrame::TPropertyFrame(TDesignEvents *events, QWidget *parent) : QWidget(parent), FEvents(events)
{
}

TPropertyFrame::~TPropertyFrame() = default;

void TPropertyFrame::Bind(TLabelPrint &document, TLabelItem *item)
{
    FDocument = &document;
    FItem = item;
}

void TPropertyFrame::Unbind()
{
    FDocument = nullptr;
    FItem = nullptr;
}

void TPropertyFrame::UpdateShow()
{
    if (!IsBound())
        return;
    {
        // Every child, not just the rows: a combo box or check box set here must not commit.
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (QWidget *child : findChildren<QWidget *>())
            blockers.push_back(std::make_unique<QSignalBlocker>(child));
        struct TTyped {
            QLineEdit *edit;
            QString text;
            int cursor;
        };
        std::vector<TTyped> typed;
        for (const TEntryRow &row : FEntries)
            if (IsBeingTyped(row))
                typed.push_back({row.Edit, row.Edit->text(), row.Edit->cursorPosition()});
        LoadControls();
        for (const TTyped &entry : typed) {
            entry.edit->setText(entry.text);
            entry.edit->setModified(true);
            entry.edit->setCursorPosition(entry.cursor);
        }
    }
    UpdateState();
}

bool TPropertyFrame::IsLocked() const
{
    return FDocument && FDocument->FIsLock;
}

void TPropertyFrame::UpdateState()
{
    const bool enabled = !IsLocked();
    for (const QPointer<QWidget> &control : FLocked)
        if (control)
            control->setEnabled(enabled);
}

void TPropertyFrame::AddLocked(std::initializer_list<QWidget *> controls)
{
    for (QWidget *control : controls)
        FLocked.emplace_back(control);
}

bool TPropertyFrame::IsBeingTyped(const TEntryRow &row)
{
    return row.Edit->isModified() && (row.Edit->hasFocus() || (row.FocusOwner && row.FocusOwner->hasFocus()));
}

void TPropertyFrame::AddEntry(QLineEdit *edit, TShow show, TApply apply, unsigned followUp, QWidget *focusOwner)
{
    FEntries.push_back({edit, focusOwner, std::move(show), std::move(apply), followUp});
    if (focusOwner)
        focusOwner->installEventFilter(this);
    // Enter commits through returnPressed; leaving through the filter, because
    // editingFinished stays silent when the text did not change.
    connect(edit, &QLineEdit::returnPressed, this, Guarded([this, edit] {
                if (const TEntryRow *row = RowOf(edit))
                    CommitEntry(*row);
            }));
    edit->installEventFilter(this);
}

std::vector<TPropertyFrame::TEntryView> TPropertyFrame::EntryViews() const
{
    std::vector<TEntryView> views;
    if (!IsBound())
        return views;
    for (const TEntryRow &row : FEntries)
        views.push_back({row.Edit, row.Show()});
    return views;
}

const TPropertyFrame::TEntryRow *TPropertyFrame::RowOf(const QObject *edit) const
{
    for (const TEntryRow &row : FEntries)
        if (row.Edit == edit || (row.FocusOwner && row.FocusOwner == edit))
            return &row;
    return nullptr;
}

void TPropertyFrame::CommitEntryOf(const QLineEdit *edit)
{
    if (const TEntryRow *row = RowOf(edit))
        CommitEntry(*row);
}

bool TPropertyFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (const TEntryRow *row = RowOf(watched)) {
            if (HasSomethingToApply(*row))
                RunGuarded([&] { CommitEntry(*row); });
            // Once left, the entry shows what the item holds: the value refused, or taken in
            // its own form ("" as 0), so that a field the user is no longer in never shows
            // other than the document.
            if (IsBound())
                ShowHeld(*row);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPropertyFrame::CommitFocusedEntry()
{
    for (const TEntryRow &row : FEntries) {
        if (row.Edit->hasFocus() || (row.FocusOwner && row.FocusOwner->hasFocus())) {
            if (HasSomethingToApply(row))
                CommitEntry(row);
            return;
        }
    }
}

bool TPropertyFrame::HasSomethingToApply(const TEntryRow &row) const
{
    // Left without typing while it shows what its item holds, by Tab or by a command from the
    // menu, an entry has nothing to apply: its text would only put the shown rounding back
    // into the item (a size of 12.5307 shown as 12.53) when a message box or a menu takes
    // the focus away. Enter is the user's own word and always applies.
    return !IsBound() || row.Edit->isModified() || row.Edit->text() != row.Show();
}

void TPropertyFrame::CommitEntry(const TEntryRow &row)
{
    bool accepted = false;
    // The text as the label file will give it back (a name typed with blanks around it without
    // them): what the item takes is what it has once the file is opened again.
    const QString text = KeptValue(row.Edit->text());
    try {
        Apply([&row, &text, &accepted] { return accepted = row.Apply(text); }, row.FollowUp);
    } catch (...) {
        // Refused (a value no label file may hold) or failed: the entry shows what the
        // document holds, and the message says why.
        ShowHeld(row);
        throw;
    }
    // Taken, the entry shows what the item made of it (a count of 0 as 1, a blank as the
    // default, a list as the item writes it), also while the user stays in it: the reload
    // above left the focused entry's typed text alone. A refused text stays while the user
    // is in the entry to mend it, and gives way to the item's value when the user leaves.
    if (accepted && IsBound())
        ShowHeld(row);
}

void TPropertyFrame::ShowHeld(const TEntryRow &row)
{
    const QSignalBlocker blocker(row.Edit);
    if (const QString shown = row.Show(); row.Edit->text() != shown)
        row.Edit->setText(shown);
    row.Edit->setModified(false);
}

void TPropertyFrame::Apply(const std::function<bool()> &change, unsigned followUp)
{
    if (!IsBound())
        return;
    try {
        // Whether it changed anything the commit finds by itself.
        CommitChange(*FDocument, FEvents, [&](TLabelPrint &) {
            change();
            if (followUp & fuRemeasure)
                Remeasure();
        });
    } catch (...) {
        // A refused change was taken back: every control shows the document again (a check
        // box clicked, a list row chosen).
        UpdateShow();
        throw;
    }
    if (followUp & fuReload)
        UpdateShow();
}

void TPropertyFrame::AddPositionEntries(QLineEdit *left, QLineEdit *top, QLineEdit *width, QLineEdit *height,
                                        TPositionSizing sizing)
{
    TAfterSizing spread;
    if (sizing == psSpread) {
        spread = [](TLabelItem &item, Qt::Orientation sized) {
            if (sized == Qt::Horizontal)
                item.WidthChange();
            else
                item.HeightChange();
        };
    }
    AddPositionEntries(left, top, width, height, std::move(spread));
}

void TPropertyFrame::AddPositionEntries(QLineEdit *left, QLineEdit *top, QLineEdit *width, QLineEdit *height,
                                        TAfterSizing afterSizing)
{
    // Moving keeps the size: both edges follow the typed edge.
    AddEntry(
        left, [this] { return ShowLength(FItem->Left()); },
        [this](const QString &text) {
            const std::optional<TFixed> value = StrictLength(text);
            if (value)
                FItem->Offset(*value - FItem->Left(), TFixed());
            return value.has_value();
        });
    AddEntry(
        top, [this] { return ShowLength(FItem->Top()); },
        [this](const QString &text) {
            const std::optional<TFixed> value = StrictLength(text);
            if (value)
                FItem->Offset(TFixed(), *value - FItem->Top());
            return value.has_value();
        });
    const struct {
        QLineEdit *edit;
        TFixed (TLabelItem::*get)() const;
        void (TLabelItem::*set)(TFixed);
        Qt::Orientation sized;
    } sizes[] = {
        {width, &TLabelItem::Width, &TLabelItem::SetWidth, Qt::Horizontal},
        {height, &TLabelItem::Height, &TLabelItem::SetHeight, Qt::Vertical},
    };
    const unsigned followUp = afterSizing ? fuReload : fuNone;
    for (const auto &row : sizes) {
        AddEntry(
            row.edit, [this, get = row.get] { return ShowLength((FItem->*get)()); },
            [this, set = row.set, sized = row.sized, afterSizing](const QString &text) {
                const std::optional<TFixed> value = StrictSize(text);
                if (value) {
                    TLabelItem &item = *FItem;
                    (item.*set)(*value);
                    if (afterSizing)
                        afterSizing(item, sized);
                }
                return value.has_value();
            },
            followUp);
    }
}
