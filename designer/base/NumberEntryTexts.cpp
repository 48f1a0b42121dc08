/*
 * Binds the range message's field to its key in section "NumberEntry".
 */
#include "designer/base/NumberEntryTexts.h"

namespace {

const TTextKey<TNumberEntryTexts> kKeys[] = {
    BRX_TEXT_KEY(TNumberEntryTexts, sMsgCountRange),
};

} // namespace

BRX_DEFINE_TEXTS(TNumberEntryTexts, "NumberEntry", kKeys)
