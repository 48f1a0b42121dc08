#pragma once
// Tests that place items by their rectangles: a text's box is fitted to its glyphs by every
// commit while it is auto-sized, so a text meant to keep the box a test gives it is made one
// of fixed size first.
#include "engine/document/LabelItem.h"
#include "engine/items/LabelText.h"

namespace brxtest {

inline void KeepBoxAsGiven(TLabelItem &item)
{
    if (auto *text = dynamic_cast<TLabelText *>(&item)) {
        text->SetAutoWidth(false);
        text->SetAutoHeight(false);
    }
}

} // namespace brxtest
