// Printing one label item with the label turned, as the print loop does for a turned page.
#pragma once

#include <QPainter>

#include "engine/document/LabelItem.h"

namespace brxtest {

// Prints the item turned by `turns` quarter turns (0 to 2, anything else is 3) at dx, dy printer dots a millimetre.
inline void PrintTurned(TLabelItem &item, QPainter &painter, int turns, TFixed xOff, TFixed yOff, double dx, double dy)
{
    using TPrint = void (TLabelItem::*)(QPainter &, TFixed, TFixed, double, double);
    static constexpr TPrint prints[] = {&TLabelItem::PrintSelf, &TLabelItem::PrintSelf90, &TLabelItem::PrintSelf180,
                                        &TLabelItem::PrintSelf270};
    (item.*prints[turns >= 0 && turns <= 2 ? turns : 3])(painter, xOff, yOff, dx, dy);
}

} // namespace brxtest
