/*
 * Binds the caption's field to its key in language section "Main".
 */
#include "designer/base/ErrorReportTexts.h"

namespace {

const TTextKey<TErrorReportTexts> kKeys[] = {
    BRX_TEXT_KEY(TErrorReportTexts, MsgError),
};

} // namespace

BRX_DEFINE_TEXTS(TErrorReportTexts, "Main", kKeys)
