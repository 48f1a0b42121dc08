/*
 * Pairs the tray menu's two text keys with their TTrayTexts members, under the section "Tray".
 */
#include "designer/main/TrayTexts.h"

namespace {

const TTextKey<TTrayTexts> kKeys[] = {
    BRX_TEXT_KEY(TTrayTexts, ShowMain),
    BRX_TEXT_KEY(TTrayTexts, Exit),
};

} // namespace

BRX_DEFINE_TEXTS(TTrayTexts, "Tray", kKeys)
