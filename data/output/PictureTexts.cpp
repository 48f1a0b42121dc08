#include "data/output/PictureTexts.h"

namespace {

const TTextKey<TPictureTexts> kKeys[] = {
    BRX_TEXT_KEY(TPictureTexts, Caption),     BRX_TEXT_KEY(TPictureTexts, BorderWidth),
    BRX_TEXT_KEY(TPictureTexts, BorderColor), BRX_TEXT_KEY(TPictureTexts, btOK),
    BRX_TEXT_KEY(TPictureTexts, btCancel),    BRX_TEXT_KEY(TPictureTexts, sMsgPictureTooLarge),
};

} // namespace

BRX_DEFINE_TEXTS(TPictureTexts, "FmSaveToPic", kKeys)
