// The one list of item classes: each class's name is the one its item writes, in the order
// the designer offers them, and a name outside the list makes no item.
#include <gtest/gtest.h>

#include "engine/document/LabelItem.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"

TEST(ItemClasses, EachClassNamesTheItemItMakes)
{
    TLabelPrint doc;
    const TItemClass classes[] = {TItemClass::Text, TItemClass::Bar1D, TItemClass::Bar2D,
                                  TItemClass::Line, TItemClass::Rect,  TItemClass::Convert,
                                  TItemClass::Grid, TItemClass::Pic,   TItemClass::Pdf};
    QStringList names;
    for (const TItemClass itemClass : classes) {
        const QString name = ItemClassName(itemClass);
        const std::unique_ptr<TLabelItem> item = CreateLabelItem(name, &doc);
        ASSERT_NE(item, nullptr) << name.toStdString();
        EXPECT_EQ(item->ClassName(), name);
        names << name;
    }
    EXPECT_EQ(LabelItemClassNames(), names);
    EXPECT_EQ(CreateLabelItem(QStringLiteral("tlabeltext"), &doc), nullptr); // names compare exactly
    EXPECT_EQ(CreateLabelItem(QStringLiteral("TLabelCircle"), &doc), nullptr);
}
