/*
 * Keeps the process-wide quiet switch and routes each report: logged when a log exists, then
 * either written to standard error or sounded and shown in a box.
 */
#include "designer/base/ErrorReport.h"

#include <QTextStream>

#include "designer/base/ErrorReportTexts.h"
#include "designer/base/MsgBox.h"
#include "designer/base/Sound.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/Log.h"
#include "platform/AppError.h"

namespace {

bool gQuietReports = false;

} // namespace

void SetQuietReports(bool quiet)
{
    gQuietReports = quiet;
}

bool QuietReports()
{
    return gQuietReports;
}

void ReportAppError(const QString &message)
{
    if (gLog)
        gLog->WriteString(message);
    // Quiet reports return before the sound and the box, so nothing waits on a user.
    if (gQuietReports) {
        QTextStream(stderr) << "brindomex: " << message << "\n";
        return;
    }
    PlayWaveResource(QStringLiteral("sound"));
    ShowMsgLang(message, TErrorReportTexts::Text(&TErrorReportTexts::MsgError), UiLanguageID());
}
