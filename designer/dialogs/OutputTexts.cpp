#include "designer/dialogs/OutputTexts.h"

#include "designer/base/MsgBox.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"

namespace {

const TTextKey<TFileLinkTexts> kFileLinkKeys[] = {
    BRX_TEXT_KEY(TFileLinkTexts, Caption),
    BRX_TEXT_KEY(TFileLinkTexts, btLink),
    BRX_TEXT_KEY(TFileLinkTexts, btUnlink),
};

const TTextKey<TInputSpaceTexts> kInputSpaceKeys[] = {
    BRX_TEXT_KEY(TInputSpaceTexts, Caption),
    BRX_TEXT_KEY(TInputSpaceTexts, LabelGap),
    BRX_TEXT_KEY(TInputSpaceTexts, btOK),
    BRX_TEXT_KEY(TInputSpaceTexts, btCancel),
};

} // namespace

BRX_DEFINE_TEXTS(TFileLinkTexts, "FmFileLink", kFileLinkKeys)
BRX_DEFINE_TEXTS(TInputSpaceTexts, "FmInputSpace", kInputSpaceKeys)

void ShowSettingMessage(const TSettingMessage &message)
{
    const bool chinese = LanguageSettingIsChinese();
    ShowMsgLang(QString::fromUtf8(chinese ? message.chineseText : message.otherText),
                QString::fromUtf8(chinese ? message.chineseCaption : message.otherCaption), UiLanguageID());
}
