/*
 * Builds the grid item's frame and ties each control to a TLabelGrid getter and setter.
 * CreateControls makes the position group and a second group laid out in a four-column grid.
 * ConnectEvents registers entries with AddEntry, giving each a getter for the shown text and a
 * setter that returns whether the text was taken. It also wires the buttons and check boxes
 * through Guarded and Apply. LoadControls fills every control from the bound grid, and UpdateMsg
 * sets all captions from the current texts.
 */
#include "designer/frames/GridFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "designer/base/SlotGuard.h"
#include "designer/frames/FrameControls.h"
#include "designer/frames/FrameValues.h"
#include "designer/frames/GridFrameTexts.h"
#include "engine/items/LabelGrid.h"

namespace {

// This is stored when a line-width entry is not a number.
const TFixed kDefaultLineWidth = TFixed::FromRaw(1000); // 0.1 mm

QToolButton *StepButton(QWidget *parent, const char *caption)
{
    auto *button = new QToolButton(parent);
    button->setText(QLatin1String(caption));
    // With TabFocus a click does not take focus, so pressing +/- leaves the keyboard where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

TFrmGridProp::TFrmGridProp(TDesignEvents *events, QWidget *parent) : TPropertyFrame(events, parent)
{
    CreateControls();
    ConnectEvents();
    UpdateMsg();
}

void TFrmGridProp::CreateControls()
{
    // The whole group (edits, labels and box) is copied into the TPositionGroup base, so txtLeft
    // and its siblings are members of this frame.
    static_cast<TPositionGroup &>(*this) = CreatePositionGroup(this);
    FGroupOther = new QGroupBox(this);
    txtLineWidthBorder = new TVecCurrenceEdit(FGroupOther);
    txtLineWidthInner = new TVecCurrenceEdit(FGroupOther);
    txtRowCnt = new TVecIntegerEdit(FGroupOther);
    txtColumnCnt = new TVecIntegerEdit(FGroupOther);
    btRowInc = StepButton(FGroupOther, "+");
    btRowDec = StepButton(FGroupOther, "-");
    btColInc = StepButton(FGroupOther, "+");
    btColDec = StepButton(FGroupOther, "-");
    txtRowHeights = new QLineEdit(FGroupOther);
    txtColumnWidths = new QLineEdit(FGroupOther);
    ckHasTop = new QCheckBox(FGroupOther);
    ckHasBottom = new QCheckBox(FGroupOther);
    ckHasLeft = new QCheckBox(FGroupOther);
    ckHasRight = new QCheckBox(FGroupOther);
    btRowEqual = new QPushButton(FGroupOther);
    btColumnEqual = new QPushButton(FGroupOther);
    // With autoDefault off, these buttons never become the default button that Enter would press.
    for (QPushButton *button : {btRowEqual, btColumnEqual})
        button->setAutoDefault(false);
    for (QLabel **label : {&FLabelBorder, &FLabelInner, &FLabelRows, &FLabelCols, &FLabelRowHeights, &FLabelColWidths})
        *label = new QLabel(FGroupOther);

    auto *grid = new QGridLayout(FGroupOther);
    int row = 0;
    // Columns: 0 holds the caption, 1 the edit, and 2 and 3 the +/- buttons; rows without buttons
    // let the edit span columns 1 to 3.
    for (const auto &[label, edit] : {std::pair<QLabel *, QWidget *>{FLabelBorder, txtLineWidthBorder},
                                      std::pair<QLabel *, QWidget *>{FLabelInner, txtLineWidthInner}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, 1, 3);
    }
    for (const auto &[label, edit, inc, dec] : {std::tuple{FLabelRows, txtRowCnt, btRowInc, btRowDec},
                                                std::tuple{FLabelCols, txtColumnCnt, btColInc, btColDec}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(inc, row, 2);
        grid->addWidget(dec, row++, 3);
    }
    for (const auto &[label, edit] : {std::pair<QLabel *, QLineEdit *>{FLabelRowHeights, txtRowHeights},
                                      std::pair<QLabel *, QLineEdit *>{FLabelColWidths, txtColumnWidths}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, 1, 3);
    }
    // Border check boxes come in pairs, top and bottom on one row, left and right on the next.
    grid->addWidget(ckHasTop, row, 0);
    grid->addWidget(ckHasBottom, row++, 1, 1, 3);
    grid->addWidget(ckHasLeft, row, 0);
    grid->addWidget(ckHasRight, row++, 1, 1, 3);
    auto *equal = new QHBoxLayout;
    equal->addWidget(btRowEqual);
    equal->addWidget(btColumnEqual);
    grid->addLayout(equal, row++, 0, 1, 4);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PositionGroup);
    layout->addWidget(FGroupOther);
    layout->addStretch();

    // The +/- buttons stay usable under the lock.
    AddLocked({txtLeft, txtTop, txtWidth, txtHeight, txtLineWidthBorder, txtLineWidthInner, txtRowCnt, txtColumnCnt,
               txtRowHeights, txtColumnWidths, ckHasTop, ckHasBottom, ckHasLeft, ckHasRight, btRowEqual,
               btColumnEqual});
}

void TFrmGridProp::ConnectEvents()
{
    // A new extent is spread over the columns (rows); the lists shown change with it.
    AddPositionEntries(txtLeft, txtTop, txtWidth, txtHeight, psSpread);

    // Each entry pairs an edit with member pointers to its getter and setter, so both widths share
    // one loop.
    const std::pair<TVecCurrenceEdit *, std::pair<TFixed (TLabelGrid::*)() const, void (TLabelGrid::*)(TFixed)>>
        lineWidths[] = {
            {txtLineWidthBorder, {&TLabelGrid::LineWidthBorder, &TLabelGrid::SetLineWidthBorder}},
            {txtLineWidthInner, {&TLabelGrid::LineWidthInner, &TLabelGrid::SetLineWidthInner}},
        };
    for (const auto &[edit, field] : lineWidths) {
        AddEntry(
            edit, [this, get = field.first] { return ShowLength((Grid().*get)()); },
            [this, set = field.second](const QString &text) {
                (Grid().*set)(LenientLength(text, kDefaultLineWidth));
                // This is always accepted: text that is not a number stores kDefaultLineWidth
                // instead of being refused.
                return true;
            });
    }

    // Counts and lists go through the item's setters, which keep counts, lists and the
    // extent in step; the frame reloads to show what they made of the entry.
    const std::tuple<TVecIntegerEdit *, QToolButton *, QToolButton *, int (TLabelGrid::*)() const,
                     void (TLabelGrid::*)(int)>
        counts[] = {
            {txtRowCnt, btRowInc, btRowDec, &TLabelGrid::RowCnt, &TLabelGrid::SetRowCnt},
            {txtColumnCnt, btColInc, btColDec, &TLabelGrid::ColumnCnt, &TLabelGrid::SetColumnCnt},
        };
    for (const auto &[edit, inc, dec, get, set] : counts) {
        AddEntry(
            edit, [this, get = get] { return QString::number((Grid().*get)()); },
            [this, set = set](const QString &text) {
                (Grid().*set)(LenientCount(text, 1));
                // Text that is not a whole number sets 1 ("" or "2.5" gives 1), and fuReload then
                // shows what the setter kept.
                return true;
            },
            fuReload);
        connect(inc, &QToolButton::clicked, this, Guarded([this, get = get, set = set] {
                    Apply(
                        [&] {
                            // The count is read before and after, so Apply hears of a change only
                            // when the setter actually raised it.
                            const int before = (Grid().*get)();
                            (Grid().*set)(before + 1);
                            return (Grid().*get)() != before;
                        },
                        fuReload);
                }));
        connect(dec, &QToolButton::clicked, this, Guarded([this, get = get, set = set] {
                    // The check runs before Apply: with nothing bound Grid() is never reached, and
                    // at 1 this button does nothing.
                    if (!IsBound() || (Grid().*get)() <= 1)
                        return;
                    Apply(
                        [&] {
                            (Grid().*set)((Grid().*get)() - 1);
                            return true;
                        },
                        fuReload);
                }));
    }

    // A list with an entry that is not a length is refused, and the entry shows the list
    // in force again. Both lists reload the frame: the counts and extent shown must follow,
    // or tabbing through them would re-apply stale values over the new list.
    const std::tuple<QLineEdit *, const QString &(TLabelGrid::*)() const, bool (TLabelGrid::*)(const QString &)>
        lists[] = {
            {txtRowHeights, &TLabelGrid::RowHeights, &TLabelGrid::SetRowHeights},
            {txtColumnWidths, &TLabelGrid::ColumnWidths, &TLabelGrid::SetColumnWidths},
        };
    for (const auto &[edit, get, set] : lists) {
        AddEntry(
            edit, [this, get = get] { return (Grid().*get)(); },
            [this, edit = edit, get = get, set = set](const QString &text) {
                // The setter's result decides; a refused list is replaced in the edit by the list
                // in force.
                if ((Grid().*set)(text))
                    return true;
                edit->setText((Grid().*get)());
                // Returning false tells AddEntry the text was not taken.
                return false;
            },
            fuReload);
    }

    const std::pair<QCheckBox *, void (TLabelGrid::*)(bool)> borders[] = {
        {ckHasTop, &TLabelGrid::SetHasTopLine},
        {ckHasBottom, &TLabelGrid::SetHasBottomLine},
        {ckHasLeft, &TLabelGrid::SetHasLeftLine},
        {ckHasRight, &TLabelGrid::SetHasRightLine},
    };
    for (const auto &[box, set] : borders) {
        // clicked carries the new checked state. Unlike counts, lists and equalizers, this is
        // applied without fuReload.
        connect(box, &QCheckBox::clicked, this, Guarded([this, set = set](bool on) {
                    Apply([&] {
                        (Grid().*set)(on);
                        return true;
                    });
                }));
    }
    const std::pair<QPushButton *, void (TLabelGrid::*)()> equalizers[] = {
        {btRowEqual, &TLabelGrid::EqualRows},
        {btColumnEqual, &TLabelGrid::EqualCols},
    };
    for (const auto &[button, equalize] : equalizers) {
        // fuReload lets the lists and counts shown follow what EqualRows or EqualCols stored.
        connect(button, &QPushButton::clicked, this, Guarded([this, equalize = equalize] {
                    Apply(
                        [&] {
                            (Grid().*equalize)();
                            return true;
                        },
                        fuReload);
                }));
    }
}

TLabelGrid &TFrmGridProp::Grid() const
{
    // The cast is unchecked, so this may be called only while a TLabelGrid is bound.
    return static_cast<TLabelGrid &>(*BoundItem());
}

void TFrmGridProp::LoadControls()
{
    const TLabelGrid &grid = Grid();
    // Position and size come from the shared group's Load, which reads the item's extent.
    TPositionGroup::Load(grid);
    txtLineWidthBorder->setText(ShowLength(grid.LineWidthBorder()));
    txtLineWidthInner->setText(ShowLength(grid.LineWidthInner()));
    // Counts are shown as plain integers, and the lists as the item's own strings, unparsed.
    txtRowCnt->setText(QString::number(grid.RowCnt()));
    txtColumnCnt->setText(QString::number(grid.ColumnCnt()));
    txtRowHeights->setText(grid.RowHeights());
    txtColumnWidths->setText(grid.ColumnWidths());
    ckHasTop->setChecked(grid.HasTopLine());
    ckHasBottom->setChecked(grid.HasBottomLine());
    ckHasLeft->setChecked(grid.HasLeftLine());
    ckHasRight->setChecked(grid.HasRightLine());
}

void TFrmGridProp::UpdateMsg()
{
    const TGridFrameTexts t = TGridFrameTexts::Current();
    // The position group's title and captions are set through TPositionGroup::ApplyTexts.
    ApplyTexts(t.GroupPositon, t.MarginLeft, t.MarginTop, t.Width, t.Height);
    FGroupOther->setTitle(t.GroupOther);
    SetCaptions({
        {FLabelBorder, t.FrameWidth},
        {FLabelInner, t.LineWidth},
        {FLabelRows, t.Rows},
        {FLabelCols, t.Cols},
        {FLabelRowHeights, t.RowHeights},
        {FLabelColWidths, t.ColWidths},
    });
    // Check boxes and push buttons are gathered as QAbstractButton, so one loop captions them all.
    const std::pair<QAbstractButton *, QString> buttons[] = {
        {ckHasTop, t.FrameTop},     {ckHasBottom, t.FrameBottom}, {ckHasLeft, t.FrameLeft},
        {ckHasRight, t.FrameRight}, {btRowEqual, t.RowEqual},     {btColumnEqual, t.ColEqual},
    };
    for (const auto &[button, caption] : buttons)
        button->setText(caption);
}
