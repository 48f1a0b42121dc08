/*
 * Builds the property frames for line items and rectangle-shaped items. Each frame lays the shared
 * position group above a second group of caption and control rows, then marks which controls the
 * lock covers. It then ties each control to a getter and setter of the bound item, and finally
 * fills in the captions. LoadControls copies the bound item's values into the controls, and
 * UpdateMsg re-reads the captions in the current language.
 */
#include "designer/frames/ShapeFrames.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "designer/frames/ListRows.h"
#include "designer/frames/ShapeFrameTexts.h"
#include "engine/items/LabelLine.h"
#include "engine/items/LabelRect.h"

namespace {

// Rows of "caption: control" under the position group; returns the group's grid.
QGridLayout *OtherGroup(QWidget &frame, const TPositionGroup &position, QGroupBox *group,
                        std::initializer_list<std::pair<QLabel *, QWidget *>> rows)
{
    // The grid belongs to the group, so the caller's group box owns every row added here.
    auto *grid = new QGridLayout(group);
    int row = 0;
    // The row counter advances only after the control is placed, so each pair takes one row: five
    // pairs fill rows 0 to 4.
    for (const auto &[label, control] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row++, 1);
    }
    // The column is installed on the frame itself. The position group sits on top and the stretch
    // keeps both groups pressed to the top.
    auto *layout = new QVBoxLayout(&frame);
    layout->addWidget(position.PositionGroup);
    layout->addWidget(group);
    layout->addStretch();
    // The grid is returned so the caller can add rows below these ones, as the shape frame does
    // with its fill box.
    return grid;
}

} // namespace

TFrmLineProp::TFrmLineProp(TDesignEvents *events, QWidget *parent) : TPropertyFrame(events, parent)
{
    // Assigning through the base reference fills the inherited position fields (txtLeft and the
    // rest). This must happen before AddLocked and AddPositionEntries use those fields.
    static_cast<TPositionGroup &>(*this) = CreatePositionGroup(this);
    FGroupOther = new QGroupBox(this);
    txtLineWidth = new TVecCurrenceEdit(FGroupOther);
    cmbPenStyle = PenStyleCombo(FGroupOther);
    cmbCapStart = new QComboBox(FGroupOther);
    cmbCapEnd = new QComboBox(FGroupOther);
    cmbCapDash = new QComboBox(FGroupOther);
    // One list of texts feeds both end caps.
    const QStringList caps = TLineFrameTexts::CapRows();
    cmbCapStart->addItems(caps);
    cmbCapEnd->addItems(caps);
    cmbCapDash->addItems(TLineFrameTexts::DashCapRows());
    // The loop walks pointers to the members, so each member receives its own new label.
    for (QLabel **label : {&FLabelLineWidth, &FLabelLineStyle, &FLabelCapStart, &FLabelCapEnd, &FLabelCapDash})
        *label = new QLabel(FGroupOther);
    OtherGroup(*this, *this, FGroupOther,
               {{FLabelLineWidth, txtLineWidth},
                {FLabelLineStyle, cmbPenStyle},
                {FLabelCapStart, cmbCapStart},
                {FLabelCapEnd, cmbCapEnd},
                {FLabelCapDash, cmbCapDash}});
    AddLocked({txtLeft, txtTop, txtWidth, txtHeight, txtLineWidth, cmbPenStyle, cmbCapStart, cmbCapEnd, cmbCapDash});

    // The lambda calls Line() each time it runs instead of holding a reference, so every handler
    // reaches whichever item is bound at that moment.
    const auto line = [this]() -> TLabelLine & { return Line(); };
    AddPositionEntries(txtLeft, txtTop, txtWidth, txtHeight);
    AddPenRows<TLabelLine>(*this, txtLineWidth, cmbPenStyle, line);
    AddListRow<TLabelLine>(*this, cmbCapStart, line, &TLabelLine::CapStart, &TLabelLine::SetCapStart);
    AddListRow<TLabelLine>(*this, cmbCapEnd, line, &TLabelLine::CapEnd, &TLabelLine::SetCapEnd);
    AddListRow<TLabelLine>(*this, cmbCapDash, line, &TLabelLine::CapDash, &TLabelLine::SetCapDash);
    // The combos already have their rows, so UpdateMsg only rewrites captions and row texts here;
    // it does not add rows.
    UpdateMsg();
}

// The bound item is cast without a check, so this frame must only be bound to TLabelLine items.
TLabelLine &TFrmLineProp::Line() const
{
    return static_cast<TLabelLine &>(*BoundItem());
}

void TFrmLineProp::LoadControls()
{
    const TLabelLine &line = Line();
    TPositionGroup::Load(line);
    LoadPenRows(txtLineWidth, cmbPenStyle, line);
    ShowListRow(cmbCapStart, line.CapStart());
    ShowListRow(cmbCapEnd, line.CapEnd());
    ShowListRow(cmbCapDash, line.CapDash());
}

// Current() is read again on each call, so calling this after a language change relabels every
// caption and both kinds of cap row.
void TFrmLineProp::UpdateMsg()
{
    const TLineFrameTexts t = TLineFrameTexts::Current();
    ApplyTexts(t.GroupPositon, t.MarginLeft, t.MarginTop, t.Width, t.Height);
    FGroupOther->setTitle(t.GroupOther);
    SetCaptions({
        {FLabelLineWidth, t.Label_LineWidth},
        {FLabelLineStyle, t.Label_LineStyle},
        {FLabelCapStart, t.Label_StartLineCap},
        {FLabelCapEnd, t.Label_StopLineCap},
        {FLabelCapDash, t.Label_DotLineCap},
    });
    const QStringList caps = TLineFrameTexts::CapRows();
    SetRowTexts(cmbCapStart, caps);
    SetRowTexts(cmbCapEnd, caps);
    SetRowTexts(cmbCapDash, TLineFrameTexts::DashCapRows());
}

TFrmRectProp::TFrmRectProp(TDesignEvents *events, QWidget *parent) : TPropertyFrame(events, parent)
{
    static_cast<TPositionGroup &>(*this) = CreatePositionGroup(this);
    FGroupOther = new QGroupBox(this);
    txtLineWidth = new TVecCurrenceEdit(FGroupOther);
    txtRadius = new TVecCurrenceEdit(FGroupOther);
    cmbPenStyle = PenStyleCombo(FGroupOther);
    cmbShape = ShapeCombo(FGroupOther);
    cbIsFill = new QCheckBox(FGroupOther);
    for (QLabel **label : {&FLabelShape, &FLabelLineWidth, &FLabelLineStyle, &FLabelRadius})
        *label = new QLabel(FGroupOther);
    QGridLayout *grid = OtherGroup(*this, *this, FGroupOther,
                                   {{FLabelShape, cmbShape},
                                    {FLabelLineWidth, txtLineWidth},
                                    {FLabelLineStyle, cmbPenStyle},
                                    {FLabelRadius, txtRadius}});
    // After the four rows above, rowCount() is 4. The fill box therefore lands on row 4 and spans
    // both columns, since it carries its own text and needs no label.
    grid->addWidget(cbIsFill, grid->rowCount(), 0, 1, 2);
    // The fill box stays usable under the lock.
    AddLocked({txtLeft, txtTop, txtWidth, txtHeight, txtLineWidth, cmbPenStyle, cmbShape, txtRadius});

    const auto rect = [this]() -> TLabelRect & { return Rect(); };
    AddPositionEntries(txtLeft, txtTop, txtWidth, txtHeight);
    AddPenRows<TLabelRect>(*this, txtLineWidth, cmbPenStyle, rect);
    AddListRow<TLabelRect>(*this, cmbShape, rect, &TLabelRect::RectShape, &TLabelRect::SetRectShape);
    AddNonNegativeEntry<TLabelRect>(*this, txtRadius, rect, &TLabelRect::Radius, &TLabelRect::SetRadius);
    // Guarded wraps the slot and Apply receives a step that reports whether anything changed. A
    // click that leaves the fill state as it was reports false.
    connect(cbIsFill, &QCheckBox::clicked, this, Guarded([this](bool on) {
                Apply([&] {
                    // The comparison is made before the setter runs; once SetIsFill has run, the
                    // difference could no longer be seen.
                    const bool changed = Rect().IsFill() != on;
                    Rect().SetIsFill(on);
                    return changed;
                });
            }));
    UpdateMsg();
}

TLabelRect &TFrmRectProp::Rect() const
{
    // As with Line(), the cast assumes the bound item is a TLabelRect.
    return static_cast<TLabelRect &>(*BoundItem());
}

void TFrmRectProp::LoadControls()
{
    const TLabelRect &rect = Rect();
    TPositionGroup::Load(rect);
    LoadPenRows(txtLineWidth, cmbPenStyle, rect);
    ShowListRow(cmbShape, rect.RectShape());
    // The radius is shown through the same ShowLength formatting used for the other lengths.
    txtRadius->setText(ShowLength(rect.Radius()));
    cbIsFill->setChecked(rect.IsFill());
}

void TFrmRectProp::UpdateMsg()
{
    const TShapeFrameTexts t = TShapeFrameTexts::Current();
    ApplyTexts(t.GroupPositon, t.MarginLeft, t.MarginTop, t.Width, t.Height);
    FGroupOther->setTitle(t.GroupOther);
    SetCaptions({
        {FLabelShape, t.Shape},
        {FLabelLineWidth, t.LineWidth},
        {FLabelLineStyle, t.LineStyle},
        {FLabelRadius, t.Radius},
    });
    // The fill box shows its caption as its own text instead of through a separate label.
    cbIsFill->setText(t.IsFill);
}
