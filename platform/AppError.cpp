/*
 * Turns any caught exception into text for the user, in the language chosen now.
 */
#include "platform/AppError.h"

#include "platform/AppTexts.h"

QString ErrorMessage(const std::exception &error)
{
    if (const auto *app = dynamic_cast<const EAppError *>(&error))
        return app->Message();
    return TAppTexts::Current().sMsgUnexpected.arg(QString::fromLocal8Bit(error.what()));
}
