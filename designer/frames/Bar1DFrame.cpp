/*
 * Builds the linear barcode item's property frame from three parts: a position group, a barcode
 * group (symbology list, rotation list, print optimisation) and a text group of font rows. Each
 * choice is written into the bound TLabelBar1D through Apply, whose lambda reports whether
 * anything changed. The symbology list's row is the TbcBarcodeType value, so the row table must
 * keep that order. LoadControls maps the item back onto the rows, and UpdateMsg rebuilds the three
 * rows that carry language words.
 */
#include "designer/frames/Bar1DFrame.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "designer/base/SlotGuard.h"
#include "designer/frames/Bar1DFrameTexts.h"
#include "designer/frames/FrameControls.h"
#include "designer/frames/FrameValues.h"
#include "engine/foundation/GSet.h"
#include "engine/items/LabelBar1D.h"

namespace {

// Row by row the symbologies in the order of TbcBarcodeType, by their names; three rows add a
// word of the chosen language to the name (SymbologyRows).
// clang-format off
const char16_t *const kSymbologyRows[] = {
    u"Interleaved 25", u"Industrial 25", u"Matrix 25", u"Code39", u"Code39",
    u"Code128", u"Code128A", u"Code128B", u"Code128C", u"Code93",
    u"Code93 Extended", u"MSI", u"PostNet", u"Codabar", u"EAN8",
    u"EAN13", u"UPC_A", u"UPC_E0", u"UPC_E1", u"UPC_Supp2",
    u"UPC_Supp5", u"EAN128", u"EAN128A", u"EAN128B", u"EAN128C",
};
// clang-format on
constexpr int kSymbologyCount = static_cast<int>(std::size(kSymbologyRows));
// The rows whose text carries a language text.
constexpr int kRowFullAscii39 = 4, kRowCode128Auto = 5, kRowEan128Auto = 21;

// "全字符 Code39", "Code128 自动", "EAN128 自动" in the language of `t`.
QStringList SymbologyRows(const TBar1DFrameTexts &t)
{
    // Only the three marked rows change, so the prepended word is what tells the second "Code39"
    // row from the first.
    QStringList rows = TextRows(kSymbologyRows);
    rows[kRowFullAscii39].prepend(t.MsgFullAscii + QLatin1Char(' '));
    rows[kRowCode128Auto] += QLatin1Char(' ') + t.MsgAuto;
    rows[kRowEan128Auto] += QLatin1Char(' ') + t.MsgAuto;
    return rows;
}

// 0 and 180 degrees lay the bars along the width, 90 and 270 along the height.
bool Turned(int quarterTurns)
{
    // Odd quarter turns, 1 and 3, are 90 and 270 degrees.
    return quarterTurns % 2 != 0;
}

} // namespace

QStringList TFrmBar1DProp::BuiltInSymbologyRows()
{
    // Uses default-built texts rather than Current(), so these are the built-in words whatever
    // language is set.
    return SymbologyRows(TBar1DFrameTexts());
}

TFrmBar1DProp::TFrmBar1DProp(TDesignEvents *events, QWidget *parent) : TPropertyFrame(events, parent)
{
    CreateControls();
    ConnectEvents();
    UpdateMsg();
}

void TFrmBar1DProp::CreateControls()
{
    // Copies the created position widgets into this frame's TPositionGroup base, which
    // AddPositionEntries and Load later use.
    static_cast<TPositionGroup &>(*this) = CreatePositionGroup(this);

    FGroupBarcode = new QGroupBox(this);
    auto *barcode = new QGridLayout(FGroupBarcode);
    cb1 = new QComboBox(FGroupBarcode);
    // A row index here is cast straight to TbcBarcodeType when chosen, and the type is cast back
    // to a row when loaded.
    cb1->addItems(BuiltInSymbologyRows());
    FLabelRotate = new QLabel(FGroupBarcode);
    cbRotate = new QComboBox(FGroupBarcode);
    cbRotate->addItems({QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    ckPrintBetter = new QCheckBox(FGroupBarcode);
    barcode->addWidget(cb1, 0, 0, 1, 2);
    barcode->addWidget(FLabelRotate, 1, 0);
    barcode->addWidget(cbRotate, 1, 1);
    barcode->addWidget(ckPrintBetter, 2, 0, 1, 2);

    FGroupText = new QGroupBox(this);
    auto *text = new QGridLayout(FGroupText);
    static_cast<TFontControls &>(*this) = CreateFontControls(FGroupText);
    FLabelFontSize = new QLabel(FGroupText);
    FLabelFontHeight = new QLabel(FGroupText);
    FLabelFontWidth = new QLabel(FGroupText);
    FLabelCharSpace = new QLabel(FGroupText);
    FLabelAlign = new QLabel(FGroupText);
    FLabelStyle = new QLabel(FGroupText);
    ckShowText = new QCheckBox(FGroupText);
    int row = 0;
    text->addWidget(txtFontName, row++, 0, 1, 2);
    const std::pair<QLabel *, QWidget *> pairs[] = {
        {FLabelFontSize, ckFontSize},
        {FLabelFontHeight, txtFontHeight},
        {FLabelFontWidth, txtFontWidth},
        {FLabelCharSpace, txtCharSpace},
    };
    for (const auto &[label, control] : pairs) {
        text->addWidget(label, row, 0);
        text->addWidget(control, row++, 1);
    }
    text->addWidget(FLabelAlign, row, 0);
    text->addLayout(ButtonRow({btHAlign_left, btHAlign_center, btHAlign_right}), row++, 1);
    text->addWidget(FLabelStyle, row, 0);
    text->addLayout(ButtonRow({btBold}), row++, 1);
    text->addWidget(ckShowText, row++, 0, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PositionGroup);
    layout->addWidget(FGroupBarcode);
    layout->addWidget(FGroupText);
    layout->addStretch();

    // Every control that edits the item is handed to AddLocked; the group boxes and captions are
    // not.
    AddLocked({txtLeft, txtTop, txtWidth, txtHeight, ckShowText, ckPrintBetter, cb1, cbRotate, txtFontName, ckFontSize,
               txtFontHeight, txtFontWidth, txtCharSpace, btHAlign_left, btHAlign_center, btHAlign_right, btBold});
}

void TFrmBar1DProp::ConnectEvents()
{
    AddPositionEntries(txtLeft, txtTop, txtWidth, txtHeight);
    // The font rows read and write the bound bar through the accessor and pass fuNone.
    AddFontRows<TLabelBar1D>(
        *this, *this, [this]() -> TLabelBar1D & { return Bar(); }, fuNone);
    connect(cb1, &QComboBox::activated, this, Guarded([this](int row) {
                // Rows outside the table are ignored rather than cast to a type.
                if (row < 0 || row >= kSymbologyCount)
                    return;
                Apply([&] {
                    // Compared before the set, so that Apply learns whether the type actually
                    // changed.
                    const bool changed = Bar().BarcodeType() != row;
                    Bar().SetBarcodeType(static_cast<TbcBarcodeType>(row));
                    return changed;
                });
            }));
    ConnectGuarded(cbRotate, &QComboBox::activated, this, &TFrmBar1DProp::ChooseRotation);
    const std::pair<QCheckBox *, void (TLabelBar1D::*)(bool)> boxes[] = {
        {ckPrintBetter, &TLabelBar1D::SetPrintBetter},
        {ckShowText, &TLabelBar1D::SetShowText},
    };
    for (const auto &[box, set] : boxes) {
        // The init-capture copies the setter, since a structured binding cannot be captured by
        // name before C++20.
        connect(box, &QCheckBox::clicked, this, Guarded([this, set = set](bool on) {
                    Apply([&] {
                        (Bar().*set)(on);
                        // Reports a change on every click, whether or not the item already had
                        // that state.
                        return true;
                    });
                }));
    }
}

TLabelBar1D &TFrmBar1DProp::Bar() const
{
    return static_cast<TLabelBar1D &>(*BoundItem());
}

void TFrmBar1DProp::ChooseRotation(int quarterTurns)
{
    // The rotation list's row is the quarter-turn count: row 2 is 180 degrees.
    if (quarterTurns < 0 || quarterTurns > 3)
        return;
    Apply([&] {
        TLabelBar1D &bar = Bar();
        const int old = bar.Rotation();
        bar.SetRotation(quarterTurns);
        // Crossing between along-width and along-height swaps the box: going from 0 to 90, a 40 by
        // 10 box becomes 10 by 40, while going from 90 to 270 keeps it.
        if (Turned(old) != Turned(quarterTurns)) {
            const TFixed width = bar.Width();
            bar.SetWidth(bar.Height());
            bar.SetHeight(width);
        }
        return old != quarterTurns;
    });
}

void TFrmBar1DProp::LoadControls()
{
    const TLabelBar1D &bar = Bar();
    TPositionGroup::Load(bar);
    ckShowText->setChecked(bar.ShowText());
    ckPrintBetter->setChecked(bar.PrintBetter());
    const int type = static_cast<int>(bar.BarcodeType());
    // A type or rotation outside the lists clears the shown row with -1 instead of pointing at a
    // wrong one.
    cb1->setCurrentIndex(type >= 0 && type < kSymbologyCount ? type : -1);
    cbRotate->setCurrentIndex(bar.Rotation() >= 0 && bar.Rotation() <= 3 ? bar.Rotation() : -1);
    LoadFontControls(*this, bar);
}

void TFrmBar1DProp::UpdateMsg()
{
    const TBar1DFrameTexts t = TBar1DFrameTexts::Current();
    ApplyTexts(t.GroupPositon, t.MarginLeft, t.MarginTop, t.Width, t.Height);
    FGroupBarcode->setTitle(t.GroupBarcode);
    ckPrintBetter->setText(t.PrintBetter);
    ckShowText->setText(t.ShowText);
    SetCaptions({
        {FLabelRotate, t.Rotate},
        {FLabelFontSize, t.FontSize},
        {FLabelFontHeight, t.FontHeight},
        {FLabelFontWidth, t.FontWidth},
        {FLabelCharSpace, t.FontGap},
        {FLabelAlign, t.AlignStyle},
        {FLabelStyle, t.FontStyle},
    });
    // Kept in public fields as well as built into the rows.
    sMsgFullAscii = t.MsgFullAscii;
    sMsgAuto = t.MsgAuto;
    // Setting an item's text keeps the chosen row.
    SetRowTexts(cb1, SymbologyRows(t));
    // The second argument is true only when the language setting is not Chinese.
    ShowFontSizeRows(*ckFontSize, !LanguageSettingIsChinese());
}
