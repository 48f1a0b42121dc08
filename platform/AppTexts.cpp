#include "platform/AppTexts.h"

#include "platform/AppError.h"

namespace {

const TTextKey<TAppTexts> kKeys[] = {
    BRX_TEXT_KEY(TAppTexts, sMsgUnexpected),   BRX_TEXT_KEY(TAppTexts, sMsgCannotOpen),
    BRX_TEXT_KEY(TAppTexts, sMsgCannotRead),   BRX_TEXT_KEY(TAppTexts, sMsgCannotWrite),
    BRX_TEXT_KEY(TAppTexts, sMsgCannotCreate), BRX_TEXT_KEY(TAppTexts, sMsgCannotDelete),
    BRX_TEXT_KEY(TAppTexts, sMsgCannotCopy),
};

} // namespace

BRX_DEFINE_TEXTS(TAppTexts, "AppError", kKeys)

void RaiseFileError(QString TAppTexts::*message, const QString &fileName, const QString &detail)
{
    throw EAppError((TAppTexts::Current().*message).arg(fileName, detail));
}

QString ErrorMessage(const std::exception &error)
{
    if (const auto *app = dynamic_cast<const EAppError *>(&error))
        return app->Message();
    return TAppTexts::Current().sMsgUnexpected.arg(QString::fromLocal8Bit(error.what()));
}
