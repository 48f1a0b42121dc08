#pragma once
// The font controls the text and the linear-barcode frames share: font, type size, font
// height and width, character spacing, horizontal alignment and bold. One set of rows over
// any item with those fields; `measure` is the follow-up of an edit that changes the text's
// extent (the text item re-fits its box, the barcode does not).
#include <QComboBox>
#include <QToolButton>
#include <array>

#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/frames/FontSizeList.h"
#include "designer/frames/FrameValues.h"
#include "designer/frames/PropertyFrame.h"
#include "engine/foundation/Utils.h"

// A frame with these rows inherits the controls, under the names its users know them by.
struct TFontControls {
    QComboBox *txtFontName = nullptr;
    QComboBox *ckFontSize = nullptr;
    TVecCurrenceEdit *txtFontHeight = nullptr;
    TVecCurrenceEdit *txtFontWidth = nullptr;
    TVecCurrenceEdit *txtCharSpace = nullptr;
    QToolButton *btHAlign_left = nullptr;
    QToolButton *btHAlign_center = nullptr;
    QToolButton *btHAlign_right = nullptr;
    QToolButton *btBold = nullptr;

    std::array<QToolButton *, 3> HAlignButtons() const { return {btHAlign_left, btHAlign_center, btHAlign_right}; }
};

TFontControls CreateFontControls(QWidget *parent);

constexpr int kFontWeightBold = 800;
constexpr int kFontWeightNormal = 400;

template <class TItem> void LoadFontControls(const TFontControls &c, const TItem &item)
{
    c.txtFontName->setEditText(item.FontName());
    c.txtFontHeight->setText(ShowLength(item.FontHeight()));
    c.txtFontWidth->setText(ShowLength(item.FontWidth()));
    c.txtCharSpace->setText(ShowLength(item.CharSpace()));
    c.ckFontSize->setCurrentIndex(FontSizeRowOf(item.FontSizeIndex()).value_or(-1));
    for (int align = 0; align < 3; ++align)
        c.HAlignButtons()[align]->setChecked(item.HAlign() == align);
    c.btBold->setChecked(item.FontWeight() == kFontWeightBold);
}

// `item` gives the bound item; it is called only while the frame is bound.
template <class TItem, class TItemOf>
void AddFontRows(TPropertyFrame &frame, const TFontControls &c, TItemOf item, unsigned measure)
{
    const struct {
        TVecCurrenceEdit *edit;
        TFixed (TItem::*get)() const;
        void (TItem::*set)(TFixed);
    } lenient[] = {
        {c.txtFontHeight, &TItem::FontHeight, &TItem::SetFontHeight},
        {c.txtFontWidth, &TItem::FontWidth, &TItem::SetFontWidth},
        {c.txtCharSpace, &TItem::CharSpace, &TItem::SetCharSpace},
    };
    for (const auto &row : lenient) {
        frame.AddEntry(
            row.edit, [item, get = row.get] { return ShowLength((item().*get)()); },
            [item, set = row.set](const QString &text) {
                (item().*set)(LenientLength(text));
                return true;
            },
            measure);
    }
    // The font name is an entry: typed, it is committed once (Enter, leaving it), not per
    // keystroke; a name chosen from the list is committed at once.
    frame.AddEntry(
        c.txtFontName->lineEdit(), [item] { return item().FontName(); },
        [item](const QString &name) {
            // Without the blanks around it, as the label file reads a name back.
            item().SetFontName(Trim(name).toString());
            return true;
        },
        measure, c.txtFontName);
    QObject::connect(c.txtFontName, &QComboBox::activated, &frame,
                     Guarded([&frame, c] { frame.CommitEntryOf(c.txtFontName->lineEdit()); }));
    QObject::connect(c.ckFontSize, &QComboBox::activated, &frame, Guarded([&frame, c, item, measure](int row) {
                         // An index outside the list (from a file) has no height to set.
                         if (!frame.IsBound() || !FontSizeRowOf(row))
                             return;
                         c.txtFontHeight->setText(ShowLength(FontSizeRow(row).Height));
                         c.txtFontWidth->setText(QStringLiteral("0"));
                         frame.Apply(
                             [&] {
                                 // The height as shown, so the stored value is what the user reads.
                                 item().SetFontHeight(LenientLength(c.txtFontHeight->text()));
                                 item().SetFontWidth(TFixed());
                                 item().SetFontSizeIndex(row);
                                 return true;
                             },
                             measure);
                     }));
    for (int align = 0; align < 3; ++align) {
        QObject::connect(c.HAlignButtons()[align], &QToolButton::clicked, &frame, Guarded([&frame, item, align] {
                             frame.Apply(
                                 [&] {
                                     const bool changed = item().HAlign() != align;
                                     item().SetHAlign(align);
                                     return changed;
                                 },
                                 fuReload);
                         }));
    }
    QObject::connect(c.btBold, &QToolButton::clicked, &frame, Guarded([&frame, item, measure] {
                         frame.Apply(
                             [&] {
                                 // The weight the item has decides, not the button's toggled look.
                                 const bool bold = item().FontWeight() == kFontWeightBold;
                                 item().SetFontWeight(bold ? kFontWeightNormal : kFontWeightBold);
                                 return true;
                             },
                             measure | fuReload);
                     }));
}
