/*
 * Registers the file-association texts and the spacing-input texts with their language sections,
 * each through its own key table that lists every field of its struct.
 */
#include "designer/dialogs/OutputTexts.h"

namespace {

const TTextKey<TFileLinkTexts> kFileLinkKeys[] = {
    BRX_TEXT_KEY(TFileLinkTexts, Caption),      BRX_TEXT_KEY(TFileLinkTexts, btLink),
    BRX_TEXT_KEY(TFileLinkTexts, btUnlink),     BRX_TEXT_KEY(TFileLinkTexts, sMsgLinked),
    BRX_TEXT_KEY(TFileLinkTexts, sMsgUnlinked), BRX_TEXT_KEY(TFileLinkTexts, sMsgFileLink),
};

// The four fields of TInputSpaceTexts, one entry each.
const TTextKey<TInputSpaceTexts> kInputSpaceKeys[] = {
    BRX_TEXT_KEY(TInputSpaceTexts, Caption),
    BRX_TEXT_KEY(TInputSpaceTexts, LabelGap),
    BRX_TEXT_KEY(TInputSpaceTexts, btOK),
    BRX_TEXT_KEY(TInputSpaceTexts, btCancel),
};

} // namespace

BRX_DEFINE_TEXTS(TFileLinkTexts, "FmFileLink", kFileLinkKeys)
BRX_DEFINE_TEXTS(TInputSpaceTexts, "FmInputSpace", kInputSpaceKeys)
