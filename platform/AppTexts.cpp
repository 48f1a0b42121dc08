/*
 * Lists the AppError language section's message fields and raises the file errors with their
 * placeholders filled in.
 */
#include "platform/AppTexts.h"

#include <QFileDevice>

#include "platform/AppError.h"
#include "platform/SystemReason.h"

namespace {

const TTextKey<TAppTexts> kKeys[] = {
    BRX_TEXT_KEY(TAppTexts, sMsgUnexpected),   BRX_TEXT_KEY(TAppTexts, sMsgCannotOpen),
    BRX_TEXT_KEY(TAppTexts, sMsgCannotRead),   BRX_TEXT_KEY(TAppTexts, sMsgCannotWrite),
    BRX_TEXT_KEY(TAppTexts, sMsgCannotCreate), BRX_TEXT_KEY(TAppTexts, sMsgCannotDelete),
    BRX_TEXT_KEY(TAppTexts, sMsgCannotCopy),   BRX_TEXT_KEY(TAppTexts, sMsgCannotRun),
    BRX_TEXT_KEY(TAppTexts, sMsgNotText),      BRX_TEXT_KEY(TAppTexts, sMsgNotRegularFile),
};

} // namespace

BRX_DEFINE_TEXTS(TAppTexts, "AppError", kKeys)

void RaiseFileError(QString TAppTexts::*message, const QString &fileName, const QString &detail)
{
    // The chosen message's %1 gets the file name and its %2 the reason.
    throw EAppError((TAppTexts::Current().*message).arg(fileName, detail));
}

void RaiseFileError(QString TAppTexts::*message, const QFileDevice &file)
{
    TFileUse use = TFileUse::Read;
    // The message decides which use FileReason explains: writing and creating count as Write,
    // deleting as Remove, and every other message as Read.
    if (message == &TAppTexts::sMsgCannotWrite || message == &TAppTexts::sMsgCannotCreate)
        use = TFileUse::Write;
    else if (message == &TAppTexts::sMsgCannotDelete)
        use = TFileUse::Remove;
    RaiseFileError(message, file.fileName(), FileReason(file, use));
}
