/*
 * Links each TImageStoreTexts field to its key in the "FmImageStore" language section through the
 * key table handed to BRX_DEFINE_TEXTS. It also maps a category row to its caption through a table
 * of member pointers. Category reads that table on whichever text object it is called on, so it
 * returns the captions in that object's language.
 */
#include "designer/dialogs/ImageStoreTexts.h"

namespace {

// All 26 fields appear here once each: the four captions of the dialog and its buttons, then the
// 22 category captions.
const TTextKey<TImageStoreTexts> kKeys[] = {
    BRX_TEXT_KEY(TImageStoreTexts, Caption),      BRX_TEXT_KEY(TImageStoreTexts, ActionOK),
    BRX_TEXT_KEY(TImageStoreTexts, ActionCancel), BRX_TEXT_KEY(TImageStoreTexts, ActionSelectFile),
    BRX_TEXT_KEY(TImageStoreTexts, Item01),       BRX_TEXT_KEY(TImageStoreTexts, Item02),
    BRX_TEXT_KEY(TImageStoreTexts, Item03),       BRX_TEXT_KEY(TImageStoreTexts, Item04),
    BRX_TEXT_KEY(TImageStoreTexts, Item05),       BRX_TEXT_KEY(TImageStoreTexts, Item06),
    BRX_TEXT_KEY(TImageStoreTexts, Item07),       BRX_TEXT_KEY(TImageStoreTexts, Item08),
    BRX_TEXT_KEY(TImageStoreTexts, Item09),       BRX_TEXT_KEY(TImageStoreTexts, Item10),
    BRX_TEXT_KEY(TImageStoreTexts, Item11),       BRX_TEXT_KEY(TImageStoreTexts, Item12),
    BRX_TEXT_KEY(TImageStoreTexts, Item13),       BRX_TEXT_KEY(TImageStoreTexts, Item14),
    BRX_TEXT_KEY(TImageStoreTexts, Item15),       BRX_TEXT_KEY(TImageStoreTexts, Item16),
    BRX_TEXT_KEY(TImageStoreTexts, Item17),       BRX_TEXT_KEY(TImageStoreTexts, Item18),
    BRX_TEXT_KEY(TImageStoreTexts, Item19),       BRX_TEXT_KEY(TImageStoreTexts, Item20),
    BRX_TEXT_KEY(TImageStoreTexts, Item21),       BRX_TEXT_KEY(TImageStoreTexts, Item22),
};

// The categories' captions in the store's order.
QString TImageStoreTexts::*const kCategories[] = {
    &TImageStoreTexts::Item01, &TImageStoreTexts::Item02, &TImageStoreTexts::Item03, &TImageStoreTexts::Item04,
    &TImageStoreTexts::Item05, &TImageStoreTexts::Item06, &TImageStoreTexts::Item07, &TImageStoreTexts::Item08,
    &TImageStoreTexts::Item09, &TImageStoreTexts::Item10, &TImageStoreTexts::Item11, &TImageStoreTexts::Item12,
    &TImageStoreTexts::Item13, &TImageStoreTexts::Item14, &TImageStoreTexts::Item15, &TImageStoreTexts::Item16,
    &TImageStoreTexts::Item17, &TImageStoreTexts::Item18, &TImageStoreTexts::Item19, &TImageStoreTexts::Item20,
    &TImageStoreTexts::Item21, &TImageStoreTexts::Item22,
};

} // namespace

BRX_DEFINE_TEXTS(TImageStoreTexts, "FmImageStore", kKeys)

QString TImageStoreTexts::Category(int row) const
{
    // Rows outside the table give an empty string instead of reading past it: row 21 gives Item22,
    // while -1 and 22 give an empty QString.
    return row >= 0 && row < int(std::size(kCategories)) ? this->*kCategories[row] : QString();
}
