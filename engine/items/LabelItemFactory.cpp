/*
 * Maps item class names to constructors for the label file's item elements. `kItemClasses` is a
 * fixed table, and each row pairs a `TItemClass`, the class name the file uses, and a maker built
 * from the `Make` template. `ItemClassName` indexes the table by the enum's value, so the rows
 * must stay in the enum's order. `CreateLabelItem` and `LabelItemClassNames` walk the table in
 * order, skipping any row without a maker.
 */
#include "engine/items/LabelItemFactory.h"

#include "engine/document/LabelItem.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelConvert.h"
#include "engine/items/LabelGrid.h"
#include "engine/items/LabelLine.h"
#include "engine/items/LabelPdf.h"
#include "engine/items/LabelPic.h"
#include "engine/items/LabelRect.h"
#include "engine/items/LabelText.h"

namespace {

using TMaker = std::unique_ptr<TLabelItem> (*)(TLabelPrint *);

template <typename TKind> std::unique_ptr<TLabelItem> Make(TLabelPrint *owner)
{
    // The new item gets `owner` as its owner and goes to the caller as a `TLabelItem`.
    return std::make_unique<TKind>(owner);
}

struct TItemMaker {
    TItemClass itemClass;
    const char *name;
    TMaker make;
};

// Every kind of item the label file may hold, in the order of TItemClass.
const TItemMaker kItemClasses[] = {
    {TItemClass::Text, "TLabelText", &Make<TLabelText>},
    {TItemClass::Bar1D, "TLabelBar1D", &Make<TLabelBar1D>},
    {TItemClass::Bar2D, "TLabelBar2D", &Make<TLabelBar2D>},
    {TItemClass::Line, "TLabelLine", &Make<TLabelLine>},
    {TItemClass::Rect, "TLabelRect", &Make<TLabelRect>},
    {TItemClass::Convert, "TLabelConvert", &Make<TLabelConvert>},
    {TItemClass::Grid, "TLabelGrid", &Make<TLabelGrid>},
    {TItemClass::Pic, "TLabelPic", &Make<TLabelPic>},
    {TItemClass::Pdf, "TLabelPdf", &Make<TLabelPdf>},
};

} // namespace

QString ItemClassName(TItemClass itemClass)
{
    // Direct indexing works only because row N holds enum value N; the assertion catches a table
    // reordered against the enum in debug builds.
    const TItemMaker &maker = kItemClasses[static_cast<int>(itemClass)];
    Q_ASSERT(maker.itemClass == itemClass);
    return QLatin1String(maker.name);
}

std::unique_ptr<TLabelItem> CreateLabelItem(const QString &className, TLabelPrint *owner)
{
    // A linear scan with exact, case-sensitive comparison, so "TLabelGrid" matches but
    // "tlabelgrid" gives null.
    for (const TItemMaker &kind : kItemClasses) {
        if (kind.make && className == QLatin1String(kind.name))
            return kind.make(owner);
    }
    return nullptr;
}

QStringList LabelItemClassNames()
{
    QStringList names;
    for (const TItemMaker &kind : kItemClasses) {
        if (kind.make)
            names << QLatin1String(kind.name);
    }
    return names;
}
