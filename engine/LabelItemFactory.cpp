/*
 * Maps an item's class name, as stored in the label file, to a function that builds that kind of
 * item for a document. CreateLabelItem looks a name up and returns null for an unknown one;
 * LabelItemClassNames lists the names in table order.
 */
#include "engine/LabelItemFactory.h"

#include "engine/LabelBar1D.h"
#include "engine/LabelConvert.h"
#include "engine/LabelGrid.h"
#include "engine/LabelLine.h"
#include "engine/LabelPdf.h"
#include "engine/LabelPic.h"
#include "engine/LabelRect.h"
#include "engine/LabelText.h"
#include "engine/LabelBar2D.h"
#include "engine/LabelItem.h"

namespace {

using TMaker = std::unique_ptr<TLabelItem> (*)(TLabelPrint *);

// One instantiation per item kind; each table entry stores its address as a plain function
// pointer.
template <typename TKind>
std::unique_ptr<TLabelItem> Make(TLabelPrint *owner)
{
    return std::make_unique<TKind>(owner);
}

struct TItemClass {
    const char *name;
    TMaker make;
};

// Every kind of item the label file may hold.
const TItemClass kItemClasses[] = {
    {"TLabelText", &Make<TLabelText>},       {"TLabelBar1D", &Make<TLabelBar1D>}, {"TLabelBar2D", &Make<TLabelBar2D>},
    {"TLabelLine", &Make<TLabelLine>},       {"TLabelRect", &Make<TLabelRect>},   {"TLabelConvert", &Make<TLabelConvert>},
    {"TLabelGrid", &Make<TLabelGrid>},       {"TLabelPic", &Make<TLabelPic>},     {"TLabelPdf", &Make<TLabelPdf>},
};

} // namespace

std::unique_ptr<TLabelItem> CreateLabelItem(const QString &className, TLabelPrint *owner)
{
    for (const TItemClass &kind : kItemClasses) {
        // Entries without a maker are skipped both here and in the name list; the name must match
        // exactly, case included.
        if (kind.make && className == QLatin1String(kind.name))
            return kind.make(owner);
    }
    // Null for any name with no entry, an empty or misspelled one included.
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
