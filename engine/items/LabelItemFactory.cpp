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
    return std::make_unique<TKind>(owner);
}

struct TItemClass {
    const char *name;
    TMaker make;
};

// Every kind of item the label file may hold.
const TItemClass kItemClasses[] = {
    {"TLabelText", &Make<TLabelText>}, {"TLabelBar1D", &Make<TLabelBar1D>}, {"TLabelBar2D", &Make<TLabelBar2D>},
    {"TLabelLine", &Make<TLabelLine>}, {"TLabelRect", &Make<TLabelRect>},   {"TLabelConvert", &Make<TLabelConvert>},
    {"TLabelGrid", &Make<TLabelGrid>}, {"TLabelPic", &Make<TLabelPic>},     {"TLabelPdf", &Make<TLabelPdf>},
};

} // namespace

std::unique_ptr<TLabelItem> CreateLabelItem(const QString &className, TLabelPrint *owner)
{
    for (const TItemClass &kind : kItemClasses) {
        if (kind.make && className == QLatin1String(kind.name))
            return kind.make(owner);
    }
    return nullptr;
}

QStringList LabelItemClassNames()
{
    QStringList names;
    for (const TItemClass &kind : kItemClasses) {
        if (kind.make)
            names << QLatin1String(kind.name);
    }
    return names;
}
