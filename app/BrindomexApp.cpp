#include "app/BrindomexApp.h"

#include <QTextStream>
#include <exception>

#include "designer/base/MsgBox.h"
#include "designer/base/Sound.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/Log.h"
#include "platform/AppError.h"

namespace {

bool gQuietReports = false;

} // namespace

TBrindomexApp::TBrindomexApp(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool TBrindomexApp::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ReportAppError(ErrorMessage(error));
    }
    return false;
}

void SetQuietReports(bool quiet)
{
    gQuietReports = quiet;
}

void ReportAppError(const QString &message)
{
    if (gLog)
        gLog->WriteString(message);
    if (gQuietReports) {
        QTextStream(stderr) << "brindomex: " << message << "\n";
        return;
    }
    PlayWaveResource(QStringLiteral("sound"));
    const QString caption =
        CurrentLang().Section(QStringLiteral("Main")).Text(QStringLiteral("MsgError"), QStringLiteral("错误"));
    ShowMsgLang(message, caption, UiLanguageID());
}
