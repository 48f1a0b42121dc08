/*
 * Pairs each of the picker's six caption fields with a key and binds the table to section
 * "FmCodePageSelect".
 */
#include "designer/dialogs/content/CodePageSelectTexts.h"

namespace {

using T = TCodePageSelectTexts;
const TTextKey<T> kKeys[] = {
    BRX_TEXT_KEY(T, Caption),   BRX_TEXT_KEY(T, btOK),       BRX_TEXT_KEY(T, btCancel),
    BRX_TEXT_KEY(T, CODE_PAGE), BRX_TEXT_KEY(T, SHORT_NAME), BRX_TEXT_KEY(T, FULL_NAME),
};

} // namespace

BRX_DEFINE_TEXTS(TCodePageSelectTexts, "FmCodePageSelect", kKeys)
