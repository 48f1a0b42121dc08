/*
 * Builds the picture/PDF frame and the reverse-video frame on the shared position group. In the
 * picture frame, each button runs one item operation through Apply and then reloads the frame. Its
 * check boxes write a flag straight into the bound item, and the path parameter changes only
 * through the picker handed in with SetParameterPicker. Both constructors call UpdateMsg last,
 * once every control exists.
 */
#include "designer/frames/BitmapFrames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "designer/base/SlotGuard.h"
#include "designer/frames/BitmapFrameTexts.h"
#include "designer/frames/FrameGlyphs.h"
#include "designer/frames/FrameValues.h"
#include "engine/items/LabelBitmapItem.h"

namespace {

// Stacks the groups top to bottom with a stretch under them, so spare height goes below the last
// group instead of spreading the groups apart.
QVBoxLayout *StackGroups(QWidget &frame, std::initializer_list<QWidget *> groups)
{
    auto *layout = new QVBoxLayout(&frame);
    for (QWidget *group : groups)
        layout->addWidget(group);
    layout->addStretch();
    return layout;
}

} // namespace

TFrmBitmapProp::TFrmBitmapProp(TDesignEvents *events, QWidget *parent) : TPropertyFrame(events, parent)
{
    // Copies the new controls' pointers into this frame's own TPositionGroup base, so txtLeft and
    // the others name the edits just created.
    static_cast<TPositionGroup &>(*this) = CreatePositionGroup(this);
    // The aspect buttons sit beside the width and height edits.
    auto *position = static_cast<QGridLayout *>(PositionGroup->layout());
    bt1 = new QToolButton(PositionGroup);
    bt2 = new QToolButton(PositionGroup);
    for (QToolButton *button : {bt1, bt2}) {
        button->setIcon(LockGlyph());
        button->setAutoRaise(true);
    }
    // Row 2 lies under the width edit (row 1, column 1) and the height edit (row 1, column 3), so
    // bt1 sits below width and bt2 below height, matching SyncWidth and SyncHeight below.
    position->addWidget(bt1, 2, 1);
    position->addWidget(bt2, 2, 3);

    FGroupOther = new QGroupBox(this);
    ckIsJustShow = new QCheckBox(FGroupOther);
    ckIsBlack = new QCheckBox(FGroupOther);
    bt3 = new QPushButton(FGroupOther);
    bt4 = new QPushButton(FGroupOther);
    for (QPushButton *button : {bt3, bt4})
        button->setAutoDefault(false);
    auto *other = new QGridLayout(FGroupOther);
    other->addWidget(ckIsJustShow, 0, 0, 1, 2);
    other->addWidget(bt4, 1, 0);
    other->addWidget(bt3, 1, 1);
    other->addWidget(ckIsBlack, 2, 0, 1, 2);

    FGroupPathPara = new QGroupBox(this);
    txtPathPara = new QLineEdit(FGroupPathPara);
    // Read-only: the path parameter changes only through SelectPara.
    txtPathPara->setReadOnly(true);
    ButtonSelectPara = new QPushButton(FGroupPathPara);
    ButtonSelectPara->setAutoDefault(false);
    auto *path = new QHBoxLayout(FGroupPathPara);
    path->addWidget(txtPathPara);
    path->addWidget(ButtonSelectPara);
    StackGroups(*this, {PositionGroup, FGroupOther, FGroupPathPara});

    // Turning, black and white and the path parameter stay usable under the lock.
    AddLocked({txtLeft, txtTop, txtWidth, txtHeight, bt1, bt2, ckIsJustShow});

    AddPositionEntries(txtLeft, txtTop, txtWidth, txtHeight);
    // Each operation of the item with the frame reloaded afterwards: sizes and the angle
    // change with them.
    const std::pair<QAbstractButton *, void (TLabelBitmapItem::*)()> operations[] = {
        {bt1, &TLabelBitmapItem::SyncWidth},
        {bt2, &TLabelBitmapItem::SyncHeight},
        {bt3, &TLabelBitmapItem::Rotate},
        {bt4, &TLabelBitmapItem::Rotate2},
    };
    // Only the aspect buttons can leave the item as it was, so for them a change is reported only
    // when width or height moved; width 20 and height 10 before and after gives false. A quarter
    // turn always counts as a change.
    for (const auto &[button, operation] : operations) {
        const bool sync = button == bt1 || button == bt2;
        // The init-capture copies the member pointer, since a structured binding cannot be
        // captured by name before C++20.
        connect(button, &QAbstractButton::clicked, this, Guarded([this, operation = operation, sync] {
                    Apply(
                        [&] {
                            TLabelBitmapItem &item = Bitmap();
                            const TFixed width = item.Width(), height = item.Height();
                            (item.*operation)();
                            // Only after a size sync are the screen bits rebuilt here; the turn
                            // operations are called without it.
                            if (sync)
                                item.GenScreenBits();
                            return sync ? item.Width() != width || item.Height() != height : true;
                        },
                        fuReload);
                }));
    }
    connect(ckIsBlack, &QCheckBox::clicked, this, Guarded([this](bool on) {
                Apply([&] {
                    Bitmap().FIsBlack = on;
                    // The screen bits are rebuilt after the black-and-white flag changes; the
                    // background-only flag below is stored without a rebuild.
                    Bitmap().GenScreenBits();
                    return true;
                });
            }));
    connect(ckIsJustShow, &QCheckBox::clicked, this, Guarded([this](bool on) {
                Apply([&] {
                    Bitmap().FIsJustShow = on;
                    return true;
                });
            }));
    ConnectGuarded(ButtonSelectPara, &QPushButton::clicked, this, &TFrmBitmapProp::SelectPara);
    UpdateMsg();
}

TLabelBitmapItem &TFrmBitmapProp::Bitmap() const
{
    return static_cast<TLabelBitmapItem &>(*BoundItem());
}

void TFrmBitmapProp::SelectPara()
{
    // Does nothing when no item is bound or no picker was handed in; a cancelled picker also
    // leaves the edit and the item untouched.
    if (!IsBound() || !FPicker)
        return;
    const std::optional<QString> name = FPicker(*Document());
    if (!name)
        return;
    txtPathPara->setText(*name);
    Apply([&] {
        // The comparison comes before SetPathPara, so picking the name already stored reports no
        // change.
        const bool changed = Bitmap().FPathPara != *name;
        Bitmap().SetPathPara(*name);
        return changed;
    });
}

void TFrmBitmapProp::LoadControls()
{
    const TLabelBitmapItem &item = Bitmap();
    TPositionGroup::Load(item);
    ckIsJustShow->setChecked(item.FIsJustShow);
    ckIsBlack->setChecked(item.FIsBlack);
    txtPathPara->setText(item.FPathPara);
}

void TFrmBitmapProp::UpdateMsg()
{
    const TImageFrameTexts t = TImageFrameTexts::Current();
    ApplyTexts(t.GroupPositon, t.MarginLeft, t.MarginTop, t.Width, t.Height);
    FGroupOther->setTitle(t.GroupOther);
    FGroupPathPara->setTitle(t.GroupBoxPathPara);
    // bt4 runs Rotate2 and bt3 runs Rotate, so the left-turn caption goes on bt4.
    const std::pair<QAbstractButton *, QString> buttons[] = {
        {ckIsJustShow, t.JustShow},
        {bt4, t.RotateLeft},
        {bt3, t.RotateRight},
        {ckIsBlack, t.Convert},
        {ButtonSelectPara, t.ButtonSelectPara},
    };
    for (const auto &[button, caption] : buttons)
        button->setText(caption);
}

TFrmConvertProp::TFrmConvertProp(TDesignEvents *events, QWidget *parent) : TPropertyFrame(events, parent)
{
    static_cast<TPositionGroup &>(*this) = CreatePositionGroup(this);
    StackGroups(*this, {PositionGroup});
    AddLocked({txtLeft, txtTop, txtWidth, txtHeight});
    AddPositionEntries(txtLeft, txtTop, txtWidth, txtHeight);
    UpdateMsg();
}

void TFrmConvertProp::LoadControls()
{
    // Only the shared position fields are loaded, so the base item type is enough.
    TPositionGroup::Load(*BoundItem());
}

void TFrmConvertProp::UpdateMsg()
{
    const TReverseFrameTexts t = TReverseFrameTexts::Current();
    ApplyTexts(t.GroupPositon, t.MarginLeft, t.MarginTop, t.Width, t.Height);
}
