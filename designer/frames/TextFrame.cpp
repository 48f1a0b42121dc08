/*
 * Builds the text item's property frame and ties its controls to the bound TLabelText. The
 * constructor first creates and lays out the controls, then connects each one to a change made
 * through Apply, then sets the captions. Changes flagged fuRemeasure cause Remeasure to resize the
 * item from its font and refuse the change when the fit was cut. Changes flagged fuReload cause
 * the controls to be reloaded, so that switches that rule each other out show their new state.
 * LoadControls reflects the item's values, including which direction, alignment and style buttons
 * are pressed.
 */
#include "designer/frames/TextFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "designer/base/SlotGuard.h"
#include "designer/frames/FontRows.h"
#include "designer/frames/FrameControls.h"
#include "designer/frames/FrameGlyphs.h"
#include "designer/frames/FrameValues.h"
#include "designer/frames/TextFrameTexts.h"
#include "engine/document/PageValues.h"
#include "engine/items/LabelText.h"

namespace {

// Horizontal text is laid out along the width, vertical text along the height.
bool IsVertical(int charFace)
{
    // Values 1 and 3 belong to the left and right buttons in the directions table below; 0 and 2
    // (up and down) count as horizontal.
    return charFace == 1 || charFace == 3;
}

} // namespace

// The order matters: the controls must exist before they are connected, and the captions are set
// last over finished widgets.
TFrmTextProp::TFrmTextProp(TDesignEvents *events, QWidget *parent) : TPropertyFrame(events, parent)
{
    CreateControls();
    ConnectEvents();
    UpdateMsg();
}

void TFrmTextProp::CreateControls()
{
    // Fills the inherited position fields; the layout and lock list below use them.
    static_cast<TPositionGroup &>(*this) = CreatePositionGroup(this);

    FGroupFont = new QGroupBox(this);
    auto *font = new QGridLayout(FGroupFont);
    // An editable list: a font that is not installed here stays shown as the item names it.
    static_cast<TFontControls &>(*this) = CreateFontControls(FGroupFont);
    FLabelFontSize = new QLabel(FGroupFont);
    FLabelFontHeight = new QLabel(FGroupFont);
    FLabelFontWidth = new QLabel(FGroupFont);
    FLabelCharSpace = new QLabel(FGroupFont);
    FLabelLineSpace = new QLabel(FGroupFont);
    txtLineSpace = new TVecCurrenceEdit(FGroupFont);
    ckWordWrap = new QCheckBox(FGroupFont);
    FLabelDirection = new QLabel(FGroupFont);
    // The four direction glyphs are numbered 0 to 3. These are the same CharFace values used by
    // the directions table and LoadControls.
    btFontD_up = FlatButton(FGroupFont, DirectionGlyph(0));
    btFontD_left = FlatButton(FGroupFont, DirectionGlyph(1));
    btFontD_down = FlatButton(FGroupFont, DirectionGlyph(2));
    btFontD_right = FlatButton(FGroupFont, DirectionGlyph(3));
    FLabelAlignH = new QLabel(FGroupFont);
    FLabelAlignV = new QLabel(FGroupFont);
    btVAlign_top = FlatButton(FGroupFont, AlignGlyph(true, 0));
    btVAlign_center = FlatButton(FGroupFont, AlignGlyph(true, 1));
    btVAlign_bottom = FlatButton(FGroupFont, AlignGlyph(true, 2));
    FLabelStyle = new QLabel(FGroupFont);
    // Bold and the horizontal alignment buttons are inherited fields. They are placed in the rows
    // below but not created here.
    btItalic = StyleButton(FGroupFont, QStringLiteral("I"), &QFont::setItalic);
    btUnderLine = StyleButton(FGroupFont, QStringLiteral("U"), &QFont::setUnderline);
    cbAutoWidth = new QCheckBox(FGroupFont);
    cbAutoHeight = new QCheckBox(FGroupFont);
    cbAutoSmall = new QCheckBox(FGroupFont);

    // The rows work out as follows: the font name is row 0, the five caption pairs take rows 1 to
    // 5, word wrap row 6, the four button rows 7 to 10, and the three auto boxes 11 to 13.
    int row = 0;
    font->addWidget(txtFontName, row++, 0, 1, 2);
    const std::pair<QLabel *, QWidget *> pairs[] = {
        {FLabelFontSize, ckFontSize},    {FLabelFontHeight, txtFontHeight}, {FLabelFontWidth, txtFontWidth},
        {FLabelCharSpace, txtCharSpace}, {FLabelLineSpace, txtLineSpace},
    };
    for (const auto &[label, control] : pairs) {
        font->addWidget(label, row, 0);
        font->addWidget(control, row++, 1);
    }
    font->addWidget(ckWordWrap, row++, 0, 1, 2);
    const std::pair<QLabel *, QHBoxLayout *> buttonRows[] = {
        {FLabelDirection, ButtonRow({btFontD_up, btFontD_left, btFontD_down, btFontD_right})},
        {FLabelAlignH, ButtonRow({btHAlign_left, btHAlign_center, btHAlign_right})},
        {FLabelAlignV, ButtonRow({btVAlign_top, btVAlign_center, btVAlign_bottom})},
        {FLabelStyle, ButtonRow({btBold, btItalic, btUnderLine})},
    };
    for (const auto &[label, buttons] : buttonRows) {
        font->addWidget(label, row, 0);
        font->addLayout(buttons, row++, 1);
    }
    for (QCheckBox *box : {cbAutoWidth, cbAutoHeight, cbAutoSmall})
        font->addWidget(box, row++, 0, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PositionGroup);
    layout->addWidget(FGroupFont);
    layout->addStretch();

    AddLocked({txtLeft,         txtTop,         txtFontName,  txtFontHeight,   txtFontWidth,    ckFontSize,
               ckWordWrap,      btFontD_up,     btFontD_left, btFontD_down,    btFontD_right,   btHAlign_left,
               btHAlign_center, btHAlign_right, btVAlign_top, btVAlign_center, btVAlign_bottom, btBold,
               btItalic,        btUnderLine,    cbAutoWidth,  cbAutoHeight,    cbAutoSmall});
}

void TFrmTextProp::ConnectEvents()
{
    AddPositionEntries(txtLeft, txtTop, txtWidth, txtHeight);
    // Font changes carry fuRemeasure, so the box is resized to the new font after each one.
    AddFontRows<TLabelText>(
        *this, *this, [this]() -> TLabelText & { return Text(); }, fuRemeasure);
    // The setter always returns true. Every accepted entry counts as a change, even when the
    // parsed length equals the old one.
    AddEntry(
        txtLineSpace, [this] { return ShowLength(Text().LineSpace()); },
        [this](const QString &text) {
            Text().SetLineSpace(LenientLength(text));
            return true;
        },
        fuRemeasure);

    const std::pair<QToolButton *, int> directions[] = {
        {btFontD_up, 0}, {btFontD_left, 1}, {btFontD_down, 2}, {btFontD_right, 3}};
    for (const auto &[button, code] : directions)
        connect(button, &QToolButton::clicked, this, Guarded([this, code = code] { ChooseDirection(code); }));

    // The loop index doubles as the VAlign value: 0 is top, 1 is center and 2 is bottom, matching
    // the checks in LoadControls.
    for (int align = 0; align < 3; ++align) {
        QToolButton *button = std::array{btVAlign_top, btVAlign_center, btVAlign_bottom}[align];
        connect(button, &QToolButton::clicked, this, Guarded([this, align] {
                    Apply(
                        [&] {
                            // The comparison runs before the set, so clicking the alignment
                            // already in force reports no change.
                            const bool changed = Text().VAlign() != align;
                            Text().SetVAlign(align);
                            return changed;
                        },
                        fuReload);
                }));
    }
    // Each entry pairs a button with a getter and setter on TLabelText, so one loop wires both
    // style toggles.
    const std::pair<QToolButton *, std::pair<bool (TLabelText::*)() const, void (TLabelText::*)(bool)>> toggles[] = {
        {btItalic, {&TLabelText::Italic, &TLabelText::SetItalic}},
        {btUnderLine, {&TLabelText::UnderLine, &TLabelText::SetUnderLine}},
    };
    for (const auto &[button, field] : toggles) {
        connect(button, &QToolButton::clicked, this, Guarded([this, get = field.first, set = field.second] {
                    Apply(
                        [&] {
                            (Text().*set)(!(Text().*get)());
                            return true;
                        },
                        fuReload);
                }));
    }

    // Word wrap and auto width exclude each other; shrinking to fit needs a fixed box.
    connect(ckWordWrap, &QCheckBox::clicked, this, Guarded([this](bool on) {
                // fuReload makes the auto width box show the unchecked state that turning word
                // wrap on forces.
                Apply(
                    [&] {
                        Text().SetWordWrap(on);
                        if (on)
                            Text().SetAutoWidth(false);
                        return true;
                    },
                    fuReload);
            }));
    // Both flags are set: the width may change, and the word wrap box must show that it was
    // cleared.
    connect(cbAutoWidth, &QCheckBox::clicked, this, Guarded([this](bool on) {
                Apply(
                    [&] {
                        Text().SetAutoWidth(on);
                        if (on)
                            Text().SetWordWrap(false);
                        return true;
                    },
                    fuRemeasure | fuReload);
            }));
    // Auto height clears no other switch, so no reload is asked for, only a remeasure.
    connect(cbAutoHeight, &QCheckBox::clicked, this, Guarded([this](bool on) {
                Apply(
                    [&] {
                        Text().SetAutoHeight(on);
                        return true;
                    },
                    fuRemeasure);
            }));
    // Only turning it on clears other switches and needs a reload. Turning it off passes fuNone,
    // with no reload or remeasure.
    connect(cbAutoSmall, &QCheckBox::clicked, this, Guarded([this](bool on) {
                Apply(
                    [&] {
                        Text().SetAutoSmall(on);
                        if (on) {
                            Text().SetAutoWidth(false);
                            Text().SetAutoHeight(false);
                        }
                        return true;
                    },
                    on ? fuReload : fuNone);
            }));
}

// The cast assumes the bound item is a TLabelText; nothing checks it.
TLabelText &TFrmTextProp::Text() const
{
    return static_cast<TLabelText &>(*BoundItem());
}

// Called for changes flagged fuRemeasure. It resizes the box to the font, and the throw turns a
// cut fit into a refusal of the user's value.
void TFrmTextProp::Remeasure()
{
    TLabelText &text = Text();
    text.ChangeSizeByFontSize();
    // The box stopped where a label file ends; the user's entry asked for more.
    if (const std::optional<TLabelText::TFitCut> &cut = text.LastFitCut())
        throw ItemValueRefusal(text, cut->Name, cut->Wanted);
}

void TFrmTextProp::ChooseDirection(int charFace)
{
    // An unbound frame has no item to change, so the click is ignored.
    if (!IsBound())
        return;
    if (Text().CharFace() == charFace) {
        // The click toggled the button's look; the direction in force stays pressed.
        UpdateShow();
        return;
    }
    // Crossing between horizontal and vertical swaps the box sides. For example, a 40 by 10 box
    // turned from up (0) to left (1) becomes 10 by 40, while turning from up (0) to down (2) keeps
    // it 40 by 10.
    Apply(
        [&] {
            TLabelText &text = Text();
            if (IsVertical(text.CharFace()) != IsVertical(charFace)) {
                // The width is saved first because SetWidth overwrites it before the height is
                // set.
                const TFixed width = text.Width();
                text.SetWidth(text.Height());
                text.SetHeight(width);
            }
            text.SetCharFace(charFace);
            return true;
        },
        fuReload);
}

void TFrmTextProp::LoadControls()
{
    const TLabelText &text = Text();
    TPositionGroup::Load(text);
    LoadFontControls(*this, text);
    txtLineSpace->setText(ShowLength(text.LineSpace()));
    ckWordWrap->setChecked(text.WordWrap());
    cbAutoWidth->setChecked(text.AutoWidth());
    cbAutoHeight->setChecked(text.AutoHeight());
    cbAutoSmall->setChecked(text.AutoSmall());
    // At most one direction button and at most one vertical alignment button end up pressed. A
    // CharFace outside 0 to 3 leaves every direction button released.
    const std::pair<QToolButton *, bool> pressed[] = {
        {btFontD_up, text.CharFace() == 0},    {btFontD_left, text.CharFace() == 1},
        {btFontD_down, text.CharFace() == 2},  {btFontD_right, text.CharFace() == 3},
        {btVAlign_top, text.VAlign() == 0},    {btVAlign_center, text.VAlign() == 1},
        {btVAlign_bottom, text.VAlign() == 2}, {btItalic, text.Italic()},
        {btUnderLine, text.UnderLine()},
    };
    for (const auto &[button, on] : pressed)
        button->setChecked(on);
}

void TFrmTextProp::UpdateMsg()
{
    const TTextFrameTexts t = TTextFrameTexts::Current();
    ApplyTexts(t.GroupPositon, t.MarginLeft, t.MarginTop, t.Width, t.Height);
    FGroupFont->setTitle(t.GroupFont);
    ShowFontSizeRows(*ckFontSize, false);
    // QAbstractButton is the common base of the check boxes, so they can share one caption loop.
    const std::pair<QAbstractButton *, QString> boxes[] = {
        {ckWordWrap, t.WordWrap}, {cbAutoWidth, t.AutoWidth}, {cbAutoHeight, t.AutoHeight}, {cbAutoSmall, t.AutoSmall}};
    for (const auto &[box, caption] : boxes)
        box->setText(caption);
    SetCaptions({
        {FLabelFontSize, t.FontSize},
        {FLabelFontHeight, t.FontHeight},
        {FLabelFontWidth, t.FontWidth},
        {FLabelCharSpace, t.FontGap},
        {FLabelLineSpace, t.LineGap},
        {FLabelDirection, t.Orientation},
        {FLabelAlignH, t.AlignH},
        {FLabelAlignV, t.AlignV},
        {FLabelStyle, t.FontStyle},
    });
}
