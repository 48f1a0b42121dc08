/*
 * Binds each TSystemReasonTexts field to a language key of the same name in section
 * "SystemReason". From that table it defines Current, Text and Keys.
 */
#include "platform/SystemReasonTexts.h"

namespace {

// A field without a row here is never looked up and always shows its built-in text. The order of
// the rows is the order in which Keys() lists them.
const TTextKey<TSystemReasonTexts> kKeys[] = {
    BRX_TEXT_KEY(TSystemReasonTexts, sNoSuchFile),
    BRX_TEXT_KEY(TSystemReasonTexts, sIsFolder),
    BRX_TEXT_KEY(TSystemReasonTexts, sNotFolder),
    BRX_TEXT_KEY(TSystemReasonTexts, sNoPermission),
    BRX_TEXT_KEY(TSystemReasonTexts, sDiskFull),
    BRX_TEXT_KEY(TSystemReasonTexts, sReadOnly),
    BRX_TEXT_KEY(TSystemReasonTexts, sExists),
    BRX_TEXT_KEY(TSystemReasonTexts, sNameTooLong),
    BRX_TEXT_KEY(TSystemReasonTexts, sTooManyOpen),
    BRX_TEXT_KEY(TSystemReasonTexts, sNoMemory),
    BRX_TEXT_KEY(TSystemReasonTexts, sDeviceError),
    BRX_TEXT_KEY(TSystemReasonTexts, sBusy),
    BRX_TEXT_KEY(TSystemReasonTexts, sAddressInUse),
    BRX_TEXT_KEY(TSystemReasonTexts, sAddressUnavailable),
    BRX_TEXT_KEY(TSystemReasonTexts, sSystemError),
    BRX_TEXT_KEY(TSystemReasonTexts, sRefused),
    BRX_TEXT_KEY(TSystemReasonTexts, sProgramNotStarted),
    BRX_TEXT_KEY(TSystemReasonTexts, sProgramCrashed),
    BRX_TEXT_KEY(TSystemReasonTexts, sProgramTimedOut),
    BRX_TEXT_KEY(TSystemReasonTexts, sProgramFailed),
};

} // namespace

// Current() fills every listed field, Text() looks up a single field, and Keys() lists the keys
// with their built-in texts for checking language files.
BRX_DEFINE_TEXTS(TSystemReasonTexts, "SystemReason", kKeys)
